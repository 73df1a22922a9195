#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "impedance/calculate.h"
#include "impedance/calibration.h"
#include "impedance/calibration_table.h"
#include "impedance/reflection.h"
#include "tests/support/archive_writer.h"

namespace lobeset {
namespace {

TEST(Calibration, EffectiveDefaults) {
  const auto v = EffectiveDefaults();
  EXPECT_EQ(v.Cser[0], 1e12);
  EXPECT_EQ(v.Ccon[0], 3.5);
  EXPECT_EQ(v.Lcon[0], 13);
  EXPECT_EQ(v.CompCon[0], 1);
  EXPECT_EQ(v.Cser[2], 100000);
  EXPECT_EQ(v.Ccon[7], 2);
  EXPECT_EQ(v.Ccon[11], 0);
  EXPECT_EQ(v.Rswr, 50);
  EXPECT_EQ(v.Rdown, 51.1);
  EXPECT_EQ(v.Rup, 43.53);
  EXPECT_EQ(v.Uopen, 1.852);
  // Kinds 5 and 6 have no stored values: every one is 0, so no compensation.
  for (std::size_t k : {5u, 6u}) {
    EXPECT_EQ(v.Ccon[k], 0);
    EXPECT_EQ(v.Lcon[k], 0);
    EXPECT_EQ(v.Cser[k], 0);
    EXPECT_EQ(v.CompCon[k], 0);
  }
}

// S11 of a plausible sweep of `kind`, as its file would hold it.
std::vector<Reflection> SweepS11(InstrumentKind kind, const CalibrationValues& values) {
  std::vector<Reflection> out;
  for (const tools::ArchivePoint& point : tools::SyntheticSweep(kind, 40, 1000000, 30000000)) {
    out.push_back(S11(CalculateImpedance(CLobeSet(point.frequency, point.payload), kind, values), values.Rswr));
  }
  return out;
}

bool SameBits(const std::vector<Reflection>& a, const std::vector<Reflection>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Reflection)) == 0;
}

// What UseBy says of each quantity, seen in the points: changing a value
// changes a kind's S11 exactly when the kind reads it, with the
// compensation off and on.
TEST(Calibration, UseByMatchesWhatChangesThePoints) {
  const CalibrationQuantity quantities[] = {
      CalibrationQuantity::Ccon,    CalibrationQuantity::Lcon,         CalibrationQuantity::Cser,
      CalibrationQuantity::CompCon, CalibrationQuantity::AllowCompCon, CalibrationQuantity::Rswr,
      CalibrationQuantity::Rdown,   CalibrationQuantity::Rup,          CalibrationQuantity::Uopen};
  for (InstrumentKind kind = 0; kind < kInstrumentKindCount; ++kind) {
    for (const bool compensating : {false, true}) {
      CalibrationValues base = EffectiveDefaults();
      base.CompCon[static_cast<std::size_t>(kind)] = compensating ? 1 : 0;
      const std::vector<Reflection> before = SweepS11(kind, base);
      for (const CalibrationQuantity quantity : quantities) {
        const CalibrationRecord record{quantity, kind, 0};
        CalibrationValues changed = base;
        const double old = RecordValue(changed, record);
        SetRecordValue(changed, record, record.IsInteger() ? (old == 0 ? 1 : 0) : old + 1 + std::abs(old) / 2);
        const CalibrationUse use = UseBy(kind, quantity);
        const bool expectChange =
            use == CalibrationUse::Always || (use == CalibrationUse::WhileCompensating && compensating);
        EXPECT_EQ(!SameBits(before, SweepS11(kind, changed)), expectChange)
            << DisplayName(kind) << " " << QuantityName(quantity) << (compensating ? ", compensating" : "");
      }
    }
  }
}

}  // namespace
}  // namespace lobeset
