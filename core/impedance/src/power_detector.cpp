#include <cmath>

#include "families.h"

namespace lobeset {
namespace {

// Bridge constants of the power detector analyzers; fixed, not the stored
// Rdown and Rup.
constexpr double kBridgeDivider = 51;
constexpr double kBridgeResistance = 43.52586;
// Stands for pi, with eight digits; part of the results.
constexpr double kPi = 3.1415926;

constexpr double kFloor = 1e-9;           // R and X never go below it
constexpr double kOverrange = 10000;      // R and X when V3 exceeds twice V1
constexpr double kFallbackRLimit = 1000;  // a fallback beyond it is rejected
constexpr double kRejectedX = 9999;
constexpr double kXLimit = 500;  // a larger X makes R unusable

// Level of a detector count in dBm.
double LevelDbm(double count, InstrumentKind kind, double scaleCount) {
  // Kind 1: counts 0..scaleCount span 72 dB; kind 4: 16-bit counts span 100 dB.
  if (kind == 1) return count * (72 / scaleCount) - 84;
  return (count * 100) / 65536 - 84;
}

// RMS voltage of a level in dBm across 50 ohms.
double Volts(double dbm) { return std::sqrt(std::pow(10.0, dbm / 10) * 50 / 1000); }

}  // namespace

Impedance PowerDetectorImpedance(const CLobeSet& point, InstrumentKind kind) {
  const double scaleCount = static_cast<double>(point.Int32At(12));
  const double v1 = Volts(LevelDbm(point.Int32At(0), kind, scaleCount));
  const double v2 = Volts(LevelDbm(point.Int32At(4), kind, scaleCount));
  const double v3 = Volts(LevelDbm(point.Int32At(8), kind, scaleCount));

  if (v3 > 2 * v1) return {kOverrange, kOverrange};

  // The angle between sides V1 and V2 of the triangle V1, V2, V3 (law of
  // cosines). When the readings violate the triangle inequality acos gives NaN
  // and the bridge falls back to a degenerate triangle.
  double theta = std::acos((((v2 * v2 + v1 * v1) - v3 * v3) * 0.5 / v1) / v2);
  double d = v1;
  const bool fallback = std::isnan(theta);
  if (fallback) {
    if (v3 > v1) {
      theta = v1 + v2 > v1 ? kPi : 0;
    } else {
      d = v3 + v2;
      theta = 0;
    }
  }

  // Second triangle: sides K and V2 enclosing phi, third side E.
  const double phi = kPi - theta;
  const double k = (d / kBridgeDivider) * kBridgeResistance;
  const double e = std::sqrt((k * k + v2 * v2) - std::cos(phi) * (2 * v2 * k));
  const double psi = std::asin(std::sin(phi) * (v2 / e));
  const double rr = ((std::cos(psi) * (k + d) - e) * kBridgeResistance) / e;
  const double xr = ((std::sin(psi) * (k + d)) * kBridgeResistance) / e;

  double r;
  double x;
  if (fallback && rr > kFallbackRLimit) {
    r = kFloor;
    x = kRejectedX;
  } else {
    r = (xr > kXLimit || rr < kFloor || std::isnan(rr)) ? kFloor : rr;
    x = xr;
  }
  if (x < kFloor || std::isnan(x)) x = kFloor;
  return {r, x};
}

void PowerDetectorImpedances(std::span<const CLobeSet> points, InstrumentKind kind, Impedance* out) {
  for (const CLobeSet& point : points) *out++ = PowerDetectorImpedance(point, kind);
}

double PowerDetectorCalculate(const CLobeSet& point, InstrumentKind kind, int code) {
  if (code != kCodeResistance && code != kCodeReactance) return 0.0;
  const Impedance z = PowerDetectorImpedance(point, kind);
  return code == kCodeResistance ? z.R : z.X;
}

}  // namespace lobeset
