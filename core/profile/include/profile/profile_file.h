#pragma once
// The settings profile file as the command line reads it: where the user's
// profile is, and what is at a profile's place. The desktop reads and
// writes the same file through its own settings library.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "profile/ini_text.h"
#include "profile/stored_calibration.h"

namespace lobeset {

enum class ProfileCondition {
  Missing,     // nothing there: no key is stored
  Read,        // a regular file that parsed completely
  Damaged,     // it parsed only in part: the keys understood are read
  Unreadable,  // not a regular file, or it cannot be opened: nothing is read
};

struct ProfileFile {
  ProfileCondition condition = ProfileCondition::Missing;
  IniContent content;
};

// The user's profile, as bytes: "convertLobeset.conf" in the folder "Local
// AppWizard-Generated Applications" of $XDG_CONFIG_HOME (as set), else of
// the cleaned $HOME's ".config". Bytes that are not UTF-8 in either come
// out as U+FFFD, as the desktop names the file.
[[nodiscard]] std::string UserProfilePath();

// Reads the INI file `path` (bytes as given). Only a regular file is read,
// and opening never blocks: a FIFO or a folder at its place is Unreadable.
// Where nothing can be seen (no such file, or a folder on the way that may
// not be looked into) it is Missing.
[[nodiscard]] ProfileFile ReadProfileFile(const std::string& path);

// The stored texts of the calibration records in the profile's "Params"
// group, as the desktop reads them: a double's text (a list's items joined
// with ","), an integer's without the blanks around it and never a list's.
// Only while `content` lives.
[[nodiscard]] StoredTextLookup CalibrationTexts(const IniContent& content);

// Where a profile keeps each value as a text of its own, in UTF-16 (the
// Windows registry): the stored text under a record's key, nullopt when
// there is none.
using Utf16TextLookup = std::function<std::optional<std::u16string>(std::string_view key)>;

// The stored texts of the calibration records read through `valueOf`, by
// the rules of CalibrationTexts: an integer's without the blanks around it,
// and a lone surrogate as "?", as the INI reader turns it.
[[nodiscard]] StoredTextLookup CalibrationTexts(Utf16TextLookup valueOf);

}  // namespace lobeset
