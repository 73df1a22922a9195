#include "ini_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "base/utf8.h"
#include "touchstone/number_text.h"

namespace lobeset {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

std::u16string Ascii(std::string_view text) { return {text.begin(), text.end()}; }

bool StartsWith(std::u16string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == Ascii(prefix);
}

// The library's own serialisation of a value, big-endian: a 32-bit type
// number, a null flag in the newer layout, then the value. Reading past the
// end gives zeros, as the library's stream does.
class ValueStream {
 public:
  explicit ValueStream(std::string bytes) : m_bytes(std::move(bytes)) {}

  std::uint64_t Unsigned(std::size_t size) {
    std::uint64_t value = 0;
    if (m_at + size > m_bytes.size()) {
      m_at = m_bytes.size();
      return 0;
    }
    for (std::size_t i = 0; i < size; ++i) value = value << 8 | static_cast<unsigned char>(m_bytes[m_at++]);
    return value;
  }

  std::optional<std::string> Block() {
    const auto length = static_cast<std::uint32_t>(Unsigned(4));
    if (length == 0xFFFFFFFF || length > m_bytes.size() - m_at) return std::string();
    std::string block = m_bytes.substr(m_at, length);
    m_at += length;
    return block;
  }

 private:
  std::string m_bytes;
  std::size_t m_at = 0;
};

// The value whose bits `bits` holds (std::bit_cast, which the browser
// edition's library lacks).
template <typename To, typename From>
To BitsAs(From bits) {
  static_assert(sizeof(To) == sizeof(From));
  To value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// A double as the library prints it: the shortest digits that read back
// the same, in whichever of the decimal and exponent forms is shorter (the
// decimal one on a tie), the exponent with at least two digits; no "-0".
std::string ShortestText(double value) {
  if (value == 0) return "0";
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // The shortest digits through the core's one number printer (the browser
  // edition's library has no to_chars for doubles), then laid out here.
  char buffer[kShortestBufferSize];
  const std::string shortest(buffer, AppendShortest(buffer, value));
  const bool negative = shortest[0] == '-';
  const std::size_t e = std::min(shortest.find_first_of("eE"), shortest.size());
  const std::string mantissa = shortest.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
  const std::size_t pointAt = std::min(mantissa.find('.'), mantissa.size());
  std::string digits = mantissa.substr(0, pointAt) + (pointAt < mantissa.size() ? mantissa.substr(pointAt + 1) : "");
  const std::size_t leadingZeros = std::min(digits.find_first_not_of('0'), digits.size());
  digits.erase(0, leadingZeros);
  digits.erase(std::min(digits.find_last_not_of('0') + 1, digits.size()));
  const int exponent = static_cast<int>(pointAt) - 1 - static_cast<int>(leadingZeros) +
                       (e < shortest.size() ? std::stoi(shortest.substr(e + 1)) : 0);
  std::string exponentForm = digits.substr(0, 1);
  if (digits.size() > 1) exponentForm += "." + digits.substr(1);
  const std::string exponentDigits = std::to_string(std::abs(exponent));
  exponentForm += std::string(exponent < 0 ? "e-" : "e+") + (exponentDigits.size() < 2 ? "0" : "") + exponentDigits;
  std::string decimal;
  const int wholeDigits = exponent + 1;  // digits before the point
  if (wholeDigits <= 0) {
    decimal = "0." + std::string(static_cast<std::size_t>(-wholeDigits), '0') + digits;
  } else if (static_cast<std::size_t>(wholeDigits) >= digits.size()) {
    decimal = digits + std::string(static_cast<std::size_t>(wholeDigits) - digits.size(), '0');
  } else {
    decimal = digits.substr(0, static_cast<std::size_t>(wholeDigits)) + "." +
              digits.substr(static_cast<std::size_t>(wholeDigits));
  }
  return (negative ? "-" : "") + (decimal.size() <= exponentForm.size() ? decimal : exponentForm);
}

// The text of a serialised value; none for a type with no text form (or
// one this reader does not know).
std::optional<std::u16string> SerialisedValueText(std::string bytes, bool withNullFlag) {
  ValueStream stream(std::move(bytes));
  const auto type = static_cast<std::uint32_t>(stream.Unsigned(4));
  if (withNullFlag) stream.Unsigned(1);
  switch (type) {
    case 1:  // bool
      return Ascii(stream.Unsigned(1) != 0 ? "true" : "false");
    case 2:  // int
      return Ascii(std::to_string(static_cast<std::int32_t>(stream.Unsigned(4))));
    case 3:  // unsigned int
      return Ascii(std::to_string(static_cast<std::uint32_t>(stream.Unsigned(4))));
    case 4:  // long long
      return Ascii(std::to_string(static_cast<std::int64_t>(stream.Unsigned(8))));
    case 5:  // unsigned long long
      return Ascii(std::to_string(stream.Unsigned(8)));
    case 6:  // double
      return Ascii(ShortestText(BitsAs<double>(stream.Unsigned(8))));
    case 7:  // character
      return std::u16string(1, static_cast<char16_t>(stream.Unsigned(2)));
    case 10: {  // text
      const std::optional<std::string> block = stream.Block();
      std::u16string text;
      if (block->size() % 2 != 0) return text;
      for (std::size_t i = 0; i < block->size(); i += 2) {
        text += static_cast<char16_t>(static_cast<unsigned char>((*block)[i]) << 8 |
                                      static_cast<unsigned char>((*block)[i + 1]));
      }
      return text;
    }
    case 12:  // bytes
      return TextOfUtf8(*stream.Block());
    case 38:  // float
      return Ascii(ShortestText(BitsAs<float>(static_cast<std::uint32_t>(stream.Unsigned(4)))));
    default:
      return std::nullopt;
  }
}

// Code units as bytes: those beyond Latin-1 become "?".
std::string Latin1Of(std::u16string_view text) {
  std::string bytes;
  for (const char16_t c : text) bytes += c < 0x100 ? static_cast<char>(c) : '?';
  return bytes;
}

// The arguments of "@Rect(1 2 3 4)": split at blanks up to the ")".
std::size_t ArgumentCount(std::u16string_view text, std::size_t open) {
  std::size_t count = 0;
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] == u')' || text[i] == u' ') ++count;
  }
  return count;
}

IniValue Text(std::u16string text) { return {IniValue::Form::Text, std::move(text), {}}; }
IniValue NoText() { return {IniValue::Form::NoText, {}, {}}; }

}  // namespace

std::u16string TextOfUtf8(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return Utf16OfUtf8(bytes);
}

std::u16string Utf16OfUtf8(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    const std::size_t length = Utf8CharacterLength(bytes);
    if (length == 0) {
      text += kReplacement;
      bytes.remove_prefix(1);
      continue;
    }
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::uint32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) code = code << 6 | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    if (code >= 0x10000) {
      code -= 0x10000;
      text += static_cast<char16_t>(0xD800 + (code >> 10));
      text += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      text += static_cast<char16_t>(code);
    }
    bytes.remove_prefix(length);
  }
  return text;
}

std::u16string Utf8PieceDecoder::Decode(std::string_view piece) {
  std::string bytes = m_pending + std::string(piece);
  m_pending.clear();
  if (!m_started && bytes.size() < 3 && std::string_view("\xEF\xBB\xBF").starts_with(bytes)) {
    m_pending = bytes;  // perhaps the start of a byte order mark
    return {};
  }
  if (!m_started && bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
  m_started = true;
  // A character begun at the end waits for the next piece.
  std::size_t lead = bytes.size();
  while (lead > 0 && bytes.size() - lead < 3 && (static_cast<unsigned char>(bytes[lead - 1]) & 0xC0) == 0x80) --lead;
  if (lead > 0) {
    const auto first = static_cast<unsigned char>(bytes[lead - 1]);
    const std::size_t needed = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
    if (first >= 0xC2 && first <= 0xF4 && bytes.size() - (lead - 1) < needed) {
      m_pending = bytes.substr(lead - 1);
      bytes.resize(lead - 1);
    }
  }
  return Utf16OfUtf8(bytes);
}

std::string Utf8Of(std::u16string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t code = text[i];
    if (code >= 0xD800 && code < 0xE000) {
      const bool paired = code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
      if (!paired) {
        bytes += '?';
        continue;
      }
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    if (code < 0x80) {
      bytes += static_cast<char>(code);
    } else if (code < 0x800) {
      bytes += static_cast<char>(0xC0 | code >> 6);
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      bytes += static_cast<char>(0xE0 | code >> 12);
      bytes += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      bytes += static_cast<char>(0xF0 | code >> 18);
      bytes += static_cast<char>(0x80 | (code >> 12 & 0x3F));
      bytes += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return bytes;
}

bool IsUnicodeSpace(char16_t c) {
  return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

IniValue TextValue(std::u16string text) {
  if (!StartsWith(text, "@")) return Text(std::move(text));
  if (text.back() == u')') {
    const std::u16string_view view = text;
    if (StartsWith(view, "@ByteArray(")) return Text(TextOfUtf8(Latin1Of(view.substr(11, view.size() - 12))));
    if (StartsWith(view, "@String(")) return Text(std::u16string(view.substr(8, view.size() - 9)));
    if (StartsWith(view, "@Variant(") || StartsWith(view, "@DateTime(")) {
      const bool newer = view[1] == u'D';
      const std::size_t offset = newer ? 10 : 9;
      std::optional<std::u16string> shown = SerialisedValueText(Latin1Of(view.substr(offset)), newer);
      return shown ? Text(std::move(*shown)) : NoText();
    }
    if ((StartsWith(view, "@Rect(") && ArgumentCount(view, 5) == 4) ||
        (StartsWith(view, "@Size(") && ArgumentCount(view, 5) == 2) ||
        (StartsWith(view, "@Point(") && ArgumentCount(view, 6) == 2) || view == Ascii("@Invalid()")) {
      return NoText();
    }
  }
  if (StartsWith(text, "@@")) text.erase(0, 1);
  return Text(std::move(text));
}

IniValue ListValue(std::vector<std::u16string> items) {
  for (std::u16string& item : items) {
    if (!StartsWith(item, "@")) continue;
    if (!StartsWith(item, "@@")) return NoText();
    item.erase(0, 1);
  }
  return {IniValue::Form::List, {}, std::move(items)};
}

}  // namespace lobeset
