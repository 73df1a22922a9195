#include "ideal_networks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lobeset {
namespace {

using Complex = std::complex<double>;

// Below this share of the reference a reactance, susceptance or discriminant
// is rounding left over from a zero.
constexpr double kZeroShare = 1e-12;

// The roots of v^2 = discriminant: none, one (zero) or two of opposite sign,
// negative first. `scale` is the size of the terms it was computed from.
std::vector<double> SquareRoots(double discriminant, double scale) {
  if (discriminant < -kZeroShare * scale) return {};
  if (discriminant <= kZeroShare * scale) return {0.0};
  const double root = std::sqrt(discriminant);
  return {-root, root};
}

double Cleaned(double value, double reference) { return std::fabs(value) <= kZeroShare * reference ? 0.0 : value; }

// A position on the line in wavelengths, within [0, 1/2): the impedances
// along a lossless line repeat every half wavelength.
double WithinHalfWavelength(double wavelengths) {
  double d = std::fmod(wavelengths, 0.5);
  if (d < 0) d += 0.5;
  if (d >= 0.5 - kZeroShare) d = 0;
  return d;
}

Complex Reflection(Complex load, double z0) { return (load - z0) / (load + z0); }

}  // namespace

std::vector<IdealLNetwork> IdealLNetworks(Complex load, double z0) {
  std::vector<IdealLNetwork> networks;
  const double r = load.real();
  const double x = load.imag();

  // Shunt at the load: the shunt part brings the load's admittance G + jB
  // to G + jb with 1 / Re(1 / (G + jb)) = z0, that is b^2 = G / z0 - G^2;
  // the series part then cancels the reactance b z0 / G left.
  const Complex y = 1.0 / load;
  const double g = y.real();
  for (const double b : SquareRoots(g / z0 - g * g, g / z0)) {
    networks.push_back({ShuntPosition::AtLoad, Cleaned(b * z0 / g, z0), Cleaned(b - y.imag(), 1 / z0)});
  }

  // Shunt at the source: the series part brings the load to R + jx with
  // Re(1 / (R + jx)) = 1 / z0, that is x^2 = R z0 - R^2; the shunt part then
  // cancels the susceptance -x / (R z0) left.
  for (const double xs : SquareRoots(r * z0 - r * r, r * z0)) {
    networks.push_back({ShuntPosition::AtSource, Cleaned(xs - x, z0), Cleaned(xs / (r * z0), 1 / z0)});
  }

  return networks;
}

std::vector<StubPlace> StubPlaces(Complex load, double z0) {
  // Where the admittance's real part is 1 / z0 the reflection coefficient
  // rho e^(j phi) has Re = -rho^2: cos phi = -rho. Moving d towards the
  // source turns the load's reflection by -4 pi d / lambda.
  const Complex gammaLoad = Reflection(load, z0);
  const double rho = std::abs(gammaLoad);
  const double theta = std::arg(gammaLoad);
  const double phi = std::acos(-rho);
  std::vector<StubPlace> places;
  for (const double target : {phi, -phi}) {
    const double d = WithinHalfWavelength((theta - target) / (4 * std::numbers::pi));
    const Complex gamma = std::polar(rho, target);
    const double b = ((1.0 - gamma) / (1.0 + gamma)).imag();  // the normalised susceptance there
    // The stub cancels it: an open one shows j tan(beta l), a shorted one
    // -j cot(beta l).
    double open = std::atan2(-b, 1.0);
    if (open < 0) open += std::numbers::pi;
    const double shorted = std::atan2(1.0, b);
    places.push_back({d, WithinHalfWavelength(open / (2 * std::numbers::pi)), shorted / (2 * std::numbers::pi)});
  }
  std::sort(places.begin(), places.end(),
            [](const StubPlace& a, const StubPlace& b) { return a.distanceWavelengths < b.distanceWavelengths; });
  return places;
}

std::vector<TransformerPlace> TransformerPlaces(Complex load, double z0) {
  // The reflection is real and positive (a voltage maximum, z0 SWR) a
  // quarter wavelength from where it is real and negative (a minimum,
  // z0 / SWR); a quarter-wave line of the geometric mean matches either.
  const Complex gammaLoad = Reflection(load, z0);
  const double rho = std::abs(gammaLoad);
  const double swr = (1 + rho) / (1 - rho);
  const double toMaximum = WithinHalfWavelength(std::arg(gammaLoad) / (4 * std::numbers::pi));
  std::vector<TransformerPlace> places = {
      {toMaximum, z0 * std::sqrt(swr)},
      {WithinHalfWavelength(toMaximum + 0.25), z0 / std::sqrt(swr)},
  };
  std::sort(places.begin(), places.end(),
            [](const TransformerPlace& a, const TransformerPlace& b) { return a.lineWavelengths < b.lineWavelengths; });
  return places;
}

}  // namespace lobeset
