#include "matching/preferred_values.h"

#include <array>
#include <cmath>
#include <span>

#include "base/portable_math.h"

namespace lobeset {
namespace {

constexpr std::array<double, 12> kE12 = {1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2};
constexpr std::array<double, 24> kE24 = {1.0, 1.1, 1.2, 1.3, 1.5, 1.6, 1.8, 2.0, 2.2, 2.4, 2.7, 3.0,
                                         3.3, 3.6, 3.9, 4.3, 4.7, 5.1, 5.6, 6.2, 6.8, 7.5, 8.2, 9.1};

std::span<const double> Values(PreferredSeries series) {
  if (series == PreferredSeries::E12) return kE12;
  return kE24;
}

}  // namespace

double NearestPreferredValue(double value, PreferredSeries series) {
  // The decade below and above too: the rounding of log10 may put a value
  // just under a power of ten into the next decade, and the nearest part of
  // a value above 9.1 (or 8.2) is the next decade's 1.0.
  const int decade = static_cast<int>(std::floor(portable::Log10(value)));
  double best = 0;
  double bestDistance = INFINITY;
  for (const int exponent : {decade - 1, decade, decade + 1}) {
    const double scale = portable::PowerOfTen(exponent);
    for (const double mantissa : Values(series)) {
      const double part = mantissa * scale;
      // The ratio, the larger over the smaller, orders parts as the
      // distance in log10 does, with one correctly rounded division.
      const double distance = value > part ? value / part : part / value;
      if (distance < bestDistance) {
        best = part;
        bestDistance = distance;
      }
    }
  }
  return best;
}

}  // namespace lobeset
