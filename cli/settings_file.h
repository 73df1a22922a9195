#pragma once
// The calibration values' store for lobeset2s1p: the user's settings
// profile, or the INI file given with --settings, read only.

#include <memory>
#include <string>

class QSettings;

namespace lobeset::cli {

struct SettingsStore {
  std::unique_ptr<QSettings> settings;  // null when the file cannot be read
  std::string source;                   // the file, for messages (bytes as given)
  int fd = -1;                          // held open while the file is read through it

  SettingsStore() = default;
  SettingsStore(SettingsStore&& other) noexcept;
  SettingsStore& operator=(SettingsStore&&) = delete;
  ~SettingsStore();
};

// Opens `settingsFile` (bytes as given; empty: the user's profile). A name
// that is no valid text in the locale is read through its open descriptor,
// so that it is the file the bytes name.
[[nodiscard]] SettingsStore OpenSettingsStore(const std::string& settingsFile);

}  // namespace lobeset::cli
