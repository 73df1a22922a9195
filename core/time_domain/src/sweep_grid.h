#pragma once
// The frequency grid a transform needs: even steps, and for low-pass a
// grid that starts at DC.

#include <complex>
#include <span>
#include <vector>

#include "base/status.h"

namespace lobeset {

struct EvenSweep {
  double startHz = 0;
  double stepHz = 0;  // (stop - start) / (points - 1)
  std::vector<std::complex<double>> s11;
};

// Status::Ok() when every step is within the tolerances of
// distance_response.h of the first step, which must be positive.
Status CheckEvenSteps(std::span<const double> frequenciesHz);

// The sweep on its own even grid.
EvenSweep AsEvenSweep(std::span<const double> frequenciesHz, std::span<const std::complex<double>> s11);

// The sweep from DC to its stop, as ComputeDistanceResponse describes;
// unchanged when it starts at DC. Needs two points or more.
EvenSweep ExtendToDc(std::span<const double> frequenciesHz, std::span<const std::complex<double>> s11);

}  // namespace lobeset
