#pragma once
// The standard library's conversions between doubles and text that the number
// text needs, in a form every toolchain of the project has. Where the library
// offers floating-point std::to_chars and std::from_chars they are used;
// elsewhere (emscripten's libc++) the C library does the same job. Both are
// exact: the digits are those of the double's binary value, correctly
// rounded, and text is read back to the nearest double.

#include <cstdint>
#include <cstring>
#include <system_error>
#include <type_traits>

namespace lobeset {

// Like std::to_chars(first, last, value, chars_format::fixed, precision):
// returns the end of the text, or `last` when the buffer is too small.
char* DoubleToFixedChars(char* first, char* last, double value, int precision);

// The same in chars_format::scientific ("d.ddde+XX", at least two exponent digits).
char* DoubleToScientificChars(char* first, char* last, double value, int precision);

// Like std::to_chars(first, last, value): the shortest text that reads back
// as exactly `value` (finite values only).
char* DoubleToShortestChars(char* first, char* last, double value);

// Reads [first, last), which must be digits, an optional "." and digits, and
// an optional "e" with an optional "-" and digits (at least one digit before
// the "e"). A value beyond the range of a double gives result_out_of_range
// and leaves `value` unchanged; otherwise no error.
std::errc ParseDoubleChars(const char* first, const char* last, double& value);

// std::bit_cast for trivially copyable types of equal size.
template <typename To, typename From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

}  // namespace lobeset
