#include "spectrum_window.h"

#include <algorithm>
#include <cmath>

namespace lobeset {
namespace {

// The modified Bessel function of the first kind, order 0, by its power
// series: every term is positive, so the sum loses no precision, and the
// terms fall off quickly once k passes x / 2. (std::cyl_bessel_i is missing
// from the standard library the browser edition is built with.)
double BesselI0(double x) {
  const double quarterSquare = x * x / 4;
  double term = 1;
  double sum = 1;
  for (int k = 1; term > sum * 1e-17; ++k) {
    term *= quarterSquare / (static_cast<double>(k) * k);
    sum += term;
  }
  return sum;
}

// The window's weight at x in [-1, 1] of its half-width.
double Weight(const SpectrumWindow& window, double x) {
  switch (window.shape) {
    case WindowShape::Rectangular:
      return 1;
    case WindowShape::Kaiser:
      return BesselI0(window.kaiserBeta * std::sqrt(std::max(0.0, 1 - x * x))) / BesselI0(window.kaiserBeta);
  }
  return 1;
}

}  // namespace

std::vector<double> LowPassWeights(const SpectrumWindow& window, std::size_t points) {
  std::vector<double> weights(points);
  for (std::size_t k = 0; k < points; ++k) {
    weights[k] = Weight(window, static_cast<double>(k) / static_cast<double>(points));
  }
  return weights;
}

std::vector<double> BandPassWeights(const SpectrumWindow& window, std::size_t points) {
  std::vector<double> weights(points);
  for (std::size_t i = 0; i < points; ++i) {
    weights[i] = Weight(window, 2 * static_cast<double>(i) / static_cast<double>(points) - 1);
  }
  return weights;
}

}  // namespace lobeset
