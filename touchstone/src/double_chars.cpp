#include "double_chars.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace lobeset {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

char* DoubleToFixedChars(char* first, char* last, double value, int precision) {
  return std::to_chars(first, last, value, std::chars_format::fixed, precision).ptr;
}

char* DoubleToScientificChars(char* first, char* last, double value, int precision) {
  return std::to_chars(first, last, value, std::chars_format::scientific, precision).ptr;
}

char* DoubleToShortestChars(char* first, char* last, double value) {
  return std::to_chars(first, last, value).ptr;
}

std::errc ParseDoubleChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value, std::chars_format::general).ec;
}

#else

// The C library's printf and strtod follow the locale's decimal point; this
// branch serves toolchains whose programs never leave the "C" locale (the
// WebAssembly module calls no setlocale), where it is always ".".
namespace {
char* Printed(char* first, char* last, const char* format, double value, int precision) {
  const auto room = static_cast<std::size_t>(last - first);
  const int length = std::snprintf(first, room, format, precision, value);
  if (length < 0 || static_cast<std::size_t>(length) >= room) return last;
  return first + length;
}
}  // namespace

char* DoubleToFixedChars(char* first, char* last, double value, int precision) {
  return Printed(first, last, "%.*f", value, precision);
}

char* DoubleToScientificChars(char* first, char* last, double value, int precision) {
  return Printed(first, last, "%.*e", value, precision);
}

// The fewest significant digits that read back exactly, in printf's "%g"
// form (which may choose fixed or exponent form differently from to_chars).
char* DoubleToShortestChars(char* first, char* last, double value) {
  char* end = last;
  for (int precision = 1; precision <= 17; ++precision) {
    end = Printed(first, last, "%.*g", value, precision);
    if (end != last && std::strtod(std::string(first, end).c_str(), nullptr) == value) break;
  }
  return end;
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

#endif

}  // namespace lobeset
