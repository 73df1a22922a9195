#include <cmath>
#include <cstddef>

#include "compensation.h"
#include "families.h"

namespace lobeset {
namespace {

// Phase counts scale onto 0..3.1415926 and code 8 converts back with the same
// eight-digit constant; the set selection folds with the double nearest pi.
// Both constants are part of the results.
constexpr double kPhaseScale = 3.1415926;
constexpr double kFoldPi = 3.141592653589793;
constexpr double kFoldHalfPi = 1.5707963267948966;

constexpr std::size_t kSetA = 0;   // payload offset of set A
constexpr std::size_t kSetB = 24;  // payload offset of set B

// One measurement set: six counts, in the payload order mag1, scale1, phase1,
// mag2, scale2, phase2. Counts are divided as doubles, never as integers.
struct DetectorSet {
  double mag1, scale1, phase1, mag2, scale2, phase2;

  double Phase1() const { return (phase1 / scale1) * kPhaseScale; }
  double Phase2() const { return (phase2 / scale2) * kPhaseScale; }
  // Each magnitude count spans -30..+30 dB over its scale count.
  double LevelDifferenceDb() const { return ((mag1 / scale1) - 0.5) * 60 - ((mag2 / scale2) - 0.5) * 60; }
  double MagnitudeRatio() const { return std::pow(10.0, LevelDifferenceDb() / 20); }
};

DetectorSet ReadSet(const CLobeSet& point, std::size_t offset) {
  auto count = [&](std::size_t field) { return static_cast<double>(point.Int32At(offset + 4 * field)); };
  return {count(0), count(1), count(2), count(3), count(4), count(5)};
}

double Fold(double phase) { return phase > kFoldHalfPi ? phase - kFoldPi : phase; }

// Prefers the set whose phase readings stay clear of both 0 and pi. Equal
// products and NaN keep set A.
DetectorSet ChooseSet(const CLobeSet& point) {
  const DetectorSet a = ReadSet(point, kSetA);
  const DetectorSet b = ReadSet(point, kSetB);
  const double qA = std::fabs(Fold(a.Phase1()) * Fold(a.Phase2()));
  const double qB = std::fabs(Fold(b.Phase1()) * Fold(b.Phase2()));
  return qB > qA ? b : a;
}

// Keeps X at least 1e-5 ohms away from zero; negative zero counts as
// positive, NaN stays NaN.
double AwayFromZero(double x) {
  if (std::fabs(x) < 1e-5) return x >= 0 ? 1e-5 : -1e-5;
  return x;
}

}  // namespace

Impedance GainPhaseImpedance(const CLobeSet& point, const KindCalibration& cal) {
  const DetectorSet set = ChooseSet(point);
  const double g = set.MagnitudeRatio();
  const double dphi = set.Phase1() - set.Phase2();
  const double uopen = cal.Uopen;

  // The bridge of Rup and the open-circuit level Uopen. The non-negative
  // cosine c is what the analyzers compute, also where G cos(dphi) > Uopen.
  const double w = std::sqrt((g * g + uopen * uopen) - std::cos(dphi) * (2 * g * uopen));
  const double s = (std::sin(dphi) * g) / w;
  const double c = std::sqrt(1 - s * s);
  double r = ((c * uopen - w) * cal.Rup) / w;
  if (r < 0.001) r = 0.001;
  double x = AwayFromZero((uopen * cal.Rup * s) / w);

  if (cal.CompCon != 0) {
    // Removes the series capacitance Cser (pF); -159 stands for -1000/(2*pi).
    // Unlike the shunt reactance this term is not clamped.
    x = AwayFromZero(x - ((-159 / cal.Cser) / point.FrequencyHz()) * 1e9);
  }
  return SeriesParallelCompensation({r, x}, point.FrequencyHz(), cal);
}

void GainPhaseImpedances(std::span<const CLobeSet> points, const KindCalibration& cal, Impedance* out) {
  for (const CLobeSet& point : points) *out++ = GainPhaseImpedance(point, cal);
}

double GainPhaseCalculate(const CLobeSet& point, const KindCalibration& cal, int code) {
  switch (code) {
    case kCodePhase: {
      // Always set A, whatever the selection would choose.
      const DetectorSet a = ReadSet(point, kSetA);
      return ((a.Phase1() - a.Phase2()) * 180) / kPhaseScale;
    }
    case kCodeMagnitudeRatio:
      return ChooseSet(point).MagnitudeRatio();
    case kCodeResistance:
      return GainPhaseImpedance(point, cal).R;
    case kCodeReactance:
      return GainPhaseImpedance(point, cal).X;
    default:
      return 0.0;
  }
}

}  // namespace lobeset
