#include "settings_file.h"

namespace lobeset::cli {

ProfileStore OpenSettingsStore(const std::string& settingsFile) {
  if (settingsFile.empty()) return ProfileStore::OpenUserProfile(ProfileStore::Access::ReadOnly);
  return ProfileStore::OpenFile(settingsFile, ProfileStore::Access::ReadOnly);
}

bool CanReadSettings(const ProfileStore& store, const std::string& settingsFile) {
  using Condition = ProfileStore::Condition;
  const Condition condition = store.FileCondition();
  if (condition == Condition::Unreadable) return false;
  return condition != Condition::Missing || settingsFile.empty();
}

}  // namespace lobeset::cli
