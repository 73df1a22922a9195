#include <gtest/gtest.h>

#include "impedance/calibration.h"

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

}  // namespace
}  // namespace lobeset
