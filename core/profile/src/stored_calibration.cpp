#include "profile/stored_calibration.h"

#include "impedance/calibration.h"
#include "profile/calibration_text.h"
#include "touchstone/number_text.h"

namespace lobeset {

double ReadStoredDouble(std::optional<std::string_view> text, double defaultValue) {
  return ParseNumber(text ? *text : std::string_view(FormatGeneral(defaultValue)));
}

std::string UnusableDoubleWarning(std::string_view key, double value, std::optional<std::string_view> text) {
  if (IsUsableCalibrationDouble(key, value)) return {};
  return UnusableCalibrationWarning(key, text ? std::string(*text) : FormatGeneral(value));
}

void ApplyStoredText(CalibrationValues& values, const CalibrationRecord& record, std::optional<std::string_view> text) {
  if (record.IsInteger()) {
    const std::optional<std::int32_t> stored = text ? ParseStoredInteger(*text) : std::nullopt;
    SetRecordValue(values, record, stored ? *stored : record.defaultValue);
    return;
  }
  SetRecordValue(values, record, ReadStoredDouble(text, record.defaultValue));
}

std::string ValueText(const CalibrationValues& values, const CalibrationRecord& record,
                      std::optional<std::string_view> text) {
  const double value = RecordValue(values, record);
  if (record.IsInteger()) return std::to_string(static_cast<std::int32_t>(value));
  return text ? StoredDoubleText(value, *text) : FormatGeneral(value);
}

std::string UnusableValueWarning(const CalibrationValues& values, const CalibrationRecord& record,
                                 std::optional<std::string_view> text) {
  if (record.IsInteger()) return {};
  return UnusableDoubleWarning(record.Key(), RecordValue(values, record), text);
}

StoredCalibration ReadStoredCalibration(const StoredTextLookup& textOf) {
  StoredCalibration read{EffectiveDefaults(), {}};
  std::vector<std::optional<std::string>> stored;
  for (const CalibrationRecord& record : CalibrationRecords()) {
    stored.push_back(textOf(record.Key()));
    if (stored.back()) ApplyStoredText(read.values, record, *stored.back());
  }
  const auto records = CalibrationRecords();
  for (std::size_t i = 0; i < records.size(); ++i) {
    read.keptTexts.push_back(
        ValueText(read.values, records[i], stored[i] ? std::optional<std::string_view>(*stored[i]) : std::nullopt));
  }
  return read;
}

std::vector<std::string> CalibrationWarnings(const CalibrationValues& values, const StoredTextLookup& textOf) {
  std::vector<std::string> warnings;
  for (const CalibrationRecord& record : CalibrationRecords()) {
    if (record.IsInteger()) continue;
    const std::optional<std::string> stored = textOf(record.Key());
    std::string warning =
        UnusableValueWarning(values, record, stored ? std::optional<std::string_view>(*stored) : std::nullopt);
    if (!warning.empty()) warnings.push_back(std::move(warning));
  }
  return warnings;
}

}  // namespace lobeset
