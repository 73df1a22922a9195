#include "double_chars.h"

#include <charconv>

#include "double_chars_libc.h"

namespace lobeset {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

char* DoubleToFixedChars(char* first, char* last, double value, int precision) {
  return std::to_chars(first, last, value, std::chars_format::fixed, precision).ptr;
}

char* DoubleToScientificChars(char* first, char* last, double value, int precision) {
  return std::to_chars(first, last, value, std::chars_format::scientific, precision).ptr;
}

char* DoubleToShortestChars(char* first, char* last, double value) { return std::to_chars(first, last, value).ptr; }

std::errc ParseDoubleChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value, std::chars_format::general).ec;
}

#else

char* DoubleToFixedChars(char* first, char* last, double value, int precision) {
  return libc_double_chars::DoubleToFixedChars(first, last, value, precision);
}

char* DoubleToScientificChars(char* first, char* last, double value, int precision) {
  return libc_double_chars::DoubleToScientificChars(first, last, value, precision);
}

char* DoubleToShortestChars(char* first, char* last, double value) {
  return libc_double_chars::DoubleToShortestChars(first, last, value);
}

std::errc ParseDoubleChars(const char* first, const char* last, double& value) {
  return libc_double_chars::ParseDoubleChars(first, last, value);
}

#endif

}  // namespace lobeset
