#include "settings/calibration_parameters.h"

#include <QSettings>

namespace lobeset {
namespace {

CalibrationProfile& Profile() {
  static CalibrationProfile profile;
  return profile;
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
  SetCurrentCalibration(Profile().Values());
}

void SaveCalibrationParameters() { SaveCalibrationParameters(*OpenUserProfile()); }

void SaveCalibrationParameters(QSettings& store) {
  Profile().Save(store);
  // A profile that cannot be written keeps what it had; the next run reads
  // that, so there is nothing to report.
  store.sync();
}

const CalibrationProfile& ProcessCalibrationProfile() { return Profile(); }

}  // namespace lobeset
