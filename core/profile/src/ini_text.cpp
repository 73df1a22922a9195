#include "profile/ini_text.h"

#include <cstdint>

#include "base/ascii_case.h"
#include "ini_value.h"

namespace lobeset {
namespace {

bool IsLineSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsLineSpecial(char c) { return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\'; }
bool IsAsciiBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimmedAscii(std::string_view text) {
  while (!text.empty() && IsAsciiBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiBlank(text.back())) text.remove_suffix(1);
  return text;
}

int HexDigit(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int OctalDigit(char c) { return c >= '0' && c <= '7' ? c - '0' : -1; }

// A hexadecimal number of up to 16 bits, as the library reads the digits
// of a "%XX" escape: blanks around it, a "+" and a "0x" allowed.
std::optional<char16_t> HexNumber(std::u16string_view text) {
  while (!text.empty() && text.front() < 0x80 && IsAsciiBlank(static_cast<char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && text.back() < 0x80 && IsAsciiBlank(static_cast<char>(text.back()))) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
  if (text.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (const char16_t c : text) {
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(digit);
    if (value > 0xFFFF) return std::nullopt;
  }
  return static_cast<char16_t>(value);
}

// A group or key name: UTF-8 with "%XX" and "%UXXXX" escapes; "\" stands
// for "/".
std::u16string UnescapedName(std::string_view bytes) {
  const std::u16string decoded = TextOfUtf8(bytes);
  std::u16string result;
  std::size_t i = 0;
  while (i < decoded.size()) {
    const char16_t c = decoded[i];
    if (c == '\\') {
      result += u'/';
      ++i;
      continue;
    }
    if (c != '%' || i == decoded.size() - 1) {
      result += c;
      ++i;
      continue;
    }
    std::size_t digitCount = 2;
    std::size_t firstDigit = i + 1;
    if (decoded[i + 1] == 'U') {
      ++firstDigit;
      digitCount = 4;
    }
    const std::optional<char16_t> escaped =
        firstDigit + digitCount > decoded.size()
            ? std::nullopt
            : HexNumber(std::u16string_view(decoded).substr(firstDigit, digitCount));
    if (!escaped) {
      result += u'%';
      ++i;
      continue;
    }
    result += *escaped;
    i = firstDigit + digitCount;
  }
  return result;
}

// The next logical line from `position`: blanks and empty lines before it
// and comment lines skipped; a backslash joins the next line to it, quotes
// hold line ends and ";". `equals` is the first "=" outside quotes.
struct IniLine {
  std::string_view text;
  std::optional<std::size_t> equals;  // index into text
};

std::optional<IniLine> NextLine(std::string_view data, std::size_t& position) {
  const std::size_t length = data.size();
  bool inQuotes = false;
  std::optional<std::size_t> equals;
  std::size_t lineStart = position;
  while (lineStart < length && IsLineSpace(data[lineStart])) ++lineStart;
  std::size_t i = lineStart;
  bool ended = false;
  while (i < length && !ended) {
    const char c = data[i++];
    if (!IsLineSpecial(c)) continue;
    if (c == '=') {
      if (!inQuotes && !equals) equals = i - 1;
    } else if (c == '\n' || c == '\r') {
      if (i == lineStart + 1) {
        ++lineStart;
      } else if (!inQuotes) {
        --i;
        ended = true;
      }
    } else if (c == '\\') {
      if (i < length) {
        const char escaped = data[i++];
        if (i < length) {
          const char after = data[i];
          if ((escaped == '\n' && after == '\r') || (escaped == '\r' && after == '\n')) ++i;
        }
      }
    } else if (c == '"') {
      inQuotes = !inQuotes;
    } else if (i == lineStart + 1) {  // ';' starting a line: a comment
      while (i < length && data[i] != '\n' && data[i] != '\r') ++i;
      while (i < length && IsLineSpace(data[i])) ++i;
      lineStart = i;
    } else if (!inQuotes) {  // ';' after something: the rest is a comment
      --i;
      ended = true;
    }
  }
  position = i;
  if (i <= lineStart) return std::nullopt;
  IniLine line{data.substr(lineStart, i - lineStart), std::nullopt};
  if (equals) line.equals = *equals - lineStart;
  return line;
}

void ChopTrailingBlanks(std::u16string& text, std::size_t limit) {
  while (text.size() > limit && (text.back() == u' ' || text.back() == u'\t')) text.pop_back();
}

// A value's text: quotes, backslash escapes ("\n", "\x41", "\101", a
// backslash before a line end joins lines), blanks around it dropped
// unless quoted; commas outside quotes make it a list.
IniValue UnescapedValue(std::string_view str) {
  static constexpr std::pair<char, char> kEscapes[] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                                       {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                                       {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
  bool isList = false;
  bool inQuotes = false;
  bool currentIsQuoted = false;
  std::u16string current;
  std::vector<std::u16string> items;
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < str.size() && (str[i] == ' ' || str[i] == '\t')) ++i;
  };
  skipBlanks();
  std::size_t chopLimit = 0;
  bool ended = false;
  Utf8PieceDecoder decoder;
  while (i < str.size() && !ended) {
    const char c = str[i];
    if (c == '\\') {
      ++i;
      if (i >= str.size()) {
        ended = true;
        break;
      }
      const char escaped = str[i++];
      bool named = false;
      for (const auto& [letter, meaning] : kEscapes) {
        if (escaped == letter) {
          current += static_cast<char16_t>(meaning);
          named = true;
          break;
        }
      }
      if (named) {
        chopLimit = current.size();
        continue;
      }
      if (escaped == 'x' || OctalDigit(escaped) >= 0) {
        const bool hex = escaped == 'x';
        if (hex && (i >= str.size() || HexDigit(static_cast<unsigned char>(str[i])) < 0)) {
          if (i >= str.size()) {
            ended = true;
            break;
          }
          chopLimit = current.size();
          continue;
        }
        std::uint16_t code = hex ? 0 : static_cast<std::uint16_t>(OctalDigit(escaped));
        while (i < str.size()) {
          const int digit = hex ? HexDigit(static_cast<unsigned char>(str[i])) : OctalDigit(str[i]);
          if (digit < 0) break;
          code = static_cast<std::uint16_t>((code << (hex ? 4 : 3)) + digit);
          ++i;
        }
        current += static_cast<char16_t>(code);
        chopLimit = current.size();
        continue;
      }
      if ((escaped == '\n' || escaped == '\r') && i < str.size()) {
        const char after = str[i];
        if ((after == '\n' || after == '\r') && after != escaped) ++i;
      }
      chopLimit = current.size();
    } else if (c == '"') {
      ++i;
      currentIsQuoted = true;
      inQuotes = !inQuotes;
      if (!inQuotes) {
        skipBlanks();
        chopLimit = current.size();
      }
    } else if (c == ',' && !inQuotes) {
      if (!currentIsQuoted) ChopTrailingBlanks(current, chopLimit);
      isList = true;
      items.push_back(std::move(current));
      current.clear();
      currentIsQuoted = false;
      ++i;
      skipBlanks();
      chopLimit = 0;
    } else {
      std::size_t j = i + 1;
      while (j < str.size() && str[j] != '\\' && str[j] != '"' && str[j] != ',') ++j;
      current += decoder.Decode(str.substr(i, j - i));
      i = j;
    }
  }
  if (!ended && !currentIsQuoted) ChopTrailingBlanks(current, chopLimit);
  if (!isList) return TextValue(std::move(current));
  items.push_back(std::move(current));
  return ListValue(std::move(items));
}

}  // namespace

IniContent ParseIniText(std::string_view data) {
  IniContent content;

  // Every group's lines, the lines of a group that starts again appended;
  // groups in name order, lines outside a group (and in [General]) first.
  std::map<std::u16string, std::string> sections;
  std::u16string currentSection;
  std::size_t currentSectionStart = 0;
  // A byte order mark is passed over when looking for groups, but stays in
  // the lines before the first group: alone on its line, it is a line
  // without "=".
  std::size_t position = data.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  const auto flush = [&](std::size_t end) {
    std::string& bytes = sections[currentSection];
    if (!bytes.empty()) bytes += '\n';
    bytes += data.substr(currentSectionStart, end - currentSectionStart);
  };
  while (const std::optional<IniLine> line = NextLine(data, position)) {
    if (!line->text.starts_with('[')) continue;
    flush(static_cast<std::size_t>(line->text.data() - data.data()));
    std::size_t close = line->text.find(']');
    if (close == std::string_view::npos) {
      content.complete = false;
      close = line->text.size();
    }
    const std::string_view name = TrimmedAscii(line->text.substr(1, close - 1));
    if (name.size() == 7 && EqualsIgnoringAsciiCase(name, "general")) {
      currentSection.clear();
    } else {
      if (name.size() == 8 && EqualsIgnoringAsciiCase(name, "%general")) {
        currentSection = TextOfUtf8(name.substr(1));
      } else {
        currentSection = UnescapedName(name);
      }
      currentSection += u'/';
    }
    currentSectionStart = position;
  }
  flush(data.size());

  for (const auto& [section, bytes] : sections) {
    std::size_t at = 0;
    while (std::optional<IniLine> line = NextLine(bytes, at)) {
      if (!line->equals) {
        if (!line->text.starts_with(';')) content.complete = false;
        continue;
      }
      const std::string_view key = TrimmedAscii(line->text.substr(0, *line->equals));
      content.keys[section + UnescapedName(key)] = UnescapedValue(line->text.substr(*line->equals + 1));
    }
  }
  return content;
}

std::optional<std::string> StoredText(const IniContent& content, std::string_view path) {
  const auto found = content.keys.find(Utf16OfUtf8(path));
  if (found == content.keys.end()) return std::nullopt;
  const IniValue& value = found->second;
  switch (value.form) {
    case IniValue::Form::Text:
      return Utf8Of(value.text);
    case IniValue::Form::List: {
      std::u16string joined;
      for (std::size_t i = 0; i < value.items.size(); ++i) {
        if (i != 0) joined += u',';
        joined += value.items[i];
      }
      return Utf8Of(joined);
    }
    case IniValue::Form::NoText:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> StoredIntegerText(const IniContent& content, std::string_view path) {
  const auto found = content.keys.find(Utf16OfUtf8(path));
  if (found == content.keys.end() || found->second.form != IniValue::Form::Text) return std::nullopt;
  std::u16string_view text = found->second.text;
  while (!text.empty() && IsUnicodeSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsUnicodeSpace(text.back())) text.remove_suffix(1);
  return Utf8Of(text);
}

std::string IniQuotedText(std::string_view utf8) {
  std::string quoted = "\"";
  // "@" starts a typed value ("@ByteArray(...)"); "@@" stands for "@".
  if (utf8.starts_with('@')) quoted += '@';
  for (const char c : utf8) {
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace lobeset
