#include "profile/calibration_text.h"

#include <charconv>
#include <cmath>

#include "touchstone/number_text.h"

namespace lobeset {
namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::optional<std::int32_t> ParseStoredInteger(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // from_chars takes a "-" but no "+"; "+-1" stays refused.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool IsUsableCalibrationDouble(std::string_view key, double value) {
  if (!std::isfinite(value)) return false;
  if (key == "Rswr") return value > 0 && std::isfinite(value * value) && value * value > 0;
  return true;
}

std::string UnusableCalibrationWarning(std::string_view key, std::string_view text) {
  std::string warning(key);
  warning += " = ";
  warning += text;
  warning += " cannot make a valid Touchstone file.";
  return warning;
}

std::string StoredDoubleText(double value, std::string_view stored) {
  if (std::isfinite(value)) return FormatGeneral(value);
  return std::string(NumberPrefix(stored));
}

}  // namespace lobeset
