#pragma once
// The pieces of INI reading below the lines: UTF-8 and UTF-16 as the
// settings library converts them, and values of the "@Type(...)" forms.

#include <string>
#include <string_view>
#include <vector>

#include "profile/ini_text.h"

namespace lobeset {

// UTF-8 bytes as UTF-16: each byte that is not part of a valid character
// becomes U+FFFD.
[[nodiscard]] std::u16string Utf16OfUtf8(std::string_view bytes);
// The same for a whole text, whose byte order mark at the start is dropped.
[[nodiscard]] std::u16string TextOfUtf8(std::string_view bytes);

// A value's text arrives in pieces between its escapes and quotes: a
// character may be split over two pieces, and one cut off at the end of
// the value is dropped. Only the value's first bytes may be a byte order
// mark, which is dropped.
class Utf8PieceDecoder {
 public:
  [[nodiscard]] std::u16string Decode(std::string_view piece);

 private:
  std::string m_pending;
  bool m_started = false;
};

// Blanks as the library trims them: ASCII's and those beyond it.
[[nodiscard]] bool IsUnicodeSpace(char16_t c);

// A value's unescaped text as the value it stands for: "@@x" is "@x",
// "@ByteArray(...)", "@String(...)" and "@Variant(...)" the value they
// hold, "@Invalid()", "@Rect(...)", "@Size(...)" and "@Point(...)" no text.
[[nodiscard]] IniValue TextValue(std::u16string text);

// A list's items; one starting with "@" (but not "@@") makes it a list of
// values, which has no text.
[[nodiscard]] IniValue ListValue(std::vector<std::u16string> items);

}  // namespace lobeset
