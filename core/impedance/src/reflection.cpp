#include "impedance/reflection.h"

#include <cmath>
#include <limits>

#include "base/portable_math.h"

namespace lobeset {

double Magnitude(Reflection s11) { return std::sqrt(s11.real * s11.real + s11.imaginary * s11.imaginary); }

double StandingWaveRatio(double gamma) {
  if (gamma >= 1) return std::numeric_limits<double>::infinity();
  return (1 + gamma) / (1 - gamma);
}

// 0 - ...: a total reflection has a return loss of 0 dB, not -0.
double ReturnLossDb(double gamma) { return 0.0 - 20 * portable::Log10(gamma); }

}  // namespace lobeset
