#include "bands/band_plan.h"

#include <algorithm>
#include <cmath>

#include "base/ascii_case.h"
#include "base/quoted_name.h"
#include "touchstone/number_text.h"

namespace lobeset {
namespace {

constexpr std::string_view kBlanks = " \t\r\v\f";

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = line.find_first_not_of(kBlanks);
  while (at != std::string_view::npos) {
    const std::size_t end = std::min(line.find_first_of(kBlanks, at), line.size());
    fields.push_back(line.substr(at, end - at));
    at = line.find_first_not_of(kBlanks, end);
  }
  return fields;
}

std::optional<double> Edge(std::string_view field) {
  if (NumberPrefix(field) != field) return std::nullopt;
  return ParseNumber(field);
}

// The band on one line that is not blank or a comment; the problem's words
// otherwise.
Result<AmateurBand> BandOfLine(const std::vector<std::string_view>& fields, std::uint64_t lineNumber) {
  if (fields.size() < 3) {
    return Status::BadText(lineNumber,
                           "expected a band's name and its lower and upper edge in MHz, as in "
                           "\"40m 7.0 7.2\".");
  }
  const std::string_view lowText = fields[fields.size() - 2];
  const std::string_view highText = fields.back();
  const std::optional<double> low = Edge(lowText);
  const std::optional<double> high = Edge(highText);
  for (const auto& [edge, text] : {std::pair{low, lowText}, std::pair{high, highText}}) {
    if (!edge) {
      return Status::BadText(lineNumber, "\"" + std::string(text) + "\" is not a frequency in MHz (write it as " +
                                             "in 7.05, with a point).");
    }
    if (!(*edge > 0) || !std::isfinite(*edge)) {
      return Status::BadText(lineNumber, "the edge \"" + std::string(text) + "\" is not a frequency above 0 MHz.");
    }
  }
  if (!(*low < *high)) {
    return Status::BadText(lineNumber, "the lower edge " + std::string(lowText) + " MHz is not below the upper edge " +
                                           std::string(highText) + " MHz.");
  }
  // The name is every word before the edges, with the blanks between them as written.
  const std::string_view first = fields.front();
  const std::string_view last = fields[fields.size() - 3];
  return AmateurBand{std::string(first.data(), last.data() + last.size() - first.data()), *low, *high};
}

}  // namespace

std::optional<IaruRegion> BuiltInPlanKey(std::string_view key) {
  if (EqualsIgnoringAsciiCase(key, "iaru1")) return IaruRegion::One;
  if (EqualsIgnoringAsciiCase(key, "iaru2")) return IaruRegion::Two;
  if (EqualsIgnoringAsciiCase(key, "iaru3")) return IaruRegion::Three;
  return std::nullopt;
}

std::string KeyOfBuiltInPlan(IaruRegion region) { return "iaru" + std::to_string(static_cast<int>(region)); }

Result<BandPlan> ParseBandPlan(std::string_view text, std::string name) {
  BandPlan plan{std::move(name), {}};
  std::uint64_t lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::vector<std::string_view> fields = Fields(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    // Band names reach terminals and reports: a word that could not be shown
    // as it is written is refused (blanks, tabs and a CRLF's CR separate words).
    if (std::any_of(fields.begin(), fields.end(),
                    [](std::string_view field) { return QuoteIfUnprintable(field) != field; })) {
      return Status::BadText(lineNumber, "the line holds control characters or bytes that are not UTF-8.");
    }
    if (fields.empty() || fields.front().starts_with('#') || fields.front().starts_with('!') ||
        fields.front().starts_with(';'))
      continue;
    Result<AmateurBand> band = BandOfLine(fields, lineNumber);
    if (!band.ok()) return std::move(band).status();
    plan.bands.push_back(std::move(band).value());
  }
  if (plan.bands.empty()) return Status::BadText(0, "The band plan holds no band.");
  return plan;
}

}  // namespace lobeset
