#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "impedance/calculate.h"
#include "tests/support/archive_writer.h"

namespace lobeset {
namespace {

struct DirectCase {
  double r, x;
  std::uint32_t f;
  double lcon, ccon;
  std::int32_t compCon;
  double expectedR, expectedX;
};

CalibrationValues WithKind7(double lcon, double ccon, std::int32_t compCon) {
  CalibrationValues values = EffectiveDefaults();
  values.Lcon[7] = lcon;
  values.Ccon[7] = ccon;
  values.CompCon[7] = compCon;
  return values;
}

TEST(DirectImpedance, MatchesWorkedExamplesBitForBit) {
  const DirectCase cases[] = {
      {50, 25, 100000000, 5, 2, 1, 46.82360349681434, 23.952902652244777},
      {50, 25, 14000000, 0, 2, 0, 50, 25},
      {50, 0, 14000000, 0, 2, 0, 50, -2.5000000000002503e-09},
      {0, 30, 14000000, 0, 2, 0, 9.0000000000009e-10, 30},
      {50, 0, 14000000, 0, 2, 1, 49.996123695498675, 0.44022744056877017},
      {75, -40, 7000000, 0, 0, 1, 75.0000006, -39.9999995975},
      {0, 0, 0, 0, 0, 0, 499999999999.95, -499999999999.95},
      {0, 0, 0, 0, 0, 1, 1.0000000000000986e-22, 9.999999999999992e-06},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "R=" << c.r << " X=" << c.x << " f=" << c.f << " CompCon=" << c.compCon);
    const CLobeSet point(c.f, tools::DirectImpedancePayload(c.r, c.x));
    const auto values = WithKind7(c.lcon, c.ccon, c.compCon);
    EXPECT_EQ(Calculate(point, 7, values, kCodeResistance), c.expectedR);
    EXPECT_EQ(Calculate(point, 7, values, kCodeReactance), c.expectedX);
    const Impedance z = CalculateImpedance(point, 7, values);
    EXPECT_EQ(z.R, c.expectedR);
    EXPECT_EQ(z.X, c.expectedX);
  }
}

TEST(DirectImpedance, DefaultRecordIsTheAllZeroRow) {
  const CLobeSet point;
  const auto values = WithKind7(0, 0, 0);
  EXPECT_EQ(Calculate(point, 7, values, kCodeResistance), 499999999999.95);
  EXPECT_EQ(Calculate(point, 7, values, kCodeReactance), -499999999999.95);
}

TEST(DirectImpedance, NaNPassesThroughToBothResults) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (std::int32_t compCon : {0, 1}) {
    const CLobeSet point(14000000, tools::DirectImpedancePayload(nan, 10));
    const auto z = CalculateImpedance(point, 9, WithKind7(0, 2, compCon));
    EXPECT_TRUE(std::isnan(z.R) && std::isnan(z.X)) << "CompCon " << compCon;
  }
}

TEST(PointRecord, OtherCodesAndGetValue) {
  const CalibrationValues values = EffectiveDefaults();
  const CalculationContext kind7{7, values};
  const CLobeSet point(4294967295u, tools::DirectImpedancePayload(50, 25));
  EXPECT_EQ(point.GetValue(kind7, kCodeFrequency, 0), 4294967295.0);
  EXPECT_EQ(point.Calculate(kind7, kCodeFrequency, 0), 0.0);
  EXPECT_EQ(point.Calculate(kind7, kCodePhase, 0), 0.0);
  EXPECT_EQ(point.Calculate(kind7, kCodeMagnitudeRatio, 0), 0.0);
  EXPECT_EQ(point.Calculate(kind7, 99, 0), 0.0);
  EXPECT_EQ(point.GetValue(kind7, kCodePhase, 3), point.Calculate(kind7, kCodeResistance, 3));
  EXPECT_EQ(point.GetValue(kind7, kCodeReactanceValue, 3), point.Calculate(kind7, kCodeReactance, 3));
  EXPECT_EQ(point.GetValue(kind7, kCodeResistance, 0), 0.0);
  // The index is read by no family.
  EXPECT_EQ(point.Calculate(kind7, kCodeResistance, 0), point.Calculate(kind7, kCodeResistance, 12345));
  // The member is the free function on the context's kind and values.
  EXPECT_EQ(point.Calculate(kind7, kCodeResistance, 0), Calculate(point, 7, values, kCodeResistance));
  EXPECT_EQ(point.GetNumber(), 6);
  EXPECT_EQ(point.GetTextA(5), "");
  EXPECT_EQ(point.GetTextB(5), "");
}

TEST(Dispatch, KindsMapToTheirFamilies) {
  // Kinds 1 and 4 are power detectors, 5 to 12 measure impedance directly.
  constexpr FormulaFamily G = FormulaFamily::GainPhase, P = FormulaFamily::PowerDetector,
                          D = FormulaFamily::DirectImpedance;
  constexpr std::array<FormulaFamily, kInstrumentKindCount> expected{G, P, G, G, P, D, D, D, D, D, D, D, D};
  for (InstrumentKind k = 0; k < kInstrumentKindCount; ++k) {
    EXPECT_EQ(FamilyOf(k), expected[static_cast<std::size_t>(k)]) << "kind " << k;
  }
  EXPECT_EQ(FamilyOf(-1), FormulaFamily::GainPhase);
  EXPECT_EQ(FamilyOf(13), FormulaFamily::GainPhase);
}

}  // namespace
}  // namespace lobeset
