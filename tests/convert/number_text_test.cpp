#include "convert/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace lobeset {
namespace {

// ---------------------------------------------------------------- FormatGeneral

struct GeneralCase {
  double value;
  const char* text;
};

TEST(FormatGeneral, WorkedExamplesAndBoundaries) {
  const GeneralCase cases[] = {
      {50, "50"},
      {50.5, "50.5"},
      {12.3456789, "12.3457"},
      {1e6, "1e+006"},
      {3.5, "3.5"},
      {13, "13"},
      {100000, "100000"},
      {0, "0"},
      {-0.0, "-0"},
      {51.1, "51.1"},
      {999999999000, "1e+012"},
      {0.00001, "1e-005"},
      {43.525861, "43.5259"},
      {-12.5, "-12.5"},
      // Exact ties at the seventh significant digit go up in magnitude.
      {123456.5, "123457"},
      {-123456.5, "-123457"},
      {0.5, "0.5"},
      {1.0000005, "1"},  // not a tie in binary: just below, so it goes down
      // Rounding that crosses into the exponent form and back.
      {999999.5, "1e+006"},
      {999999.4, "999999"},
      {0.0001, "0.0001"},
      {0.000099999, "9.9999e-005"},
      {0.00009999996, "0.0001"},
      {1e100, "1e+100"},
      {1.5e-300, "1.5e-300"},
      {DBL_MAX, "1.79769e+308"},
      {4.9406564584124654e-324, "4.94066e-324"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const GeneralCase& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.text) << "value " << c.value;
}

// glibc's printf is exact; it differs from FormatGeneral only in writing two
// exponent digits and in rounding exact ties to even. The ties are found
// with printf's exact digits, independently of the code under test.
std::string PrintfGeneralWithWideExponent(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  std::string s = text;
  const std::size_t e = s.find('e');
  if (e != std::string::npos && s.size() - e == 4) s.insert(e + 2, "0");
  return s;
}

bool IsTieAtSevenDigits(double value) {
  char exact[800];
  std::snprintf(exact, sizeof exact, "%.700e", std::fabs(value));
  if (exact[7] != '5') return false;  // d.ddddd5
  for (const char* p = exact + 8; *p != 'e'; ++p) {
    if (*p != '0') return false;
  }
  return true;
}

TEST(FormatGeneral, AgreesWithPrintfExceptOnTies) {
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> logMagnitude(-330, 310);
  int ties = 0;
  for (int i = 0; i < 60000; ++i) {
    double value;
    switch (i % 4) {
      case 0:  // any bit pattern
        value = std::bit_cast<double>(random());
        break;
      case 1:  // spread over all magnitudes
        value = std::pow(10.0, logMagnitude(random));
        break;
      case 2:  // short decimals, where ties live: k / 2^n
        value = static_cast<double>(random() % 100000000) / static_cast<double>(1u << (random() % 12));
        break;
      default:  // settings-like values
        value = static_cast<double>(random() % 2000000) / 1000.0;
        break;
    }
    if (std::isnan(value)) continue;
    const std::string printed = PrintfGeneralWithWideExponent(value);
    if (IsTieAtSevenDigits(value)) {
      ++ties;
      // The tie goes up: printf at seven digits shows ...5, and the result
      // must be the larger neighbour, which printf gives for value nudged up.
      const double nudged = std::nextafter(value, value > 0 ? HUGE_VAL : -HUGE_VAL);
      EXPECT_EQ(FormatGeneral(value), PrintfGeneralWithWideExponent(nudged)) << std::hexfloat << value;
    } else {
      EXPECT_EQ(FormatGeneral(value), printed) << std::hexfloat << value;
    }
  }
  EXPECT_GT(ties, 100);  // the tie branch was really exercised
}

// ---------------------------------------------------------------- ParseNumber

struct ParseCase {
  const char* text;
  double value;
};

TEST(ParseNumber, ReadsTheLongestNumberPrefix) {
  const double inf = std::numeric_limits<double>::infinity();
  const ParseCase cases[] = {
      {"50", 50},
      {".5", 0.5},
      {"5.", 5},
      {"5.e3", 5000},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {" \t\n-1.5d2", -150},
      {"1D-3", 0.001},
      {"+3E+2", 300},
      {"1e", 1},
      {"1e+", 1},
      {"2.5ex", 2.5},
      {".", 0},
      {"-", 0},
      {"-.e5", 0},
      {"- 5", 0},
      {"1.2.3", 1.2},
      {"1e5e5", 1e5},
      {"inf", 0},
      {"-infinity", 0},
      {"nan", 0},
      {"0x1p3", 0},
      {"1,5", 1},
      {"1e400", inf},
      {"-1e400", -inf},
      {"1e-400", 0},
      {"4e-320", 4e-320},
      {"1e+006", 1e6},
      {"1.79769e+308", 1.79769e308},
      {"0.0000000000000000000000000000000000000000000000000000000000000001e64", 1},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
  EXPECT_TRUE(std::signbit(ParseNumber("-0")));
  EXPECT_TRUE(std::signbit(ParseNumber("-1e-400")));
}

TEST(ParseNumber, OutOfRangeDependsOnTheWholeNumber) {
  const std::string manyDigits(400, '1');
  const std::string manyZeros(400, '0');
  EXPECT_EQ(ParseNumber(manyDigits), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ParseNumber(manyDigits + "e-380"), std::strtod((manyDigits + "e-380").c_str(), nullptr));
  EXPECT_EQ(ParseNumber("0." + manyZeros + "1"), 0.0);
  EXPECT_EQ(ParseNumber("0." + manyZeros + "1e380"), 1e-21);
  EXPECT_EQ(ParseNumber(manyDigits + "e-800"), 0.0);
}

TEST(ParseNumber, ReadsBackWhatFormatGeneralWrites) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 100000; ++i) {
    const double value = std::bit_cast<double>(random());
    if (!std::isfinite(value)) continue;
    const std::string text = FormatGeneral(value);
    EXPECT_EQ(ParseNumber(text), std::strtod(text.c_str(), nullptr)) << text;
    // And the 'd' exponent letter reads the same.
    std::string withD = text;
    const std::size_t e = withD.find('e');
    if (e != std::string::npos) withD[e] = 'D';
    EXPECT_EQ(ParseNumber(withD), std::strtod(text.c_str(), nullptr)) << withD;
  }
}

}  // namespace
}  // namespace lobeset
