#include "touchstone/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <utility>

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

// ---------------------------------------------------------------- FormatFixed

std::string Fixed(double value, int decimals) {
  char text[kFixedBufferSize];
  return std::string(text, FormatFixed(text, value, decimals));
}

// Correctly rounded "%.<decimals>f" with exact ties away from zero, built on
// std::to_chars: its result at `decimals` is correct except on exact ties,
// which it rounds to even; 31 further digits settle whether a value is a
// tie (a double holds under 17 significant digits, so a non-tie shows a
// nonzero digit there), and a tie rounded down is moved up one unit.
std::string Reference(double value, int decimals) {
  char plain[400];
  char* plainEnd = std::to_chars(plain, plain + sizeof plain, value, std::chars_format::fixed, decimals).ptr;
  std::string result(plain, plainEnd);
  char longer[450];
  char* longerEnd = std::to_chars(longer, longer + sizeof longer, value, std::chars_format::fixed, decimals + 31).ptr;
  const std::string digits(longer, longerEnd);
  const std::size_t point = digits.find('.');
  const std::size_t firstDropped = point + 1 + static_cast<std::size_t>(decimals);
  const bool tie = digits[firstDropped] == '5' && digits.find_first_not_of('0', firstDropped + 1) == std::string::npos;
  const std::string truncated = digits.substr(0, decimals == 0 ? point : firstDropped);
  if (tie && result == truncated) {  // to_chars went to the even neighbour below
    std::size_t i = result.size();
    const std::size_t first = result[0] == '-' ? 1 : 0;
    while (i > first) {
      --i;
      if (result[i] == '.') continue;
      if (result[i] != '9') {
        ++result[i];
        return result;
      }
      result[i] = '0';
    }
    result.insert(first, "1");
  }
  return result;
}

TEST(FormatFixed, KnownCases) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {0.03125, 4, "0.0313"},  // exact tie: up (printf gives 0.0312)
      {-0.03125, 4, "-0.0313"},
      {0.00005, 4, "0.0001"},    // just above the tie in binary
      {-0.00004, 4, "-0.0000"},  // negative, rounds to zero
      {-0.0, 4, "-0.0000"},
      {9.99995, 4, "10.0000"},  // just above in binary; carries into a new digit
      {9.9999499, 4, "9.9999"},
      {-99.99996, 4, "-100.0000"},
      {14.2, 6, "14.200000"},
      {4294.967295, 6, "4294.967295"},
      {2.5, 0, "3"},
      {1e20, 4, "100000000000000000000.0000"},
      {123.456, 12, "123.456000000000"},
      {123.456, 17, "123.45600000000000307"},
  };
  for (const auto& c : cases) EXPECT_EQ(Fixed(c.value, c.decimals), c.text) << c.value << " %." << c.decimals << 'f';
  // Like glibc's printf: "inf", "-inf", "nan", "-nan" (Windows' C library
  // writes no sign on a NaN, so the texts are spelled out).
  const std::pair<double, const char*> specials[] = {{HUGE_VAL, "inf"},
                                                     {-HUGE_VAL, "-inf"},
                                                     {std::numeric_limits<double>::quiet_NaN(), "nan"},
                                                     {-std::numeric_limits<double>::quiet_NaN(), "-nan"}};
  for (const auto& [special, printed] : specials) EXPECT_EQ(Fixed(special, 4), printed);
}

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr long kProofValuesPerClass = 100000;  // instrumented builds are ~10x slower
#else
constexpr long kProofValuesPerClass = 1000000;
#endif

long ProofValuesPerClass() {
  if (const char* text = std::getenv("LOBESET_FORMAT_PROOF_COUNT")) return std::atol(text);
  return kProofValuesPerClass;
}

// Values that exercise every way the formatter can go wrong, per class.
double ProofValue(int valueClass, int decimals, std::mt19937_64& random) {
  const double unit = std::pow(10.0, -decimals);
  const double sign = (random() & 1) ? -1.0 : 1.0;
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  switch (valueClass) {
    case 0:  // any bit pattern: every exponent, subnormals, NaN, infinities
      return std::bit_cast<double>(random());
    case 1:  // S11 parts
      return sign * uniform(random) * 2.0;
    case 2:  // frequencies in MHz
      return static_cast<double>(static_cast<std::uint32_t>(random())) / 1e6;
    case 3: {  // exact ties: an odd multiple of 2^-(decimals+1)
      const std::uint64_t whole = random() >> (12 + decimals + 1 + (random() % 40));
      const double tie = std::ldexp(static_cast<double>(2 * whole + 1), -(decimals + 1));
      return sign * tie;
    }
    case 4: {  // the neighbours of ties
      const double tie = std::ldexp(static_cast<double>(2 * (random() >> 30) + 1), -(decimals + 1));
      const int steps = static_cast<int>(random() % 4) + 1;
      double value = tie;
      for (int i = 0; i < steps; ++i) value = std::nextafter(value, (random() & 1) ? HUGE_VAL : 0.0);
      return sign * value;
    }
    case 5: {  // around the points where rounding gains a digit: 10^p - unit/2
      const double boundary = std::pow(10.0, static_cast<double>(random() % 17)) - unit / 2;
      double value = boundary;
      const int steps = static_cast<int>(random() % 8);
      for (int i = 0; i < steps; ++i) value = std::nextafter(value, (random() & 1) ? HUGE_VAL : 0.0);
      return sign * value;
    }
    case 6:  // small values, half of them negative: rounding to (minus) zero
      return sign * uniform(random) * unit *
             ((random() & 1) ? 1.0 : std::ldexp(1.0, -static_cast<int>(random() % 1000)));
    case 7: {  // large: around 2^53 .. 2^70 and up to the largest double
      if (random() & 1) return sign * std::ldexp(1.0 + uniform(random), 50 + static_cast<int>(random() % 20));
      return sign * std::pow(10.0, 15 + uniform(random) * 293.25);
    }
    default:  // short decimals k / 10^n typed by a user, with binary noise
      return sign * static_cast<double>(random() % 100000000) / std::pow(10.0, static_cast<double>(random() % 9));
  }
}

TEST(FormatFixed, EquivalentToCorrectlyRoundedToChars) {
  const long perClass = ProofValuesPerClass();
  std::mt19937_64 random(1);
  long failures = 0;
  for (int valueClass = 0; valueClass <= 8; ++valueClass) {
    for (long i = 0; i < perClass; ++i) {
      // Mostly the four and six decimals written, sometimes any other.
      const int decimals = (i % 8 == 7) ? static_cast<int>(random() % 10) : ((i & 1) ? 4 : 6);
      const double value = ProofValue(valueClass, decimals, random);
      if (!std::isfinite(value)) continue;
      const std::string expected = Reference(value, decimals);
      const std::string actual = Fixed(value, decimals);
      if (actual != expected && ++failures <= 20) {
        ADD_FAILURE() << "class " << valueClass << " value " << std::hexfloat << value << " %." << decimals
                      << "f: expected " << expected << ", got " << actual;
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

// ---------------------------------------------------------- FormatFixedFourDecimals

std::string FourDecimals(double value) {
  char text[kFixedBufferSize];
  return std::string(text, FormatFixedFourDecimals(text, value));
}

TEST(FormatFixedFourDecimals, KnownCases) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.03125, "0.0313"},  // exact ties go away from zero
      {-0.03125, "-0.0313"},
      {12345.96875, "12345.9688"},
      {0.99995, "1.0000"},  // just above the tie in binary
      {0.00015, "0.0001"},  // just below it
      {0.00005, "0.0001"},  // the largest shift that can round up
      {0.00004999999999999999, "0.0000"},
      {-0.00004, "-0.0000"},  // negative, rounds to zero
      {-0.0, "-0.0000"},
      {0.0, "0.0000"},
      {0x1p-16, "0.0000"},      // the first shift past the word
      {-0x1p-1074, "-0.0000"},  // subnormal
      {0x1p-1022, "0.0000"},    // smallest normal
      {9.99995, "10.0000"},     // carries into a second integer digit
      {-99.99996, "-100.0000"},
      {0x1p32 - 0x1p-21, "4294967296.0000"},  // the largest value of the integer path
      {0x1p32, "4294967296.0000"},
      {-1e20, "-100000000000000000000.0000"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-HUGE_VAL, "-inf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FourDecimals(c.value), c.text) << std::hexfloat << c.value;
    EXPECT_EQ(FourDecimals(c.value), Fixed(c.value, 4)) << std::hexfloat << c.value;
  }
}

TEST(FormatFixedFourDecimals, SameTextAsFormatFixed) {
  const long perClass = ProofValuesPerClass();
  std::mt19937_64 random(4);
  long failures = 0;
  const auto check = [&](double value) {
    const std::string expected = Fixed(value, 4);
    const std::string actual = FourDecimals(value);
    if (actual != expected && ++failures <= 20) {
      ADD_FAILURE() << "value " << std::hexfloat << value << ": expected " << expected << ", got " << actual;
    }
  };
  for (int valueClass = 0; valueClass <= 8; ++valueClass) {
    for (long i = 0; i < perClass; ++i) check(ProofValue(valueClass, 4, random));
  }
  // Every exponent around the integer path's range, any mantissa and sign.
  for (long i = 0; i < perClass; ++i) {
    const std::uint64_t biased = 990 + random() % 80;
    const std::uint64_t mantissaAndSign = random() & 0x800FFFFFFFFFFFFFu;
    check(std::bit_cast<double>(mantissaAndSign | (biased << 52)));
  }
  EXPECT_EQ(failures, 0);
}

// ---------------------------------------------------------------- AppendShortest

std::string Shortest(double value) {
  char text[kShortestBufferSize];
  return std::string(text, AppendShortest(text, value));
}

TEST(AppendShortest, KnownCases) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {1e20, "1e+20"},
      {5e-324, "5e-324"},
      {0.0, "0"},
      {-0.0, "-0"},
      {14000000, "1.4e+07"},
      {7000001, "7000001"},
      {1200, "1200"},
      {0.001, "0.001"},
      {0.0001, "1e-04"},
      {0.00012, "0.00012"},
      {123456, "123456"},
      {1e5, "1e+05"},
      {0x1p53, "9007199254740992"},
      {-0x1p53 + 1, "-9007199254740991"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::nan(""), "nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shortest(c.value), c.text) << std::hexfloat << c.value;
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
  for (const ParseCase& c : cases) {
    EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
    // The prefix it reads is the whole number.
    EXPECT_EQ(ParseNumber(NumberPrefix(c.text)), c.value) << '"' << c.text << '"';
  }
  EXPECT_TRUE(std::signbit(ParseNumber("-0")));
  EXPECT_TRUE(std::signbit(ParseNumber("-1e-400")));
}

TEST(NumberPrefix, IsTheTextParseNumberReadsAndNothingElse) {
  const std::pair<const char*, const char*> cases[] = {
      {" \t1e999\n[Params]\nCconQZ11=77", "1e999"},
      {"12abc", "12"},
      {"abc", ""},
      {"", ""},
      {"-.5e", "-.5"},
      {"+3.5d2Z", "+3.5d2"},
      {"5.", "5."},
      {".", ""},
      {"1e+", "1"},
      {"- 5", ""},
  };
  for (const auto& [text, prefix] : cases) EXPECT_EQ(NumberPrefix(text), prefix) << '"' << text << '"';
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
