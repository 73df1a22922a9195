// The C library's number text (what the WebAssembly module uses, whose
// standard library has no floating-point std::to_chars) against
// std::to_chars, character for character.
#include "core/touchstone/src/double_chars_libc.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace lobeset {
namespace {

std::string Shortest(double value) {
  char text[64];
  return std::string(text, libc_double_chars::DoubleToShortestChars(text, text + sizeof text, value));
}

std::string StandardShortest(double value) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

double FromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Values where the layout or the digits are easy to get wrong: both sides
// of the switch between fixed and scientific, integers with trailing zeros,
// powers of two (their lower neighbours lie closer than the upper ones),
// the ends of the range and subnormals.
std::vector<double> AwkwardValues() {
  std::vector<double> values = {0.0,
                                -0.0,
                                1,
                                -1,
                                0.1,
                                0.3,
                                1.5,
                                50,
                                75,
                                100,
                                1e6,
                                1e15,
                                1e16,
                                1e17,
                                1e21,
                                1e22,
                                1e23,
                                123456789012345680.0,
                                9007199254740993.0,
                                5e-324,
                                2.2250738585072014e-308,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::lowest(),
                                std::numeric_limits<double>::epsilon(),
                                0.001,
                                0.0001,
                                1e-5,
                                1.2e-5,
                                12345e-9,
                                4.35,
                                999999999000,
                                3.0517578125e-05,
                                299792458,
                                0.30000000000000004};
  for (int e = -1074; e <= 1023; ++e) values.push_back(std::ldexp(1.0, e));
  for (int e = -30; e <= 30; ++e) {
    for (const double m : {1.0, 1.5, 2.5, 9.999, 12.0, 123.456, 1234567.0}) values.push_back(m * std::pow(10.0, e));
  }
  return values;
}

TEST(LibcDoubleChars, ShortestTextIsThatOfToChars) {
  std::vector<double> values = AwkwardValues();
  std::mt19937_64 random(20261216);
  // Any bit pattern; integers of every size (beyond 2^53 the exact value's
  // digits, not the shortest padded with zeros); short decimals.
  for (int i = 0; i < 50000; ++i) {
    const double value = FromBits(random());
    if (std::isfinite(value)) values.push_back(value);
  }
  for (int i = 0; i < 20000; ++i) values.push_back(static_cast<double>(random() >> (random() % 64)));
  for (int i = 0; i < 20000; ++i) {
    values.push_back(static_cast<double>(random() % 100000) / std::pow(10.0, static_cast<double>(random() % 12)));
  }
  int mismatches = 0;
  for (const double value : values) {
    for (const double signedValue : {value, -value}) {
      const std::string expected = StandardShortest(signedValue);
      const std::string actual = Shortest(signedValue);
      if (actual != expected && ++mismatches <= 20) {
        ADD_FAILURE() << "value " << expected << ": printf's gives " << actual << ", std::to_chars " << expected;
      }
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << 2 * values.size() << " values";
}

TEST(LibcDoubleChars, ShortestTextTooLongForTheBufferGivesLast) {
  char text[4];
  EXPECT_EQ(libc_double_chars::DoubleToShortestChars(text, text + sizeof text, 0.125), text + sizeof text);
  EXPECT_EQ(std::string(text, libc_double_chars::DoubleToShortestChars(text, text + sizeof text, 0.5)), "0.5");
}

TEST(LibcDoubleChars, FixedScientificAndParsingAgreeWithCharconv) {
  struct Case {
    double value;
    int precision;
  };
  const Case cases[] = {{0.125, 2}, {2.5, 0}, {-1e300, 3}, {5e-324, 20}, {123.456, 10}, {1e22, 1}};
  for (const Case& c : cases) {
    char mine[512];
    char theirs[512];
    for (const auto format : {std::chars_format::fixed, std::chars_format::scientific}) {
      const char* end =
          format == std::chars_format::fixed
              ? libc_double_chars::DoubleToFixedChars(mine, mine + sizeof mine, c.value, c.precision)
              : libc_double_chars::DoubleToScientificChars(mine, mine + sizeof mine, c.value, c.precision);
      const char* expectedEnd = std::to_chars(theirs, theirs + sizeof theirs, c.value, format, c.precision).ptr;
      EXPECT_EQ(std::string(static_cast<const char*>(mine), end),
                std::string(static_cast<const char*>(theirs), expectedEnd))
          << c.value << " at " << c.precision;
    }
  }
  const char* texts[] = {"0",        "0.5",      "1e400",    "1e-400",
                         "4.9e-324", "2.5e-324", "00.000e5", "123456789012345678901234567890"};
  for (const char* text : texts) {
    const char* end = text + std::strlen(text);
    double mine = -7;
    double theirs = -7;
    EXPECT_EQ(libc_double_chars::ParseDoubleChars(text, end, mine), std::from_chars(text, end, theirs).ec) << text;
    EXPECT_EQ(mine, theirs) << text;
  }
}

}  // namespace
}  // namespace lobeset
