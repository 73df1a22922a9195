#include "preview/display_number.h"

#include <algorithm>
#include <bit>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "base/portable_math.h"

namespace lobeset::texts {
namespace {

// A finite value's exact decimal expansion: its digits without leading
// zeros ("" for zero) and the power of ten of the first one.
struct ExactDecimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;  // value = 0.d1d2d3... * 10^(exponent + 1)
};

// The number of binary digits after the point that `value` needs: its
// decimal expansion has as many after the point, the last of them a 5.
int FractionBits(double value) {
  if (value == 0) return 0;
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));  // value = mantissa * 2^(exponent - 53)
  return std::max(0, 53 - exponent - std::countr_zero(mantissa));
}

// printf's text with the C convention's point, whatever decimal point the
// user's locale (which the desktop's toolkit switches the C library to)
// gives printf; no other character of "%f" or "%g" depends on the locale.
// The caller keeps the text within the buffer: below 10^300, at most a
// thousand digits asked for.
std::string Printed(const char* format, int precision, double value) {
  char buffer[1400];
  const int length = std::snprintf(buffer, sizeof buffer, format, precision, value);
  std::string text(buffer, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof buffer) - 1)));
  const std::string_view point = std::localeconv()->decimal_point;
  if (point != "." && !point.empty()) {
    if (const std::size_t at = text.find(point); at != std::string::npos) text.replace(at, point.size(), ".");
  }
  return text;
}

ExactDecimal Expand(double value) {
  ExactDecimal exact;
  exact.negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  // Up to 309 integer digits and 1074 decimals, plus the point. As many
  // decimals as the value has leave printf nothing to round, so every C
  // library (emscripten's too, which has no floating-point to_chars) gives
  // the same digits.
  const std::string printed = Printed("%.*f", FractionBits(magnitude), magnitude);
  const std::string_view text(printed);
  const std::size_t point = text.find('.');
  const std::size_t integerDigits = point == std::string_view::npos ? text.size() : point;
  std::string all(text.substr(0, integerDigits));
  if (point != std::string_view::npos) all += text.substr(point + 1);
  const std::size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) {
    exact.negative = false;  // zero is shown unsigned, even -0
    return exact;
  }
  exact.digits = all.substr(first);
  exact.exponent = static_cast<int>(integerDigits) - 1 - static_cast<int>(first);
  while (!exact.digits.empty() && exact.digits.back() == '0') exact.digits.pop_back();
  return exact;
}

// Keeps `count` leading digits, rounding halfway and above away from zero;
// a carry out of the first digit raises the exponent. count may be 0 or
// less: then only a carry can leave a digit.
void RoundTo(ExactDecimal& exact, int count) {
  if (count >= static_cast<int>(exact.digits.size())) return;
  const bool up = count >= 0 && exact.digits[static_cast<std::size_t>(count)] >= '5';
  exact.digits.resize(static_cast<std::size_t>(std::max(count, 0)));
  if (up) {
    int i = count - 1;
    while (i >= 0 && exact.digits[static_cast<std::size_t>(i)] == '9')
      exact.digits[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
      ++exact.digits[static_cast<std::size_t>(i)];
    } else {
      exact.digits.insert(exact.digits.begin(), '1');
      ++exact.exponent;
    }
  }
  while (!exact.digits.empty() && exact.digits.back() == '0') exact.digits.pop_back();
  // A negative value that rounds to zero keeps its sign ("-0.00").
  if (exact.digits.empty()) exact.exponent = 0;
}

// The digit at power of ten `power`.
char DigitAt(const ExactDecimal& exact, int power) {
  const int index = exact.exponent - power;
  if (index < 0 || index >= static_cast<int>(exact.digits.size())) return '0';
  return exact.digits[static_cast<std::size_t>(index)];
}

// The expansion from power max(exponent, 0) down to power -decimals.
std::string Positional(const ExactDecimal& exact, int decimals) {
  std::string text = exact.negative ? "-" : "";
  for (int power = std::max(exact.exponent, 0); power >= -decimals; --power) {
    if (power == -1) text += '.';
    text += DigitAt(exact, power);
  }
  return text;
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "nan";
  return value > 0 ? "inf" : "-inf";
}

}  // namespace

// printf rounds correctly but takes the even neighbour of a value exactly
// halfway; only those go the slow way, through the exact expansion, which
// is then short.
std::string FixedText(double value, int decimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (value == 0) value = 0.0;  // -0 is shown unsigned
  // Halfway at `decimals` exactly when the expansion has one decimal more.
  if (FractionBits(value) != decimals + 1 && std::fabs(value) < 1e300 && decimals <= 1000)
    return Printed("%.*f", decimals, value);
  ExactDecimal exact = Expand(value);
  RoundTo(exact, exact.exponent + 1 + decimals);
  return Positional(exact, decimals);
}

std::string SignificantText(double value, int significant) {
  if (!std::isfinite(value)) return NonFinite(value);
  significant = std::max(significant, 1);
  if (value == 0) return "0";
  // Halfway at `significant` digits only when the expansion has one digit
  // more. With decimals it ends in a 5, so its digits run from the power of
  // ten of the first (here maybe one off) to that of the last decimal; an
  // integer's trailing zeros do not count, so integers go the slow way.
  const int fractionBits = FractionBits(value);
  const int firstPower = static_cast<int>(std::floor(portable::Log10(std::fabs(value))));
  if (fractionBits > 0 && std::abs(firstPower + fractionBits - significant) > 1 && significant <= 1000) {
    return Printed("%.*g", significant, value);
  }
  ExactDecimal exact = Expand(value);
  RoundTo(exact, significant);
  const int shown = std::max(static_cast<int>(exact.digits.size()), 1);
  if (exact.exponent < -4 || exact.exponent >= significant) {
    std::string text = exact.negative ? "-" : "";
    text += exact.digits.empty() ? '0' : exact.digits[0];
    if (shown > 1) text += '.' + exact.digits.substr(1);
    const int power = std::abs(exact.exponent);
    text += exact.exponent < 0 ? "e-" : "e+";
    if (power < 10) text += '0';
    return text + std::to_string(power);
  }
  return Positional(exact, std::max(shown - 1 - exact.exponent, 0));
}

}  // namespace lobeset::texts
