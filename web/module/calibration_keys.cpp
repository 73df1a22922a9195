#include "calibration_keys.h"

#include <cstdint>

#include "profile/calibration_text.h"
#include "touchstone/number_text.h"

namespace lobeset::web {

void ApplyStoredText(CalibrationValues& values, const CalibrationRecord& record, std::optional<std::string_view> text) {
  if (record.IsInteger()) {
    const std::optional<std::int32_t> stored = text ? ParseStoredInteger(*text) : std::nullopt;
    SetRecordValue(values, record, stored ? *stored : record.defaultValue);
    return;
  }
  // A missing key reads as the default's text (999999999000 as 1e+012).
  SetRecordValue(values, record, ParseNumber(text ? *text : std::string_view(FormatGeneral(record.defaultValue))));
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
  const double value = RecordValue(values, record);
  const std::string key = record.Key();
  if (IsUsableCalibrationDouble(key, value)) return {};
  return UnusableCalibrationWarning(key, text ? std::string(*text) : FormatGeneral(value));
}

}  // namespace lobeset::web
