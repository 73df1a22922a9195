#include "settings/calibration_checks.h"

#include <QSettings>

#include "batch/calibration_text.h"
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

std::vector<std::string> SettingsFileWarnings(const QSettings& store, const std::string& source) {
  // QSettings parses an INI file's sections only when they are asked for:
  // listing every key makes it parse all of them and find any damage.
  (void)store.allKeys();
  if (store.status() != QSettings::FormatError) return {};
  return {source + " is not a valid settings file."};
}

}  // namespace lobeset
