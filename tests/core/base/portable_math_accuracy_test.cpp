// The portable functions against GCC's 113-bit __float128 arithmetic, over
// edge values and about a million pseudo-random arguments per function.
#include <gtest/gtest.h>
#include <quadmath.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "base/portable_math.h"

namespace lobeset {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kRandomCount = 350000;  // three arguments each: about a million

double FromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Zeros, subnormals, the ends of the normal range, infinities, NaN.
std::vector<double> EdgeValues() {
  std::vector<double> values = {0,
                                std::numeric_limits<double>::denorm_min(),
                                3 * std::numeric_limits<double>::denorm_min(),
                                0x1.fffffffffffffp-1023,
                                std::numeric_limits<double>::min(),
                                0x1p-600,
                                0x1p-30,
                                0.1,
                                0.5,
                                1 - 0x1p-53,
                                1,
                                1 + 0x1p-52,
                                1.5,
                                2,
                                10,
                                1e22,
                                0x1p600,
                                std::numeric_limits<double>::max(),
                                kInf,
                                std::numeric_limits<double>::quiet_NaN()};
  const std::size_t count = values.size();
  for (std::size_t i = 0; i < count; ++i) values.push_back(-values[i]);
  return values;
}

// Any finite double, exponents spread evenly.
double AnyFinite(std::mt19937_64& random) {
  for (;;) {
    const double value = FromBits(random());
    if (std::isfinite(value)) return value;
  }
}

// A double near 1 spread over [2^-spread, 2^spread), either sign.
double NearOne(std::mt19937_64& random, int spread) {
  const double mantissa = 1 + static_cast<double>(random() >> 12) * 0x1p-52;
  const int exponent = static_cast<int>(random() % (2 * spread + 1)) - spread;
  return std::ldexp(random() & 1 ? -mantissa : mantissa, exponent);
}

// The distance from the exact value in ulps of the correctly rounded
// result; NaN and infinities must match exactly.
struct Accuracy {
  double worstUlps = 0;
  std::uint64_t misrounded = 0;
  std::uint64_t mismatched = 0;
  void Add(double actual, __float128 exact) {
    const double rounded = static_cast<double>(exact);
    if (!std::isfinite(rounded) || rounded == 0) {
      const bool same = std::isnan(rounded) ? std::isnan(actual) : actual == rounded;
      if (!same) ++mismatched;
      return;
    }
    if (actual != rounded) ++misrounded;
    const __float128 ulp = static_cast<__float128>(std::nextafter(std::fabs(rounded), kInf)) - std::fabs(rounded);
    const double ulps = static_cast<double>(fabsq(static_cast<__float128>(actual) - exact) / ulp);
    if (!(ulps <= worstUlps)) worstUlps = ulps;
    ++checked;
  }
  void Print(const char* name) const {
    std::printf("%s: worst %.6f ulp, %llu of %llu not correctly rounded\n", name, worstUlps,
                static_cast<unsigned long long>(misrounded), static_cast<unsigned long long>(checked));
  }
  std::uint64_t checked = 0;
};

TEST(PortableMathAccuracyTest, HypotIsCorrectlyRounded) {
  Accuracy accuracy;
  auto check = [&](double x, double y) {
    const __float128 qx = x;
    const __float128 qy = y;
    const __float128 exact = std::isinf(x) || std::isinf(y) ? kInf : sqrtq(qx * qx + qy * qy);
    accuracy.Add(portable::Hypot(x, y), exact);
  };
  for (const double x : EdgeValues()) {
    for (const double y : EdgeValues()) check(x, y);
  }
  std::mt19937_64 random(1);
  for (int i = 0; i < kRandomCount; ++i) {
    const double x = AnyFinite(random);
    check(x, AnyFinite(random));
    check(x, std::ldexp(NearOne(random, 32), std::ilogb(x)));               // ratios up to 2^32
    check(x, std::ldexp(x, -26) * (1 + static_cast<double>(i) * 0x1p-40));  // b^2/2a near half an ulp
  }
  accuracy.Print("hypot");
  EXPECT_EQ(accuracy.mismatched, 0u);
  EXPECT_EQ(accuracy.misrounded, 0u);
  EXPECT_LE(accuracy.worstUlps, 0.5);
}

TEST(PortableMathAccuracyTest, Atan2IsWithinHalfAnUlpAndRarelyMisrounded) {
  Accuracy accuracy;
  auto check = [&](double y, double x) { accuracy.Add(portable::Atan2(y, x), atan2q(y, x)); };
  for (const double y : EdgeValues()) {
    for (const double x : EdgeValues()) check(y, x);
  }
  std::mt19937_64 random(2);
  for (int i = 0; i < kRandomCount; ++i) {
    check(AnyFinite(random), AnyFinite(random));
    check(NearOne(random, 4), NearOne(random, 4));
    check(NearOne(random, 70), NearOne(random, 70));
  }
  accuracy.Print("atan2");
  EXPECT_EQ(accuracy.mismatched, 0u);
  EXPECT_LE(accuracy.worstUlps, 0.5 + 0x1p-12);
  EXPECT_LE(accuracy.misrounded, 30u) << "of " << 3 * kRandomCount;
}

TEST(PortableMathAccuracyTest, Log10IsWithinHalfAnUlpAndRarelyMisrounded) {
  Accuracy accuracy;
  auto check = [&](double x) { accuracy.Add(portable::Log10(x), log10q(x)); };
  for (const double x : EdgeValues()) check(x);
  std::mt19937_64 random(3);
  for (int i = 0; i < kRandomCount; ++i) {
    check(std::fabs(AnyFinite(random)));
    check(std::fabs(NearOne(random, 8)));
    check(1 + std::ldexp(NearOne(random, 20), -30));  // just above and below 1
  }
  accuracy.Print("log10");
  EXPECT_EQ(accuracy.mismatched, 0u);
  EXPECT_LE(accuracy.worstUlps, 0.5 + 0x1p-12);
  EXPECT_LE(accuracy.misrounded, 30u) << "of " << 3 * kRandomCount;
}

}  // namespace
}  // namespace lobeset
