#include "line/feed_line.h"

#include <cmath>
#include <numbers>

namespace lobeset {
namespace {

constexpr double kSpeedOfLight = 299792458.0;                  // m/s
constexpr double kDecibelsPerNeper = 20 / std::numbers::ln10;  // 8.685889638...

// tanh(gamma l) and Z0: what both directions need.
struct LineAtFrequency {
  std::complex<double> t;
  double z0;
};

// A lossless line an odd number of quarter waves long has tanh(j beta l)
// = j tan(beta l), a huge but finite number. libc++'s complex tanh (the
// browser's module) works it out as sinh(0) / (1 + cos(pi)) = 0 / 0 there,
// a NaN that glibc's does not give: a quarter-wave transformer's response
// would be NaN in the page alone.
std::complex<double> Tanh(std::complex<double> x) {
  const std::complex<double> t = std::tanh(x);
  if (x.real() == 0 && !(std::isfinite(t.real()) && std::isfinite(t.imag()))) return {0, std::tan(x.imag())};
  return t;
}

LineAtFrequency At(const FeedLine& line, double frequencyHz) {
  return {Tanh(PropagationOverLength(line, frequencyHz)), line.z0Ohms};
}

}  // namespace

std::complex<double> PropagationOverLength(const FeedLine& line, double frequencyHz) {
  const double beta = 2 * std::numbers::pi * frequencyHz / (line.velocityFactor * kSpeedOfLight);
  double alpha = 0;
  if (!line.IsLossless()) {
    alpha = line.lossDbPer100m / 100 / kDecibelsPerNeper * std::sqrt(frequencyHz / line.lossFrequencyHz);
  }
  return {alpha * line.lengthMetres, beta * line.lengthMetres};
}

std::complex<double> ImpedanceThroughLine(const FeedLine& line, std::complex<double> load, double frequencyHz) {
  const auto [t, z0] = At(line, frequencyHz);
  return z0 * (load + z0 * t) / (z0 + load * t);
}

std::complex<double> ImpedanceAtFarEnd(const FeedLine& line, std::complex<double> measured, double frequencyHz) {
  const auto [t, z0] = At(line, frequencyHz);
  return z0 * (measured - z0 * t) / (z0 - measured * t);
}

std::complex<double> ApplyFeedLine(const FeedLineChange& change, std::complex<double> z, double frequencyHz) {
  return change.direction == LineDirection::Remove ? ImpedanceAtFarEnd(change.line, z, frequencyHz)
                                                   : ImpedanceThroughLine(change.line, z, frequencyHz);
}

}  // namespace lobeset
