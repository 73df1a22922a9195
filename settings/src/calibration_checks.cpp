#include "settings/calibration_checks.h"

#include "base/quoted_name.h"
#include "profile/calibration_text.h"
#include "settings/profile_store.h"
#include "touchstone/number_text.h"

namespace lobeset {

bool IsUsableValue(const CalibrationProfile::Entry& entry) {
  return entry.real == nullptr || IsUsableCalibrationDouble(entry.Key(), entry.real->value);
}

std::vector<std::string> CalibrationWarnings(const CalibrationProfile& profile) {
  std::vector<std::string> warnings;
  for (const CalibrationProfile::Entry& entry : profile.BoundRecords()) {
    if (IsUsableValue(entry)) continue;
    const std::string text = entry.real->fromStore ? entry.real->storedText : FormatGeneral(entry.real->value);
    warnings.push_back(UnusableCalibrationWarning(entry.Key(), text));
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
