#include "preview/comparison_texts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/portable_math.h"
#include "preview/display_number.h"

namespace lobeset::texts {
namespace {

// A field never holds the table's separators: a file name may.
std::string Field(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return text;
}

}  // namespace

std::string NotReadText(const SweepPreview& preview, int decimals, const FrequencyScale& unit) {
  if (preview.points.empty()) return "no points";
  const auto [low, high] =
      std::minmax_element(preview.points.begin(), preview.points.end(),
                          [](const PreviewPoint& a, const PreviewPoint& b) { return a.frequencyMHz < b.frequencyMHz; });
  const auto inUnit = [&](double mhz) {
    return FixedText(mhz * portable::PowerOfTen(unit.exponent), DecimalsIn(unit, decimals));
  };
  return "outside its span (" + inUnit(low->frequencyMHz) + "–" + inUnit(high->frequencyMHz) + " " + unit.name + ")";
}

ComparedSweep CompareSweepAt(std::string name, const OrderedSweep& sweep, const SweepPreview& preview, double mhz,
                             int decimals, const FrequencyScale& unit) {
  ComparedSweep row{std::move(name), std::nullopt, {}};
  if (const std::optional<PreviewPoint> point = ReadSweepAt(sweep, mhz)) {
    row.readout = ReadPoint(*point, decimals, unit);
  } else {
    row.absent = NotReadText(preview, decimals, unit);
  }
  return row;
}

std::string ComparedSweepHeader(const std::string& frequency) { return "Sweep at " + frequency; }

const std::vector<std::string>& ComparedColumns() {
  static const std::vector<std::string> columns{"SWR", "RL", "Z", "|Z|", "L/C", "Q"};
  return columns;
}

std::string ComparedTable(const std::string& frequency, const std::vector<ComparedSweep>& sweeps) {
  std::string text = ComparedSweepHeader(frequency);
  for (const std::string& column : ComparedColumns()) text += "\t" + column;
  text += "\n";
  for (const ComparedSweep& sweep : sweeps) {
    text += Field(sweep.name);
    if (const std::optional<PointReadout>& r = sweep.readout) {
      for (const std::string* field : {&r->swr, &r->returnLoss, &r->impedance, &r->magnitude, &r->element, &r->q})
        text += "\t" + *field;
    } else {
      text += "\t" + sweep.absent + std::string(ComparedColumns().size() - 1, '\t');
    }
    text += "\n";
  }
  return text;
}

std::string DifferenceName(DifferenceQuantity quantity) {
  switch (quantity) {
    case DifferenceQuantity::kSwr:
      return "ΔSWR";
    case DifferenceQuantity::kReturnLoss:
      return "ΔRL (dB)";
    case DifferenceQuantity::kMagnitude:
      return "Δ|Z| (Ohm)";
  }
  return {};
}

}  // namespace lobeset::texts
