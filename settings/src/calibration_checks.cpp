#include "settings/calibration_checks.h"

#include "base/quoted_name.h"
#include "profile/calibration_text.h"
#include "profile/stored_calibration.h"
#include "settings/profile_store.h"

namespace lobeset {

bool IsUsableValue(const CalibrationProfile::Entry& entry) {
  return entry.real == nullptr || IsUsableCalibrationDouble(entry.Key(), entry.real->value);
}

std::vector<std::string> CalibrationWarnings(const CalibrationProfile& profile) {
  std::vector<std::string> warnings;
  for (const CalibrationProfile::Entry& entry : profile.BoundRecords()) {
    if (IsUsableValue(entry)) continue;
    const ProfileDouble& real = *entry.real;
    warnings.push_back(UnusableDoubleWarning(
        entry.Key(), real.value, real.fromStore ? std::optional<std::string_view>(real.storedText) : std::nullopt));
  }
  return warnings;
}

std::vector<std::string> SettingsFileWarnings(const ProfileStore& store) {
  using Condition = ProfileStore::Condition;
  const Condition condition = store.FileCondition();
  if (condition != Condition::Damaged && condition != Condition::Unreadable) return {};
  return {QuoteIfUnprintable(store.Source()) + " is not a valid settings file."};
}

}  // namespace lobeset
