#include "double_chars_libc.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace lobeset::libc_double_chars {
namespace {

char* Printed(char* first, char* last, const char* format, double value, int precision) {
  const auto room = static_cast<std::size_t>(last - first);
  const int length = std::snprintf(first, room, format, precision, value);
  if (length < 0 || static_cast<std::size_t>(length) >= room) return last;
  return first + length;
}

// A positive value's decimal digits and exponent: value ~ 0.d1d2d3... x 10^(exponent + 1),
// i.e. d1.d2d3... x 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

bool ReadsBackAs(const Decimal& decimal, double value) {
  std::string text =
      decimal.digits.substr(0, 1) + "." + decimal.digits.substr(1) + "e" + std::to_string(decimal.exponent);
  return std::strtod(text.c_str(), nullptr) == value;
}

// The digits "%.*e" prints at `significant` digits.
Decimal RoundedDigits(double value, int significant) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", significant - 1, value);
  Decimal decimal;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p != '.') decimal.digits += *p;
  }
  decimal.exponent = std::atoi(p + 1);
  return decimal;
}

// The decimal one unit in the last place away (step +1 or -1); empty digits
// when that leaves the number of digits.
Decimal Neighbour(Decimal decimal, int step) {
  std::string& d = decimal.digits;
  std::size_t i = d.size();
  while (i > 0) {
    --i;
    if (step > 0 && d[i] != '9') {
      ++d[i];
      return decimal;
    }
    if (step < 0 && d[i] != '0') {
      --d[i];
      if (d[0] == '0') return {};
      return decimal;
    }
    d[i] = step > 0 ? '0' : '9';
  }
  return {};
}

// The fewest significant digits that read back as `value` (positive,
// finite); of several such decimals the nearest, as "%.*e" rounds. Where the
// doubles below a power of two lie closer together than those above, the
// nearest decimal of a length may miss while its neighbour reads back.
Decimal ShortestDigits(double value) {
  for (int significant = 1; significant < 17; ++significant) {
    Decimal nearest = RoundedDigits(value, significant);
    if (ReadsBackAs(nearest, value)) return nearest;
    for (const int step : {1, -1}) {
      Decimal other = Neighbour(nearest, step);
      if (!other.digits.empty() && ReadsBackAs(other, value)) return other;
    }
  }
  return RoundedDigits(value, 17);
}

std::string Scientific(const Decimal& decimal) {
  std::string text = decimal.digits.substr(0, 1);
  if (decimal.digits.size() > 1) text += "." + decimal.digits.substr(1);
  const int magnitude = std::abs(decimal.exponent);
  text += decimal.exponent < 0 ? "e-" : "e+";
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return text;
}

// `value` is the positive value of `decimal`.
std::string Fixed(const Decimal& decimal, double value) {
  const int count = static_cast<int>(decimal.digits.size());
  const int e = decimal.exponent;
  if (e < 0) return "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + decimal.digits;
  if (e >= count - 1) {
    // An integer: as many digits as the shortest ones padded with zeros,
    // but those of its exact value (2^60 is 1152921504606846976, not
    // 1152921504606847000), as std::to_chars writes it.
    char text[320];
    return std::string(text, Printed(text, text + sizeof text, "%.*f", value, 0));
  }
  return decimal.digits.substr(0, static_cast<std::size_t>(e + 1)) + "." +
         decimal.digits.substr(static_cast<std::size_t>(e + 1));
}

}  // namespace

char* DoubleToFixedChars(char* first, char* last, double value, int precision) {
  return Printed(first, last, "%.*f", value, precision);
}

char* DoubleToScientificChars(char* first, char* last, double value, int precision) {
  return Printed(first, last, "%.*e", value, precision);
}

char* DoubleToShortestChars(char* first, char* last, double value) {
  std::string text = std::signbit(value) ? "-" : "";
  if (value == 0) {
    text += '0';
  } else {
    // Of the fixed and the scientific layout of the shortest digits, the
    // shorter; fixed when they are as long.
    const Decimal decimal = ShortestDigits(std::fabs(value));
    const std::string fixed = Fixed(decimal, std::fabs(value));
    const std::string scientific = Scientific(decimal);
    text += fixed.size() <= scientific.size() ? fixed : scientific;
  }
  if (text.size() > static_cast<std::size_t>(last - first)) return last;
  std::memcpy(first, text.data(), text.size());
  return first + text.size();
}

std::errc ParseDoubleChars(const char* first, const char* last, double& value) {
  const std::string text(first, last);
  const double parsed = std::strtod(text.c_str(), nullptr);
  // strtod gives infinity for too large and zero for too small; from_chars
  // calls both out of range. Zero digits are zero, not out of range.
  const bool allZero = text.find_first_of("123456789") >= text.find('e');
  if (std::isinf(parsed) || (parsed == 0 && !allZero)) return std::errc::result_out_of_range;
  value = parsed;
  return std::errc{};
}

}  // namespace lobeset::libc_double_chars
