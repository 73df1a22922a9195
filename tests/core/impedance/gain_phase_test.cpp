#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "exact_double.h"
#include "impedance/calculate.h"
#include "tests/support/archive_writer.h"

namespace lobeset {
namespace {

using tools::GainPhaseSet;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::uint32_t k14MHz = 14000000;

// The sets of the reference sweep point: set A is the one chosen.
constexpr GainPhaseSet kSetA{510, 1023, 400, 500, 1023, 334};
constexpr GainPhaseSet kSetB{511, 1023, 1000, 501, 1023, 934};

// Kind 0 at 14 MHz with the effective defaults.
constexpr double kR = 49.248201824985046;
constexpr double kX = 24.476409440542053;
constexpr double kPhaseA = 11.612903225806456;
constexpr double kRatioA = 1.0698564595596107;

struct GainPhaseCase {
  const char* name;
  InstrumentKind kind;
  GainPhaseSet a, b;
  std::uint32_t frequency;
  std::function<void(CalibrationValues&)> adjust;  // variant of the effective defaults
  double r, x;
  std::optional<double> phase, ratio;  // codes 8 and 12, where the case pins them
};

void CompensationOff(CalibrationValues& v) { v.CompCon[0] = 0; }

TEST(GainPhase, MatchesReferenceValuesBitForBit) {
  const auto keep = [](CalibrationValues&) {};
  const GainPhaseCase cases[] = {
      {"kind 0 defaults", 0, kSetA, kSetB, k14MHz, keep, kR, kX, kPhaseA, kRatioA},
      {"kind 0 CompCon 0", 0, kSetA, kSetB, k14MHz, CompensationOff, 50.023459111833006, 25.05799728650972, kPhaseA,
       kRatioA},
      // Set B now wins the selection and gives the same R, X and ratio. Code 8
      // reads the new set A, whose phase counts differ by the same 66 of 1023.
      {"sets exchanged", 0, kSetB, kSetA, k14MHz, keep, kR, kX, kPhaseA, kRatioA},
      {"kind 2 defaults", 2, kSetA, kSetB, k14MHz, keep, 49.69034512567664, 24.404291869374074, kPhaseA, kRatioA},
      {"kind 3 shares kind 2's defaults", 3, kSetA, kSetB, k14MHz, keep, 49.69034512567664, 24.404291869374074, kPhaseA,
       kRatioA},
      // Equal phases: X = 0 is moved to +1e-5 even without compensation. Code 8
      // is exactly 0 only if the two phases are rounded separately: a fused
      // multiply-add leaves the rounding error of one (6.7e-16) behind.
      {"zero phase difference",
       0,
       {510, 1023, 400, 500, 1023, 400},
       kSetB,
       k14MHz,
       CompensationOff,
       59.542589405530265,
       1.0000000000000003e-05,
       0.0,
       std::nullopt},
      // R is clamped at 0.001; the compensation's arithmetic changes its last digit.
      {"clamped R",
       0,
       {1000, 1023, 400, 100, 1023, 334},
       kSetB,
       k14MHz,
       CompensationOff,
       0.0009999999999999996,
       0.037548866595464664,
       kPhaseA,
       435.8089929325677},
      // Phase readings swapped between the sets: equal products keep set A.
      {"qA equals qB", 0, kSetA, {511, 1023, 334, 501, 1023, 400}, k14MHz, keep, kR, kX, kPhaseA, kRatioA},
      {"all-zero record", 0, {}, {}, 0, keep, kNaN, kNaN, kNaN, kNaN},
      // A zero scale count makes its set infinite: set A's infinite product
      // loses nothing (qB > qA fails), so A is chosen and R, X are NaN.
      {"zero scale count in set A", 0, {510, 0, 400, 500, 1023, 334}, kSetB, k14MHz, keep, kNaN, kNaN, kInf, kInf},
      // In set B the infinite product wins the selection, and the infinite
      // second level makes G 0; code 8 still reads set A.
      {"zero scale count in set B", 0, kSetA, {511, 1023, 1000, 501, 0, 934}, k14MHz, keep, kNaN, kNaN, kPhaseA, 0.0},
      // The series capacitance term becomes +inf and the compensation NaN.
      {"Cser 0 with compensation on", 0, kSetA, kSetB, k14MHz, [](CalibrationValues& v) { v.Cser[0] = 0; }, kNaN, kNaN,
       kPhaseA, kRatioA},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CLobeSet point(c.frequency, tools::GainPhasePayload(c.a, c.b));
    CalibrationValues values = EffectiveDefaults();
    c.adjust(values);
    ExpectSameDouble(Calculate(point, c.kind, values, kCodeResistance), c.r, "R");
    ExpectSameDouble(Calculate(point, c.kind, values, kCodeReactance), c.x, "X");
    const Impedance z = CalculateImpedance(point, c.kind, values);
    ExpectSameDouble(z.R, c.r, "R of CalculateImpedance");
    ExpectSameDouble(z.X, c.x, "X of CalculateImpedance");
    if (c.phase) ExpectSameDouble(Calculate(point, c.kind, values, kCodePhase), *c.phase, "code 8");
    if (c.ratio) ExpectSameDouble(Calculate(point, c.kind, values, kCodeMagnitudeRatio), *c.ratio, "code 12");
  }
}

TEST(GainPhase, PhaseCodeReadsOnlySetAAndNoCalibration) {
  // Phases near pi/2 make set B win the selection here, which shows in code 12.
  const GainPhaseSet preferredB{600, 1023, 511, 400, 1023, 512};
  const CLobeSet point(k14MHz, tools::GainPhasePayload(kSetA, preferredB));
  ASSERT_NE(Calculate(point, 0, EffectiveDefaults(), kCodeMagnitudeRatio), kRatioA);

  CalibrationValues odd = EffectiveDefaults();
  odd.Uopen = 7;
  odd.Rup = -3;
  odd.Cser[0] = 0;
  odd.CompCon[0] = 0;
  for (const auto& values : {EffectiveDefaults(), odd, CalibrationValues{}}) {
    for (InstrumentKind kind : {0, 2, 3}) {
      EXPECT_EQ(Calculate(point, kind, values, kCodePhase), kPhaseA) << "kind " << kind;
    }
  }
  const CLobeSet setAAlone(0, tools::GainPhasePayload(kSetA, {}));
  EXPECT_EQ(Calculate(setAAlone, 0, odd, kCodePhase), kPhaseA);
}

TEST(GainPhase, OtherCodesAreZero) {
  const CLobeSet point(k14MHz, tools::GainPhasePayload(kSetA, kSetB));
  for (int code : {-1, 0, 1, 4, 7, 9, 11, 13, 99}) {
    EXPECT_EQ(Calculate(point, 0, EffectiveDefaults(), code), 0.0) << "code " << code;
  }
}

}  // namespace
}  // namespace lobeset
