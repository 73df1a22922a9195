#include "settings/calibration_parameters.h"

#include <QSettings>

namespace lobeset {
namespace {

CalibrationProfile& Profile() {
  static CalibrationProfile profile;
  return profile;
}

// Whether the profile could not be parsed completely when it was loaded.
// QSettings reports that only to the instance that parsed the file, so the
// load remembers it for the write-back.
bool& ProfileDamaged() {
  static bool damaged = false;
  return damaged;
}

}  // namespace

std::unique_ptr<QSettings> OpenUserProfile() {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     QStringLiteral("Local AppWizard-Generated Applications"),
                                     QStringLiteral("convertLobeset"));
}

void LoadCalibrationParameters() { LoadCalibrationParameters(*OpenUserProfile()); }

void LoadCalibrationParameters(QSettings& store) {
  Profile().Load(store);
  ProfileDamaged() = store.status() == QSettings::FormatError;
  SetCurrentCalibration(Profile().Values());
}

void SaveCalibrationParameters() { SaveCalibrationParameters(*OpenUserProfile()); }

void SaveCalibrationParameters(QSettings& store) {
  // A profile file that QSettings could not parse completely is left as the
  // user wrote it rather than rewritten from the part that was understood.
  if (ProfileDamaged() || store.status() != QSettings::NoError) return;
  Profile().Save(store);
  // A profile that cannot be written keeps what it had; the next run reads
  // that, so there is nothing to report.
  store.sync();
}

const CalibrationProfile& ProcessCalibrationProfile() { return Profile(); }

}  // namespace lobeset
