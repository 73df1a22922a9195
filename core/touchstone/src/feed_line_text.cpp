#include "touchstone/feed_line_text.h"

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "double_chars.h"
#include "line/cable_presets.h"

namespace lobeset {
namespace {

constexpr double kHzPerMHz = 1e6;

// The whole of `text` as a finite decimal number: an optional "-", digits
// with an optional ".", an optional exponent; nothing for anything else
// (empty, trailing characters, "inf", out of range). Read through the number
// text's own conversion, which every toolchain of the project has.
std::optional<double> Number(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  std::string_view rest = negative ? text.substr(1) : text;
  std::string plain;  // the exponent's "+" dropped, which the conversion does not take
  std::size_t i = 0;
  std::size_t digits = 0;
  while (i < rest.size() && (std::isdigit(static_cast<unsigned char>(rest[i])) || rest[i] == '.')) {
    if (rest[i] == '.' && rest.substr(0, i).find('.') != std::string_view::npos) return std::nullopt;
    digits += rest[i] != '.';
    plain += rest[i++];
  }
  if (digits == 0) return std::nullopt;
  if (i < rest.size() && (rest[i] == 'e' || rest[i] == 'E')) {
    plain += 'e';
    ++i;
    if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) {
      if (rest[i] == '-') plain += '-';
      ++i;
    }
    const std::size_t exponentStart = i;
    while (i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i]))) plain += rest[i++];
    if (i == exponentStart) return std::nullopt;
  }
  if (i != rest.size()) return std::nullopt;
  double value = 0;
  if (ParseDoubleChars(plain.data(), plain.data() + plain.size(), value) != std::errc()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

std::vector<std::string_view> Fields(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    fields.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  fields.push_back(text.substr(start));
  return fields;
}

ParsedFeedLine Problem(std::string_view wanted, std::string_view given) {
  return {std::nullopt, "takes " + std::string(wanted) + ", not \"" + std::string(given) + "\"."};
}

std::string CableKeys() {
  std::string keys;
  for (const CablePreset& cable : CablePresets()) {
    if (!keys.empty()) keys += ", ";
    keys += cable.key;
  }
  return keys;
}

constexpr std::string_view kForms = "LENGTH,VF[,Z0[,LOSS@FREQ]] or CABLE:LENGTH";
constexpr std::string_view kLengthWanted = "a length in metres above 0";

std::optional<double> Length(std::string_view text) {
  const std::optional<double> metres = Number(text);
  return metres && *metres > 0 ? metres : std::nullopt;
}

ParsedFeedLine CableLine(std::string_view text, std::size_t colon) {
  const std::string_view key = text.substr(0, colon);
  const std::optional<CablePreset> cable = CablePresetNamed(key);
  if (!cable) return Problem("one of the cables " + CableKeys() + " before the colon", key);
  const std::string_view lengthText = text.substr(colon + 1);
  const std::optional<double> length = Length(lengthText);
  if (!length) return Problem(kLengthWanted, lengthText);
  return {LineOfCable(*cable, *length), {}};
}

ParsedFeedLine ValuesLine(std::string_view text) {
  const std::vector<std::string_view> fields = Fields(text, ',');
  if (fields.size() < 2 || fields.size() > 4) return Problem(kForms, text);
  FeedLine line;
  const std::optional<double> length = Length(fields[0]);
  if (!length) return Problem(kLengthWanted, fields[0]);
  line.lengthMetres = *length;
  const std::optional<double> velocityFactor = Number(fields[1]);
  if (!velocityFactor || *velocityFactor <= 0 || *velocityFactor > 1) {
    return Problem("a velocity factor above 0 and at most 1", fields[1]);
  }
  line.velocityFactor = *velocityFactor;
  if (fields.size() > 2) {
    const std::optional<double> z0 = Number(fields[2]);
    if (!z0 || *z0 <= 0) return Problem("a Z0 in ohms above 0", fields[2]);
    line.z0Ohms = *z0;
  }
  if (fields.size() > 3) {
    const std::vector<std::string_view> loss = Fields(fields[3], '@');
    const std::optional<double> db = loss.size() == 2 ? Number(loss[0]) : std::nullopt;
    const std::optional<double> mhz = loss.size() == 2 ? Number(loss[1]) : std::nullopt;
    if (!db || *db < 0 || !mhz || *mhz <= 0) {
      return Problem("a loss as DB@MHZ (dB per 100 m, 0 or more, at a frequency in MHz above 0)", fields[3]);
    }
    line.lossDbPer100m = *db;
    line.lossFrequencyHz = *mhz * kHzPerMHz;
  }
  return {line, {}};
}

std::string Shortest(double value) {
  char text[32];
  char* const end = DoubleToShortestChars(text, text + sizeof text, value);
  return end == text + sizeof text ? std::string() : std::string(text, end);
}

}  // namespace

ParsedFeedLine ParseFeedLine(std::string_view text) {
  const std::size_t colon = text.find(':');
  return colon == std::string_view::npos ? ValuesLine(text) : CableLine(text, colon);
}

std::string DescribeFeedLine(const FeedLine& line) {
  std::string text;
  if (!line.cableName.empty()) text = std::string(line.cableName) + ", ";
  text += Shortest(line.lengthMetres) + " m, VF " + Shortest(line.velocityFactor) + ", Z0 " + Shortest(line.z0Ohms) +
          " Ohm, ";
  if (line.IsLossless()) return text + "lossless";
  return text + Shortest(line.lossDbPer100m) + " dB/100 m at " + Shortest(line.lossFrequencyHz / kHzPerMHz) + " MHz";
}

std::string FeedLineArgument(const FeedLine& line) {
  for (const CablePreset& cable : CablePresets()) {
    if (line == LineOfCable(cable, line.lengthMetres))
      return std::string(cable.key) + ":" + Shortest(line.lengthMetres);
  }
  std::string text = Shortest(line.lengthMetres) + "," + Shortest(line.velocityFactor) + "," + Shortest(line.z0Ohms);
  if (line.IsLossless()) return text;
  return text + "," + Shortest(line.lossDbPer100m) + "@" + Shortest(line.lossFrequencyHz / kHzPerMHz);
}

}  // namespace lobeset
