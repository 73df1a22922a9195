#pragma once
// The calibration values' store for lobeset2s1p: the user's settings
// profile, or the INI file given with --settings, read only.

#include <string>

#include "settings/profile_store.h"

namespace lobeset::cli {

// Opens `settingsFile` (bytes as given; empty: the user's profile), never
// to be written.
[[nodiscard]] ProfileStore OpenSettingsStore(const std::string& settingsFile);

// Whether the values can be read from `store`: only a regular file is read.
// A --settings file must exist; the user's profile may be missing (the
// defaults), but something else at its place (a FIFO, a folder) or a file
// that cannot be opened is refused as a --settings file would be.
[[nodiscard]] bool CanReadSettings(const ProfileStore& store, const std::string& settingsFile);

}  // namespace lobeset::cli
