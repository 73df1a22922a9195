#include "matching/network.h"

#include <cmath>
#include <numbers>

#include "line/feed_line.h"

namespace lobeset {
namespace {

using Complex = std::complex<double>;

double Omega(double hz) { return 2 * std::numbers::pi * hz; }

// 1 / z, with a short circuit as an infinite admittance rather than the NaN
// a complex division by zero gives: a part across a short leaves a short.
Complex Inverse(Complex z) {
  if (z == Complex(0, 0)) return {INFINITY, 0};
  if (std::isinf(z.real()) || std::isinf(z.imag())) return 0;
  return 1.0 / z;
}

FeedLine LosslessLine(double metres, double z0, double velocityFactor) {
  return {metres, velocityFactor, z0, 0, 0, {}};
}

}  // namespace

Part SeriesPartFor(double ohms, double hz) {
  if (ohms > 0) return {PartKind::Inductor, ohms / Omega(hz)};
  if (ohms < 0) return {PartKind::Capacitor, -1 / (Omega(hz) * ohms)};
  return {};
}

Part ShuntPartFor(double siemens, double hz) {
  if (siemens > 0) return {PartKind::Capacitor, siemens / Omega(hz)};
  if (siemens < 0) return {PartKind::Inductor, -1 / (Omega(hz) * siemens)};
  return {};
}

double ReactanceOf(const Part& part, double hz) {
  switch (part.kind) {
    case PartKind::Inductor:
      return Omega(hz) * part.value;
    case PartKind::Capacitor:
      return -1 / (Omega(hz) * part.value);
    case PartKind::None:
      break;
  }
  return 0;
}

double SusceptanceOf(const Part& part, double hz) {
  switch (part.kind) {
    case PartKind::Inductor:
      return -1 / (Omega(hz) * part.value);
    case PartKind::Capacitor:
      return Omega(hz) * part.value;
    case PartKind::None:
      break;
  }
  return 0;
}

Complex InputImpedance(const LNetwork& network, Complex load, double hz) {
  const Complex series(0, ReactanceOf(network.series, hz));
  const Complex shunt(0, SusceptanceOf(network.shunt, hz));
  if (network.position == ShuntPosition::AtLoad) return Inverse(Inverse(load) + shunt) + series;
  return Inverse(Inverse(load + series) + shunt);
}

Complex InputImpedance(const StubNetwork& network, Complex load, double hz) {
  const Complex atStub =
      ImpedanceThroughLine(LosslessLine(network.distanceMetres, network.z0, network.velocityFactor), load, hz);
  const double electrical =
      PropagationOverLength(LosslessLine(network.lengthMetres, network.z0, network.velocityFactor), hz).imag();
  // An open stub shows j tan(beta l) / Z0, a shorted one -j cot(beta l) / Z0.
  const Complex stub = network.end == StubEnd::Open ? Complex(0, std::tan(electrical) / network.z0)
                                                    : Inverse(Complex(0, network.z0 * std::tan(electrical)));
  return Inverse(Inverse(atStub) + stub);
}

Complex InputImpedance(const QuarterWaveNetwork& network, Complex load, double hz) {
  const Complex afterLine =
      ImpedanceThroughLine(LosslessLine(network.lineMetres, network.z0, network.velocityFactor), load, hz);
  return ImpedanceThroughLine(LosslessLine(network.transformerMetres, network.transformerOhms, network.velocityFactor),
                              afterLine, hz);
}

}  // namespace lobeset
