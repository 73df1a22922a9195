#include "calibration_keys.h"

#include <charconv>
#include <cstdint>

#include "touchstone/number_text.h"

namespace lobeset::web {
namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A stored integer: exactly a 32-bit integer, surrounding blanks and a "+"
// allowed, as the desktop's profile reads it.
std::optional<std::int32_t> StoredInt(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

void ApplyStoredText(CalibrationValues& values, const CalibrationRecord& record, std::optional<std::string_view> text) {
  if (record.IsInteger()) {
    const std::optional<std::int32_t> stored = text ? StoredInt(*text) : std::nullopt;
    SetRecordValue(values, record, stored ? *stored : record.defaultValue);
    return;
  }
  // A missing key reads as the default's text (999999999000 as 1e+012).
  SetRecordValue(values, record, ParseNumber(text ? *text : std::string_view(FormatGeneral(record.defaultValue))));
}

std::string ValueText(const CalibrationValues& values, const CalibrationRecord& record) {
  const double value = RecordValue(values, record);
  return record.IsInteger() ? std::to_string(static_cast<std::int32_t>(value)) : FormatGeneral(value);
}

}  // namespace lobeset::web
