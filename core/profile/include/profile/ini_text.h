#pragma once
// Settings profiles in INI form, read as the desktop's settings library
// writes and reads them: "[Group]" sections, "key=value" lines, "%XX" and
// "%UXXXX" escapes in names, quotes and backslash escapes in values, ";"
// comments, values with a comma read as lists, "@Type(...)" values. Keys
// are found as "Group/key". Plain C++: the command line reads profiles
// without the desktop's libraries.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lobeset {

// One stored value. Texts are UTF-16, as the settings library holds them:
// escapes may make code units that are no character.
struct IniValue {
  enum class Form {
    Text,    // a text, or a value that reads as one (a number, a byte array)
    List,    // a value with commas outside quotes: its items
    NoText,  // a value of another type (a rectangle, an invalid value)
  };
  Form form = Form::Text;
  std::u16string text;                // Text
  std::vector<std::u16string> items;  // List
};

struct IniContent {
  std::map<std::u16string, IniValue> keys;  // by "Group/key"; keys outside a group have no "Group/"
  bool complete = true;                     // false: some line did not parse (the others are read)
};

[[nodiscard]] IniContent ParseIniText(std::string_view bytes);

// A value's text as an INI file holds it, which this reader and the
// settings library read back as `utf8` itself: quoted (so that commas, ";"
// and blanks at the ends stay), backslashes and quotes escaped, a leading
// "@" doubled. `utf8` must hold no control character.
[[nodiscard]] std::string IniQuotedText(std::string_view utf8);

// `text` as UTF-8; a code unit that is no character becomes U+FFFD.
[[nodiscard]] std::string Utf8Of(std::u16string_view text);

// The texts the calibration values are read from. Missing (nullopt) when
// the key is not there or holds no text.
//
// StoredText: the text itself; a list's items joined with ",", which is
// the text as the user wrote it.
[[nodiscard]] std::optional<std::string> StoredText(const IniContent& content, std::string_view path);
// StoredIntegerText: the text with blanks around it taken off (also those
// beyond ASCII); a list holds no integer and is missing.
[[nodiscard]] std::optional<std::string> StoredIntegerText(const IniContent& content, std::string_view path);

}  // namespace lobeset
