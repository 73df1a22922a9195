#include <gtest/gtest.h>

#include <cstdint>

#include "exact_double.h"
#include "impedance/calculate.h"
#include "tests/support/archive_writer.h"

namespace lobeset {
namespace {

struct PowerCase {
  const char* path;
  InstrumentKind kind;
  std::int32_t reading1, reading2, reading3, scaleCount;
  double r, x;
};

// The same readings inside a record whose every other byte, frequency and
// calibration value is different: none of them may change R or X.
CLobeSet WithNoise(const PowerCase& c) {
  Payload payload = tools::PowerPayload(c.reading1, c.reading2, c.reading3, c.kind == 1 ? c.scaleCount : 77);
  for (std::size_t i = 16; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(0xA5 + i);
  return CLobeSet(146000000, payload);
}

CalibrationValues OddCalibration() {
  CalibrationValues v = EffectiveDefaults();
  for (auto& c : v.Ccon) c = 7;
  for (auto& c : v.Cser) c = 0;
  for (auto& c : v.CompCon) c = 1;
  v.Rup = 1;
  v.Uopen = 0;
  return v;
}

TEST(PowerDetector, MatchesReferenceValuesBitForBit) {
  const PowerCase cases[] = {
      {"kind 4 reference point", 4, 40000, 38000, 41000, 0, 12.298107088916673, 44.05070274651205},
      {"kind 1 reference point", 1, 700, 650, 720, 1024, 14.64957901507648, 43.815955258841235},
      {"V3 > 2 x V1", 4, 30000, 30000, 40000, 0, 10000, 10000},
      {"fallback V3 > V1, rejected", 4, 40000, 39098, 43654, 0, 1e-9, 9999},
      {"fallback V3 <= V1, D = V3 + V2", 4, 40000, 20000, 39000, 0, 47.34808442593217, 1.881445106101096e-07},
      {"equal voltages", 4, 40000, 40000, 40000, 0, 1e-9, 27.060272282047922},
      {"all readings 0", 4, 0, 0, 0, 0, 1e-9, 27.060272282047926},
      {"kind 1 with scale count 0", 1, 700, 650, 720, 0, 1e-9, 1e-9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const CLobeSet point(0, tools::PowerPayload(c.reading1, c.reading2, c.reading3, c.scaleCount));
    const auto values = EffectiveDefaults();
    ExpectSameDouble(Calculate(point, c.kind, values, kCodeResistance), c.r, "R");
    ExpectSameDouble(Calculate(point, c.kind, values, kCodeReactance), c.x, "X");
    const Impedance z = CalculateImpedance(point, c.kind, values);
    ExpectSameDouble(z.R, c.r, "R of CalculateImpedance");
    ExpectSameDouble(z.X, c.x, "X of CalculateImpedance");

    // Other payload bytes, the frequency and the calibration values are not read.
    const Impedance noisy = CalculateImpedance(WithNoise(c), c.kind, OddCalibration());
    ExpectSameDouble(noisy.R, c.r, "R of a record with other bytes set");
    ExpectSameDouble(noisy.X, c.x, "X of a record with other bytes set");

    for (int code : {-1, 0, 8, 9, 12, 99}) {
      EXPECT_EQ(Calculate(point, c.kind, values, code), 0.0) << "code " << code;
    }
  }
}

}  // namespace
}  // namespace lobeset
