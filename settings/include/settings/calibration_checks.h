#pragma once
// Calibration values that cannot make a valid Touchstone file, in the
// settings profile: the rule and its text are the core's
// (profile/calibration_text.h), which the browser page applies too.

#include <string>
#include <vector>

#include "settings/calibration_profile.h"

namespace lobeset {

class ProfileStore;

// Whether the record's value can make a valid file.
[[nodiscard]] bool IsUsableValue(const CalibrationProfile::Entry& entry);

// One warning per unusable value, in load order:
// "Rswr = abc cannot make a valid Touchstone file." (the stored text, or the
// value for a default).
[[nodiscard]] std::vector<std::string> CalibrationWarnings(const CalibrationProfile& profile);

// "<source> is not a valid settings file." when the store's file could not
// be parsed completely or is no file that can be read (values it does not
// hold are then the defaults); nothing otherwise.
[[nodiscard]] std::vector<std::string> SettingsFileWarnings(const ProfileStore& store);

}  // namespace lobeset
