#pragma once
// Bit-for-bit comparison of doubles for the formula families' reference
// values. A mismatch prints both numbers with all 17 digits, so a last-bit
// difference (a fused multiply-add, a reordered operation) is visible.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <string_view>

namespace lobeset {

inline void ExpectSameDouble(double actual, double expected, std::string_view what) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << what << " = " << std::setprecision(17) << actual << ", expected NaN";
    return;
  }
  EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
      << what << " = " << std::setprecision(17) << actual << ", expected " << expected;
}

}  // namespace lobeset
