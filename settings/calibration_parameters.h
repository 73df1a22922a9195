#pragma once
// The process-wide calibration values and the user's settings profile.

#include <memory>

#include "settings/calibration_profile.h"

class QSettings;

namespace lobeset {

// The user's settings profile: native format, user scope, organisation
// "Local AppWizard-Generated Applications", application "convertLobeset"
// (on Linux ~/.config/Local AppWizard-Generated Applications/convertLobeset.conf,
// on Windows HKEY_CURRENT_USER\Software\Local AppWizard-Generated Applications\convertLobeset).
[[nodiscard]] std::unique_ptr<QSettings> OpenUserProfile();

// Binds and loads the calibration records from the user's profile (or the
// given store) and makes their values the process-wide calibration values.
// A missing or unreadable profile gives the defaults. Called once, when the
// main window is created.
void LoadCalibrationParameters();
void LoadCalibrationParameters(QSettings& store);

// Writes the loaded records back to the user's profile (or the given store)
// where the stored form is missing or differs, and syncs it; a store that
// cannot be written is ignored, and a profile file that could not be parsed
// is left untouched. Called once after the event loop has ended. Does nothing
// when nothing was loaded.
void SaveCalibrationParameters();
void SaveCalibrationParameters(QSettings& store);

// The records loaded by LoadCalibrationParameters.
[[nodiscard]] const CalibrationProfile& ProcessCalibrationProfile();

}  // namespace lobeset
