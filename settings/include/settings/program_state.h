#pragma once
// The state one run of a program keeps: the conversion session (current
// instrument kind and calibration values), the settings records the values
// were loaded from, and whether the profile file was damaged. The desktop
// app and lobeset2s1p each own one; everything below them gets what it
// needs from it as arguments.

#include <memory>
#include <string>
#include <vector>

#include "batch/session.h"
#include "settings/calibration_profile.h"

class QSettings;

namespace lobeset {

// The user's settings profile: native format, user scope, organisation
// "Local AppWizard-Generated Applications", application "convertLobeset"
// (on Linux ~/.config/Local AppWizard-Generated Applications/convertLobeset.conf,
// on Windows HKEY_CURRENT_USER\Software\Local AppWizard-Generated Applications\convertLobeset).
[[nodiscard]] std::unique_ptr<QSettings> OpenUserProfile();

class ProgramState {
 public:
  ConversionSession& Session() { return m_session; }
  const ConversionSession& Session() const { return m_session; }

  // Binds and loads the calibration records from the user's profile (or the
  // given store) and makes their values the session's. A missing or
  // unreadable profile gives the defaults.
  void LoadCalibrationParameters();
  void LoadCalibrationParameters(QSettings& store);
  // The same, naming the store `source` in warnings.
  void LoadCalibrationParameters(QSettings& store, const std::string& source);

  // Writes the loaded records back to the user's profile (or the given
  // store) where the stored form is missing or differs, and syncs it; a
  // store that cannot be written is ignored, and a profile file that could
  // not be parsed is left untouched. Does nothing when nothing was loaded.
  void SaveCalibrationParameters() const;
  void SaveCalibrationParameters(QSettings& store) const;

  // The records loaded last.
  const CalibrationProfile& Profile() const { return m_profile; }

  // Whether the profile could not be parsed completely when it was loaded.
  // QSettings tells only the instance that parsed the file, so the load
  // remembers it for the write-back.
  bool ProfileDamaged() const { return m_profileDamaged; }

  // What the load found wrong (calibration_checks.h): a profile that is not
  // a valid settings file, values that cannot make a valid Touchstone file.
  const std::vector<std::string>& LoadWarnings() const { return m_loadWarnings; }

 private:
  ConversionSession m_session;
  CalibrationProfile m_profile;
  bool m_profileDamaged = false;
  std::vector<std::string> m_loadWarnings;
};

}  // namespace lobeset
