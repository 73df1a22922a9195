#include "base/portable_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace lobeset {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.141592653589793;
constexpr double kTrueMin = std::numeric_limits<double>::denorm_min();
constexpr double kMax = std::numeric_limits<double>::max();

// Equal as doubles, the sign of a zero and NaN included.
::testing::AssertionResult Same(double expected, double actual) {
  const bool same =
      std::isnan(expected) ? std::isnan(actual) : expected == actual && std::signbit(expected) == std::signbit(actual);
  if (same) return ::testing::AssertionSuccess();
  char text[96];
  std::snprintf(text, sizeof text, "expected %a, got %a", expected, actual);
  return ::testing::AssertionFailure() << text;
}

TEST(PortableMathTest, HypotSpecialAndExactValues) {
  const struct {
    double x, y, expected;
  } cases[] = {
      {3, 4, 5},
      {-3, 4, 5},
      {0, -0.0, 0},
      {-0.0, 0, 0},
      {-7.5, 0, 7.5},
      {kInf, kNaN, kInf},
      {kNaN, -kInf, kInf},
      {kNaN, 1, kNaN},
      {kMax, kMax, kInf},
      {kMax, 1, kMax},
      {3 * kTrueMin, 4 * kTrueMin, 5 * kTrueMin},
      {0x1p1000 * 3, 0x1p1000 * 4, 0x1p1000 * 5},
      // The root is halfway between two doubles: ties go to the even one.
      {8682705189220341, 8458738613912180, 12121865712067708},
      // sqrt(1 + b^2) just below and just above the midpoint 1 + 2^-53.
      {1, 0x1p-26, 1},
      {1, 0x1.0000000000001p-26, 1 + 0x1p-52},
      {1, 0x1p-27, 1},
  };
  for (const auto& c : cases) EXPECT_TRUE(Same(c.expected, portable::Hypot(c.x, c.y))) << c.x << ", " << c.y;
}

TEST(PortableMathTest, Atan2SpecialValues) {
  const struct {
    double y, x, expected;
  } cases[] = {
      {0, 1, 0},
      {-0.0, 1, -0.0},
      {0, -0.0, kPi},
      {-0.0, -1, -kPi},
      {0, 0, 0},
      {1, 0, kPi / 2},
      {-1, -0.0, -kPi / 2},
      {kInf, kInf, kPi / 4},
      {-kInf, -kInf, -3 * kPi / 4},
      {kInf, 5, kPi / 2},
      {5, kInf, 0},
      {-5, -kInf, -kPi},
      {1, 1, kPi / 4},
      {kNaN, 1, kNaN},
      {1, kNaN, kNaN},
      {kTrueMin, kMax, 0},
      {kTrueMin, 1, kTrueMin},
      {kMax, kTrueMin, kPi / 2},
      {-1, -1, -3 * kPi / 4},
  };
  for (const auto& c : cases) EXPECT_TRUE(Same(c.expected, portable::Atan2(c.y, c.x))) << c.y << ", " << c.x;
}

TEST(PortableMathTest, Log10SpecialValuesAndPowersOfTen) {
  const struct {
    double x, expected;
  } cases[] = {
      {1, 0}, {0, -kInf}, {-0.0, -kInf}, {kInf, kInf}, {-1, kNaN}, {-kInf, kNaN}, {kNaN, kNaN},
  };
  for (const auto& c : cases) EXPECT_TRUE(Same(c.expected, portable::Log10(c.x))) << c.x;
  for (int n = -307; n <= 308; ++n) {
    EXPECT_TRUE(Same(n, portable::Log10(std::strtod(("1e" + std::to_string(n)).c_str(), nullptr)))) << n;
  }
}

// The C library's reading of "1e<n>" is the correctly rounded value.
TEST(PortableMathTest, PowerOfTenIsCorrectlyRounded) {
  for (int n = -400; n <= 400; ++n) {
    const double expected = std::strtod(("1e" + std::to_string(n)).c_str(), nullptr);
    EXPECT_TRUE(Same(expected, portable::PowerOfTen(n))) << n;
  }
}

}  // namespace
}  // namespace lobeset
