#pragma once
// Numbers as text, in the "C" convention whatever the user's locale.

#include <string>
#include <string_view>

namespace lobeset {

// Like printf "%g" (six significant digits) with an exponent of at least
// three digits, except that an exact tie at the seventh significant digit
// rounds away from zero: 50 -> "50", 12.3456789 -> "12.3457",
// 1e6 -> "1e+006", 123456.5 -> "123457", 0.00001 -> "1e-005".
std::string FormatGeneral(double value);

// Like atof in the "C" locale: leading white space, then the longest prefix
// [sign] digits [. digits] [(e|E|d|D) [sign] digits]; 0.0 when there is none.
// "inf", "nan" and hexadecimal forms are not numbers.
double ParseNumber(std::string_view text);

// The part of `text` that ParseNumber reads, without the white space before
// it ("1e999" of " 1e999x"); empty when it reads no number.
std::string_view NumberPrefix(std::string_view text);

// Appends value formatted like printf "%.<decimals>f", correctly rounded from
// the exact binary value with exact ties away from zero; negative values
// that round to zero keep their "-". NaN and infinities as "nan"/"inf" with
// sign. Returns the end of the text written; `out` must hold at least
// kFixedBufferSize characters.
inline constexpr int kFixedBufferSize = 352;
char* FormatFixed(char* out, double value, int decimals);

// FormatFixed(out, value, 4), the same text, in a fraction of the time for
// the magnitudes a reflection coefficient takes (below 2^32; anything else,
// NaN and infinities included, goes to FormatFixed).
char* FormatFixedFourDecimals(char* out, double value);

// Appends the shortest text that reads back as exactly `value` ("0.1",
// "-2.5", "1e+20", "5e-324"); NaN and infinities as "nan", "inf", "-inf".
// Returns the end of the text; `out` must hold kShortestBufferSize characters.
inline constexpr int kShortestBufferSize = 32;
char* AppendShortest(char* out, double value);

}  // namespace lobeset
