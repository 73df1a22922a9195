#pragma once
// The double <-> text conversions of double_chars.h done with the C library
// (printf and strtod), for toolchains whose standard library has no
// floating-point std::to_chars (emscripten's libc++). Always compiled, so
// that the native tests hold them to std::to_chars' results.
//
// Only for programs that stay in the "C" locale: printf and strtod follow
// the locale's decimal point.

#include <system_error>

namespace lobeset::libc_double_chars {

char* DoubleToFixedChars(char* first, char* last, double value, int precision);
char* DoubleToScientificChars(char* first, char* last, double value, int precision);
// The text std::to_chars(first, last, value) writes, character for
// character (finite values only).
char* DoubleToShortestChars(char* first, char* last, double value);
std::errc ParseDoubleChars(const char* first, const char* last, double& value);

}  // namespace lobeset::libc_double_chars
