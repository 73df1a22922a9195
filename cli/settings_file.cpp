#include "settings_file.h"

#include "base/platform.h"
#include "base/quoted_name.h"
#include "impedance/calibration_table.h"
#include "profile/calibration_text.h"
#include "profile/stored_calibration.h"
#include "touchstone/number_text.h"

namespace lobeset::cli {
namespace {

// The stored values and what they have wrong, read through `textOf`.
void ReadStoredValues(CalibrationSettings& settings, const StoredTextLookup& textOf) {
  settings.values = ReadStoredCalibration(textOf).values;
  for (const CalibrationRecord& record : CalibrationRecords()) {
    const std::optional<std::string> text = textOf(record.Key());
    settings.stored.push_back(text && (!record.IsInteger() || ParseStoredInteger(*text)));
  }
  for (std::string& warning : CalibrationWarnings(settings.values, textOf)) {
    settings.warnings.push_back(std::move(warning));
  }
}

#ifdef _WIN32
// The desktop keeps its profile in the registry on Windows, one REG_SZ value
// per record; a missing key stores nothing, as a missing file does.
constexpr std::string_view kRegistryKeyPath =
    "Software\\Local AppWizard-Generated Applications\\convertLobeset\\Params";

CalibrationSettings ReadRegistrySettings() {
  CalibrationSettings settings;
  settings.source = "HKEY_CURRENT_USER\\" + std::string(kRegistryKeyPath);
  ReadStoredValues(settings, CalibrationTexts([](std::string_view key) {
                     return platform::UserRegistryText(kRegistryKeyPath, key);
                   }));
  return settings;
}
#endif

}  // namespace

CalibrationSettings ReadCalibrationSettings(const std::string& settingsFile) {
#ifdef _WIN32
  if (settingsFile.empty()) return ReadRegistrySettings();
#endif
  CalibrationSettings settings;
  settings.source = settingsFile.empty() ? UserProfilePath() : settingsFile;
  const ProfileFile file = ReadProfileFile(settings.source);
  if (file.condition == ProfileCondition::Unreadable ||
      (file.condition == ProfileCondition::Missing && !settingsFile.empty())) {
    settings.readable = false;
    return settings;
  }
  if (file.condition == ProfileCondition::Damaged) {
    settings.warnings.push_back(QuoteIfUnprintable(settings.source) + " is not a valid settings file.");
  }
  ReadStoredValues(settings, CalibrationTexts(file.content));
  // A group of its own: the band plan is no calibration value.
  if (std::optional<std::string> plan = StoredText(file.content, "Bands/Plan"); plan && !plan->empty())
    settings.bandPlan = std::move(plan);
  return settings;
}

std::string DescribeCalibration(const CalibrationSettings& settings) {
  std::string text = "Calibration values read from " + QuoteIfUnprintable(settings.source) + "\n";
  const auto records = CalibrationRecords();
  for (std::size_t i = 0; i < records.size(); ++i) {
    const CalibrationRecord& record = records[i];
    const double value = RecordValue(settings.values, record);
    text += record.Key();
    text += " = ";
    text += record.IsInteger() ? std::to_string(static_cast<std::int32_t>(value)) : FormatGeneral(value);
    text += settings.stored[i] ? " (stored" : " (default";
    text += record.IsInteger() || IsUsableCalibrationDouble(record.Key(), value) ? ")\n" : ", not usable)\n";
  }
  return text;
}

}  // namespace lobeset::cli
