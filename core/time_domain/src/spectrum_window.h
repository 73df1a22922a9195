#pragma once
// The weights a sweep's points are multiplied by before the transform, so
// that the sweep's abrupt ends do not ring along the whole line.

#include <cstddef>
#include <vector>

#include "time_domain/distance_response.h"

namespace lobeset {

// Low-pass: the falling half of a window centred on DC, weight 1 there; the
// mirrored spectrum then carries the whole window. `points` weights from DC
// up, the k-th at x = k / points of the window's half-width.
std::vector<double> LowPassWeights(const SpectrumWindow& window, std::size_t points);

// Band-pass: the whole window over the sweep, the i-th point at
// x = 2 i / points - 1 (the periodic form of a window, as spectral analysis
// takes it: the point x = 1 belongs to the next period).
std::vector<double> BandPassWeights(const SpectrumWindow& window, std::size_t points);

}  // namespace lobeset
