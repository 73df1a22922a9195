#include "settings/program_state.h"

#include "settings/calibration_checks.h"

namespace lobeset {

void ProgramState::OpenUserProfile() { UseProfile(ProfileStore::OpenUserProfile()); }

void ProgramState::UseProfile(ProfileStore store) {
  m_store = std::move(store);
  m_loaded = false;
}

void ProgramState::LoadCalibrationParameters() {
  m_profile.Load(*m_store);
  m_loadWarnings = SettingsFileWarnings(*m_store);
  for (std::string& warning : CalibrationWarnings(m_profile)) m_loadWarnings.push_back(std::move(warning));
  m_session.SetCalibration(m_profile.Values());
  m_loaded = true;
}

void ProgramState::SaveCalibrationParameters() {
  if (!m_loaded) return;
  // The store leaves a file that did not parse completely as the user
  // wrote it rather than rewriting it from the part that was understood.
  m_store->Update([this](ProfileStore& store) { m_profile.Save(store); });
}

}  // namespace lobeset
