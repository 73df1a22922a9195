#pragma once
// The state one run of a program keeps: the conversion session (current
// instrument kind and calibration values), the settings profile it reads
// and writes, and the settings records the values were loaded from. The
// desktop app and lobeset2s1p each own one; everything below them gets what
// it needs from it as arguments.

#include <optional>
#include <string>
#include <vector>

#include "conversion/session.h"
#include "settings/calibration_profile.h"
#include "settings/profile_store.h"

namespace lobeset {

class ProgramState {
 public:
  ConversionSession& Session() { return m_session; }
  const ConversionSession& Session() const { return m_session; }

  // Opens the user's settings profile for this run (profile_store.h); a
  // second call starts over with the file as it is then.
  void OpenUserProfile();
  // Makes `store` this run's profile instead (lobeset2s1p --settings, tests).
  void UseProfile(ProfileStore store);

  // The profile of this run, through which every group ([Params], [Output],
  // [Window], [PreviewView], [Bands], [RecentFiles], [Session]) is read and
  // saved. Only
  // after OpenUserProfile or UseProfile.
  ProfileStore& Store() { return *m_store; }
  const ProfileStore& Store() const { return *m_store; }

  // Binds and loads the calibration records from the profile and makes
  // their values the session's. A missing or unreadable profile gives the
  // defaults. Only after OpenUserProfile or UseProfile.
  void LoadCalibrationParameters();

  // Writes the loaded records back to the profile where the stored form is
  // missing or differs; a file that cannot be written is ignored, and one
  // that did not parse completely is left untouched. Does nothing when
  // nothing was loaded.
  void SaveCalibrationParameters();

  // The records loaded last.
  const CalibrationProfile& Profile() const { return m_profile; }

  // Whether the profile could not be parsed completely when it was opened.
  bool ProfileDamaged() const { return m_store && m_store->FileCondition() == ProfileStore::Condition::Damaged; }

  // What the load found wrong (calibration_checks.h): a profile that is not
  // a valid settings file, values that cannot make a valid Touchstone file.
  const std::vector<std::string>& LoadWarnings() const { return m_loadWarnings; }

 private:
  ConversionSession m_session;
  std::optional<ProfileStore> m_store;
  CalibrationProfile m_profile;
  bool m_loaded = false;
  std::vector<std::string> m_loadWarnings;
};

}  // namespace lobeset
