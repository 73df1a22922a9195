#include "profile/stored_calibration.h"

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

}  // namespace lobeset
