#include "preview/typed_values.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "touchstone/number_text.h"

namespace lobeset {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The length of the unsigned number at the start of `text`: digits, at most
// one point or comma followed by at least one digit, an exponent; 0 when
// none starts there.
std::size_t NumberLength(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsDigit(text[i])) ++i;
  const std::size_t whole = i;
  if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
    std::size_t j = i + 1;
    while (j < text.size() && IsDigit(text[j])) ++j;
    if (j == i + 1) return 0;  // "14." and "14," are no numbers
    i = j;
  } else if (whole == 0) {
    return 0;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t digits = j;
    while (j < text.size() && IsDigit(text[j])) ++j;
    if (j > digits) i = j;
  }
  return i;
}

// The number of a decimal text whose point may be a comma.
double ValueOf(std::string_view number) {
  std::string text(number);
  std::replace(text.begin(), text.end(), ',', '.');
  return ParseNumber(text);
}

}  // namespace

std::optional<double> TypedFrequencyMHz(std::string_view text, int exponentIfNone) {
  text = Trimmed(text);
  const std::size_t length = NumberLength(text);
  if (length == 0) return std::nullopt;
  const double value = ValueOf(text.substr(0, length));
  if (!(value > 0) || !std::isfinite(value)) return std::nullopt;
  const std::string unit = Lower(Trimmed(text.substr(length)));
  int exponent = exponentIfNone;  // powers of ten in one MHz
  if (unit == "hz") {
    exponent = 6;
  } else if (unit == "khz") {
    exponent = 3;
  } else if (unit == "mhz") {
    exponent = 0;
  } else if (unit == "ghz") {
    exponent = -3;
  } else if (!unit.empty()) {
    return std::nullopt;
  }
  return value / std::pow(10.0, exponent);
}

TypedMarker TypedMarkerOn(std::string_view text, int exponentIfNone, const std::vector<PreviewPoint>& points) {
  const std::optional<double> mhz = TypedFrequencyMHz(text, exponentIfNone);
  if (!mhz) return {std::nullopt, "Type a frequency, such as 14.2 or 14200 kHz"};
  const auto [low, high] =
      std::minmax_element(points.begin(), points.end(),
                          [](const PreviewPoint& a, const PreviewPoint& b) { return a.frequencyMHz < b.frequencyMHz; });
  if (low == points.end() || *mhz < low->frequencyMHz || *mhz > high->frequencyMHz)
    return {std::nullopt, std::string(Trimmed(text)) + " is outside this sweep"};
  return {mhz, {}};
}

std::optional<double> TypedSwrLimit(std::string_view text) {
  text = Trimmed(text);
  const std::size_t length = NumberLength(text);
  if (length == 0 || length != text.size()) return std::nullopt;
  const double value = ValueOf(text);
  if (!(value > 1) || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace lobeset
