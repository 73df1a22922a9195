#pragma once
// ASCII letters folded to lower case: the only case folding the program
// does, for names users type (analyzers, cables, layouts) and for archive
// names as the listing orders them. Other bytes stay as they are, so UTF-8
// text is never folded halfway.

#include <cstddef>
#include <string_view>

namespace lobeset {

constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace lobeset
