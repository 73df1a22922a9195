#include "touchstone/number_text.h"

#include "digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "double_chars.h"

namespace lobeset {

namespace {

// Digits printed beyond the last kept one when a rounding decision needs the
// exact value. A double carries less than 17 significant digits of relative
// precision, so a value that is not an exact tie differs from the tie within
// 30 further digits; those digits then show the value is above or below it.
constexpr int kGuardDigits = 31;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Adds one unit in the last place of the digit string [first, last), skipping
// a '.'. Returns true when the carry runs off the front (all nines).
bool IncrementDigits(char* first, char* last) {
  for (char* p = last; p != first;) {
    --p;
    if (*p == '.') continue;
    if (*p != '9') {
      ++*p;
      return false;
    }
    *p = '0';
  }
  return true;
}

char* WriteNonFinite(char* out, double value) {
  const char* text = std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : (value < 0 ? "-inf" : "inf");
  const std::size_t length = std::strlen(text);
  std::memcpy(out, text, length);
  return out + length;
}

using digits::WriteDigits;

int DigitCount(std::uint64_t value) {
  int count = 1;
  for (std::uint64_t limit = 10; value >= limit && count < 20; limit *= 10) ++count;
  return count;
}

// Writes the digits of `value`, at least `minDigits` of them (zero-padded).
char* WriteUnsigned(char* out, std::uint64_t value, int minDigits) {
  const int count = std::max(DigitCount(value), minDigits);
  WriteDigits(out, value, count);
  return out + count;
}

constexpr std::uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
constexpr int kFastDecimalsLimit = 9;

// Fixed notation through the standard library, with exact ties rounded away
// from zero. Used for what the fast path leaves out: very large magnitudes
// (integers, so no rounding happens) and more than nine decimals.
char* FormatFixedSlow(char* out, double value, int decimals) {
  // Room for 309 integer digits, the point and the decimals plus guard digits.
  char text[320 + 17 + kGuardDigits + 8];
  char* const end = DoubleToFixedChars(text, text + sizeof text, value, decimals + kGuardDigits);
  // the buffer holds the longest possible result
  char* const pointAt = static_cast<char*>(std::memchr(text, '.', static_cast<std::size_t>(end - text)));
  char* cut = pointAt + 1 + decimals;  // first digit dropped
  const bool roundUp = *cut >= '5';
  char* digitsBegin = text + (text[0] == '-' ? 1 : 0);
  if (decimals == 0) cut = pointAt;  // "%.0f" prints no point
  char* p = out;
  if (digitsBegin != text) *p++ = '-';
  if (roundUp && IncrementDigits(digitsBegin, cut)) *p++ = '1';
  const std::size_t length = static_cast<std::size_t>(cut - digitsBegin);
  std::memcpy(p, digitsBegin, length);
  return p + length;
}

// For a number in from_chars form with a nonzero digit: the power of ten
// just above its first nonzero digit (1 for "5", 0 for "0.5", 401 for
// "1e400"), saturated far beyond the range of a double.
long DecimalOrder(std::string_view number) {
  long order = 0;
  bool seenPoint = false;
  bool seenNonzero = false;
  std::size_t i = 0;
  for (; i < number.size() && number[i] != 'e'; ++i) {
    const char c = number[i];
    if (c == '.') {
      seenPoint = true;
    } else if (!seenNonzero) {
      if (c != '0') {
        seenNonzero = true;
        if (!seenPoint) order = 1;
      } else if (seenPoint) {
        --order;
      }
    } else if (!seenPoint) {
      ++order;
    }
  }
  if (i < number.size() && number[i] == 'e') {
    const bool negative = i + 1 < number.size() && number[i + 1] == '-';
    long exponent = 0;
    for (std::size_t k = i + (negative ? 2 : 1); k < number.size() && exponent < 100000; ++k) {
      exponent = exponent * 10 + (number[k] - '0');
    }
    order += negative ? -exponent : exponent;
  }
  return order;
}

}  // namespace

namespace {

// The fixed-notation digits of a finite value below 2^64 in magnitude, with
// the number of decimals known at compile time so the digit loops unroll.
template <int kDecimals>
char* FormatFixedFast(char* out, std::uint64_t bits) {
  static_assert(kDecimals >= 0 && kDecimals <= kFastDecimalsLimit);
  constexpr std::uint64_t kScale = kPowersOfTen[kDecimals];

  // value = mantissa * 2^exponent exactly, mantissa below 2^53.
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = -1074;  // subnormal or zero
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }

  std::uint64_t integerPart;
  std::uint32_t fraction = 0;  // in units of 10^-kDecimals, already rounded
  if (exponent >= 0) {
    integerPart = mantissa << exponent;
  } else {
    const int shift = -exponent;
    std::uint64_t fractionBits = mantissa;
    integerPart = 0;
    if (shift < 64) {
      integerPart = mantissa >> shift;
      fractionBits = mantissa & ((std::uint64_t{1} << shift) - 1);
    }
    // Below 2^-75 a value is far from half a unit even at nine decimals.
    if (shift < 128) {
      // fractionBits * 10^kDecimals / 2^shift, rounded half away from zero:
      // adding half of the divisor before the shift turns exact ties upwards.
      __extension__ typedef unsigned __int128 u128;
      const u128 scaled = static_cast<u128>(fractionBits) * kScale;
      fraction = static_cast<std::uint32_t>((scaled + (static_cast<u128>(1) << (shift - 1))) >> shift);
    }
    if (fraction == kScale) {  // 9.99995 -> 10.0000
      fraction = 0;
      ++integerPart;
    }
  }

  char* p = out;
  if (negative) *p++ = '-';
  if (integerPart < 10) {  // the usual case: S11 parts, low frequencies
    *p++ = static_cast<char>('0' + integerPart);
  } else {
    p = WriteUnsigned(p, integerPart, 1);
  }
  if constexpr (kDecimals > 0) {
    *p++ = '.';
    WriteDigits(p, fraction, kDecimals);
    p += kDecimals;
  }
  return p;
}

}  // namespace

char* FormatFixed(char* out, double value, int decimals) {
  if (!std::isfinite(value)) return WriteNonFinite(out, value);
  if (decimals < 0) decimals = 0;
  // Beyond 2^64 a double is an integer: nothing to round there.
  const std::uint64_t bits = BitCast<std::uint64_t>(value);
  if (static_cast<int>((bits >> 52) & 0x7FF) > 1075 + 11) return FormatFixedSlow(out, value, decimals);
  switch (decimals) {
    case 0:
      return FormatFixedFast<0>(out, bits);
    case 1:
      return FormatFixedFast<1>(out, bits);
    case 2:
      return FormatFixedFast<2>(out, bits);
    case 3:
      return FormatFixedFast<3>(out, bits);
    case 4:
      return FormatFixedFast<4>(out, bits);
    case 5:
      return FormatFixedFast<5>(out, bits);
    case 6:
      return FormatFixedFast<6>(out, bits);
    case 7:
      return FormatFixedFast<7>(out, bits);
    case 8:
      return FormatFixedFast<8>(out, bits);
    case 9:
      return FormatFixedFast<9>(out, bits);
    default:
      return FormatFixedSlow(out, value, decimals);
  }
}

namespace {

// The text of `units` ten-thousandths, at least 10 whole ones: out of line,
// so that the usual single integer digit costs no saved registers.
[[gnu::noinline]] char* WriteTenThousandths(char* out, std::uint64_t units) {
  const std::uint64_t whole = units / 10000;
  char* p = WriteUnsigned(out, whole, 1);
  *p++ = '.';
  WriteDigits(p, units - whole * 10000, 4);
  return p + 4;
}

}  // namespace

char* FormatFixedFourDecimals(char* out, double value) {
  // value = mantissa * 2^(biased - 1075) exactly, so value * 10^4 =
  // mantissa * 625 * 2^(biased - 1071): the product stays below 2^63 and
  // the exact rounding of value * 10^4 is one shift of it.
  const std::uint64_t bits = BitCast<std::uint64_t>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  // Zero, subnormals, 2^32 and above, NaN and infinities: the general path.
  constexpr unsigned kBiasedTwoToThe32 = 1023 + 32;
  if (static_cast<unsigned>(biased - 1) >= kBiasedTwoToThe32 - 1) return FormatFixed(out, value, 4);
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const std::uint64_t scaled = mantissa * 625;  // below 2^53 * 2^10
  const int shift = 1071 - biased;              // at least 17 below 2^32
  // Adding half of 2^shift before the shift rounds exact ties away from
  // zero. From a shift of 64 on, scaled is below half of 2^shift: zero.
  const std::uint64_t units = shift < 64 ? (scaled + (std::uint64_t{1} << (shift - 1))) >> shift : 0;
  char* p = out;
  if ((bits >> 63) != 0) *p++ = '-';  // also when the value rounds to zero, as printf does
  if (units >= 10 * 10000) return WriteTenThousandths(p, units);
  const std::uint32_t whole = static_cast<std::uint32_t>(units) / 10000;
  const std::uint32_t fraction = static_cast<std::uint32_t>(units) - whole * 10000;
  p[0] = static_cast<char>('0' + whole);
  p[1] = '.';
  std::memcpy(p + 2, digits::kDigitPairs + 2 * (fraction / 100), 2);
  std::memcpy(p + 4, digits::kDigitPairs + 2 * (fraction % 100), 2);
  return p + 6;
}

std::string FormatGeneral(double value) {
  constexpr int kSignificant = 6;
  if (!std::isfinite(value)) {
    char text[8];
    return std::string(text, WriteNonFinite(text, value));
  }
  const bool negative = std::signbit(value);
  std::string result = negative ? "-" : "";
  if (value == 0) return result + "0";

  // d.ddd...e+XX with enough digits to settle the rounding exactly.
  char text[64];
  char* const end = DoubleToScientificChars(text, text + sizeof text, std::fabs(value), kSignificant + kGuardDigits);
  char digits[kSignificant];
  digits[0] = text[0];
  std::memcpy(digits + 1, text + 2, kSignificant - 1);
  const char* exponentText = static_cast<const char*>(std::memchr(text, 'e', static_cast<std::size_t>(end - text)));
  int exponent = 0;
  std::from_chars(exponentText + (exponentText[1] == '+' ? 2 : 1), end, exponent);
  if (text[1 + kSignificant] >= '5' && IncrementDigits(digits, digits + kSignificant)) {
    digits[0] = '1';  // 999999.5 -> 1e+006
    ++exponent;
  }

  int kept = kSignificant;
  while (kept > 1 && digits[kept - 1] == '0') --kept;  // trailing zeros of the fraction go
  if (exponent >= -4 && exponent < kSignificant) {
    if (exponent < 0) {
      result += "0.";
      result.append(static_cast<std::size_t>(-exponent - 1), '0');
      result.append(digits, static_cast<std::size_t>(kept));
    } else {
      const int integerDigits = exponent + 1;
      result.append(digits, static_cast<std::size_t>(integerDigits));
      if (kept > integerDigits) {
        result += '.';
        result.append(digits + integerDigits, static_cast<std::size_t>(kept - integerDigits));
      }
    }
    return result;
  }
  result += digits[0];
  if (kept > 1) {
    result += '.';
    result.append(digits + 1, static_cast<std::size_t>(kept - 1));
  }
  result += exponent < 0 ? "e-" : "e+";
  char exponentDigits[8];
  result.append(exponentDigits, WriteUnsigned(exponentDigits, static_cast<std::uint64_t>(std::abs(exponent)), 3));
  return result;
}

namespace {

// Where the number a text starts with lies, as atof reads it in the "C"
// locale: [sign] digits [. digits] [(e|E|d|D) [sign] digits] after leading
// white space. No mantissa digits: no number.
struct NumberSpan {
  std::size_t begin = 0;  // the sign or the first mantissa character
  bool negative = false;
  std::size_t mantissaBegin = 0, mantissaEnd = 0;  // digits with an optional '.'
  bool exponentNegative = false;
  std::size_t exponentBegin = 0, exponentEnd = 0;  // the exponent's digits; empty without one
  std::size_t end = 0;                             // after the last character read

  bool IsNumber() const { return mantissaEnd > mantissaBegin; }
};

NumberSpan ScanNumber(std::string_view text) {
  NumberSpan span;
  std::size_t i = 0;
  const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  span.begin = i;
  if (at(i) == '+' || at(i) == '-') span.negative = text[i++] == '-';

  span.mantissaBegin = i;
  while (IsDigit(at(i))) ++i;
  const std::size_t integerDigits = i - span.mantissaBegin;
  std::size_t fractionDigits = 0;
  if (at(i) == '.') {
    const std::size_t fractionBegin = i + 1;
    std::size_t k = fractionBegin;
    while (IsDigit(at(k))) ++k;
    fractionDigits = k - fractionBegin;
    if (integerDigits + fractionDigits > 0) i = k;
  }
  if (integerDigits + fractionDigits == 0) {
    span.mantissaEnd = span.end = span.mantissaBegin;
    return span;
  }
  span.mantissaEnd = span.end = i;

  const char letter = at(i);
  if (letter == 'e' || letter == 'E' || letter == 'd' || letter == 'D') {
    std::size_t k = i + 1;
    if (at(k) == '+' || at(k) == '-') span.exponentNegative = text[k++] == '-';
    const std::size_t exponentBegin = k;
    while (IsDigit(at(k))) ++k;
    if (k > exponentBegin) {
      span.exponentBegin = exponentBegin;
      span.exponentEnd = span.end = k;
    }
  }
  return span;
}

}  // namespace

double ParseNumber(std::string_view text) {
  const NumberSpan span = ScanNumber(text);
  if (!span.IsNumber()) return 0.0;
  // The recognised prefix in the form from_chars reads: digits, optional
  // '.', digits, optional "e" exponent.
  std::string number(text.substr(span.mantissaBegin, span.mantissaEnd - span.mantissaBegin));
  if (span.exponentEnd > span.exponentBegin) {
    number += span.exponentNegative ? "e-" : "e";
    number.append(text.substr(span.exponentBegin, span.exponentEnd - span.exponentBegin));
  }

  double magnitude = 0.0;
  if (ParseDoubleChars(number.data(), number.data() + number.size(), magnitude) == std::errc::result_out_of_range) {
    // Too large becomes infinity and too small zero, as strtod does. The
    // place of the first nonzero digit plus the exponent tells which.
    magnitude = DecimalOrder(number) > 0 ? HUGE_VAL : 0.0;
  }
  return span.negative ? -magnitude : magnitude;
}

std::string_view NumberPrefix(std::string_view text) {
  const NumberSpan span = ScanNumber(text);
  if (!span.IsNumber()) return {};
  return text.substr(span.begin, span.end - span.begin);
}

char* AppendShortest(char* out, double value) {
  // Locale-independent, and the shortest text that reads back exactly.
  if (std::isnan(value)) {
    std::memcpy(out, "nan", 3);
    return out + 3;
  }
  return DoubleToShortestChars(out, out + kShortestBufferSize, value);
}

}  // namespace lobeset
