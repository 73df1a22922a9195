#include "settings/program_state.h"

#include <QSettings>

#include "settings/calibration_checks.h"

namespace lobeset {

std::unique_ptr<QSettings> OpenUserProfile() {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     QStringLiteral("Local AppWizard-Generated Applications"),
                                     QStringLiteral("convertLobeset"));
}

void ProgramState::LoadCalibrationParameters() { LoadCalibrationParameters(*OpenUserProfile()); }

void ProgramState::LoadCalibrationParameters(QSettings& store) {
  LoadCalibrationParameters(store, store.fileName().toStdString());
}

void ProgramState::LoadCalibrationParameters(QSettings& store, const std::string& source) {
  m_profile.Load(store);
  m_loadWarnings = SettingsFileWarnings(store, source);
  for (std::string& warning : CalibrationWarnings(m_profile)) m_loadWarnings.push_back(std::move(warning));
  // After the warnings, which have made QSettings parse the whole file.
  m_profileDamaged = store.status() == QSettings::FormatError;
  m_session.SetCalibration(m_profile.Values());
}

void ProgramState::SaveCalibrationParameters() const { SaveCalibrationParameters(*OpenUserProfile()); }

void ProgramState::SaveCalibrationParameters(QSettings& store) const {
  // A profile file that QSettings could not parse completely is left as the
  // user wrote it rather than rewritten from the part that was understood.
  if (m_profileDamaged || store.status() != QSettings::NoError) return;
  m_profile.Save(store);
  // A profile that cannot be written keeps what it had; the next run reads
  // that, so there is nothing to report.
  store.sync();
}

}  // namespace lobeset
