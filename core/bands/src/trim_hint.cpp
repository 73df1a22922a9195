#include "bands/trim_hint.h"

#include <cmath>

#include "preview/display_number.h"
#include "preview/preview_texts.h"

namespace lobeset {
namespace {

template <typename Frequencies, typename FrequencyOf>
std::optional<double> NearestTo(double centre, const Frequencies& candidates, FrequencyOf frequencyOf) {
  std::optional<double> nearest;
  for (const auto& candidate : candidates) {
    const double f = frequencyOf(candidate);
    if (!nearest || std::fabs(f - centre) < std::fabs(*nearest - centre)) nearest = f;
  }
  return nearest;
}

}  // namespace

std::optional<TrimHint> TrimHintFor(const AmateurBand& band, const SweepNumbers& numbers) {
  const double centre = band.CentreMHz();
  ResonanceKind kind = ResonanceKind::ReactanceZero;
  std::optional<double> resonance = NearestTo(centre, numbers.reactanceZerosMHz, [](double f) { return f; });
  if (!resonance) {
    kind = ResonanceKind::SwrDip;
    resonance = NearestTo(centre, numbers.swrDips, [](const SwrDip& dip) { return dip.frequencyMHz; });
  }
  if (!resonance) return std::nullopt;
  return TrimHint{*resonance, kind, centre, *resonance / centre - 1};
}

std::string TrimHintText(const TrimHint& hint, const AmateurBand& band, int decimals) {
  const std::string resonance = "resonance " + texts::FrequencyText(hint.resonanceMHz, decimals) + "; ";
  const std::string percent = texts::FixedText(std::fabs(hint.relativeChange) * 100, 1);
  if (percent == "0.0") return resonance + "centred in " + band.name;
  return resonance + (hint.relativeChange > 0 ? "lengthen" : "shorten") + " by ≈" + percent + " % to centre it in " +
         band.name;
}

std::string TrimFormulaText(const TrimHint& hint, int decimals) {
  std::string change = texts::FixedText(hint.relativeChange * 100, 2);
  if (hint.relativeChange >= 0) change.insert(0, "+");
  return "Δl / l ≈ f_res / f_centre − 1 = " + texts::FrequencyText(hint.resonanceMHz, decimals) + " / " +
         texts::FrequencyText(hint.centreMHz, decimals) + " − 1 = " + change +
         " %\nA resonant antenna's frequency goes as one over its length: a resonance above the centre needs a "
         "longer antenna (+), one below it a shorter one (−).";
}

}  // namespace lobeset
