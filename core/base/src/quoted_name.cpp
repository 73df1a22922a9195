#include "base/quoted_name.h"

#include <cstdint>

#include "base/utf8.h"

namespace lobeset {
namespace {

// The length of the printable UTF-8 character at the start of `text`, or 0
// when it starts with a control character or with bytes that are not UTF-8
// (a stray continuation byte, an overlong form, a surrogate, a code point
// beyond U+10FFFF, a truncated sequence).
std::size_t PrintableCharacterLength(std::string_view text) {
  const std::size_t length = Utf8CharacterLength(text);
  if (length == 0) return 0;
  const auto lead = static_cast<std::uint8_t>(text[0]);
  if (lead < 0x20 || lead == 0x7F) return 0;
  // U+0080 to U+009F are the C1 controls.
  if (lead == 0xC2 && static_cast<std::uint8_t>(text[1]) < 0xA0) return 0;
  return length;
}

bool NeedsQuoting(std::string_view name) {
  while (!name.empty()) {
    const std::size_t length = PrintableCharacterLength(name);
    if (length == 0) return true;
    name.remove_prefix(length);
  }
  return false;
}

void AppendEscaped(std::string& out, std::uint8_t byte) {
  switch (byte) {
    case '\a':
      out += "\\a";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\v':
      out += "\\v";
      return;
    default:
      out += '\\';
      out += static_cast<char>('0' + (byte >> 6));
      out += static_cast<char>('0' + ((byte >> 3) & 7));
      out += static_cast<char>('0' + (byte & 7));
  }
}

}  // namespace

std::string QuoteIfUnprintable(std::string_view name) {
  if (!NeedsQuoting(name)) return std::string(name);
  // Printable runs go in '...', unprintable ones in $'...': the quote of
  // one run is closed where the next opens ("'a'$'\n''b'").
  std::string out = "'";
  bool escaping = false;
  while (!name.empty()) {
    const std::size_t length = PrintableCharacterLength(name);
    if (length == 0) {
      if (!escaping) out += "'$'";
      escaping = true;
      AppendEscaped(out, static_cast<std::uint8_t>(name.front()));
      name.remove_prefix(1);
      continue;
    }
    if (escaping) out += "''";
    escaping = false;
    if (name.front() == '\'') {
      out += "'\\''";
    } else {
      out.append(name.substr(0, length));
    }
    name.remove_prefix(length);
  }
  return out + "'";
}

}  // namespace lobeset
