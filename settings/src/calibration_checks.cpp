#include "settings/calibration_checks.h"

#include <QSettings>
#include <cmath>

#include "touchstone/number_text.h"

namespace lobeset {

bool IsUsableValue(const CalibrationProfile::Entry& entry) {
  if (entry.real == nullptr) return true;
  const double value = entry.real->value;
  if (!std::isfinite(value)) return false;
  // S11 divides by sums of squares of the reference resistance.
  if (entry.Key() == "Rswr") return value > 0 && std::isfinite(value * value) && value * value > 0;
  return true;
}

std::vector<std::string> CalibrationWarnings(const CalibrationProfile& profile) {
  std::vector<std::string> warnings;
  for (const CalibrationProfile::Entry& entry : profile.BoundRecords()) {
    if (IsUsableValue(entry)) continue;
    const std::string text = entry.real->fromStore ? entry.real->storedText : FormatGeneral(entry.real->value);
    warnings.push_back(entry.Key() + " = " + text + " cannot make a valid Touchstone file.");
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
