#include "base/quoted_name.h"

#include <cstdint>

namespace lobeset {
namespace {

// The length of the printable UTF-8 character at the start of `text`, or 0
// when it starts with a control character or with bytes that are not UTF-8
// (a stray continuation byte, an overlong form, a surrogate, a code point
// beyond U+10FFFF, a truncated sequence).
std::size_t PrintableCharacterLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x20 || lead == 0x7F) return 0;
  if (lead < 0x80) return 1;
  std::size_t length;
  std::uint8_t low = 0x80;  // the range of the first continuation byte
  std::uint8_t high = 0xBF;
  if (lead == 0xC2) {
    length = 2;
    low = 0xA0;  // U+0080 to U+009F are the C1 controls
  } else if (lead > 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead == 0xE0) {
    length = 3;
    low = 0xA0;
  } else if (lead == 0xED) {
    length = 3;
    high = 0x9F;
  } else if (lead >= 0xE1 && lead <= 0xEF) {
    length = 3;
  } else if (lead == 0xF0) {
    length = 4;
    low = 0x90;
  } else if (lead == 0xF4) {
    length = 4;
    high = 0x8F;
  } else if (lead > 0xF0 && lead < 0xF4) {
    length = 4;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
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
