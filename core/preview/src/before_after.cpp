#include "preview/before_after.h"

#include <algorithm>
#include <cmath>

#include "preview/display_number.h"
#include "preview/preview_texts.h"

namespace lobeset {
namespace {

template <typename Candidates, typename FrequencyOf>
std::optional<double> NearestTo(double target, const Candidates& candidates, FrequencyOf frequencyOf) {
  std::optional<double> nearest;
  for (const auto& candidate : candidates) {
    const double f = frequencyOf(candidate);
    if (!nearest || std::fabs(f - target) < std::fabs(*nearest - target)) nearest = f;
  }
  return nearest;
}

std::string KilohertzText(double mhz, int decimals) {
  return texts::FixedText(mhz * 1000, std::max(decimals - 3, 0)) + " kHz";
}

// "+100 kHz", "−0.06": `magnitude` signed as `difference` is; a change
// too small to show has no sign.
std::string ChangeText(double difference, const std::string& magnitude) {
  if (magnitude.find_first_of("123456789") == std::string::npos) return magnitude;
  return (difference < 0 ? "−" : "+") + magnitude;
}

// "label before → after (change)", each value worded by `value`, the size
// of the change by `magnitude` (ChangeText adds its sign).
template <typename Value, typename Magnitude>
std::string FigureText(const std::string& label, const FigureChange& figure, Value value, Magnitude magnitude) {
  const auto worded = [&](const std::optional<double>& v) { return v ? value(*v) : std::string("none"); };
  std::string text = label + " " + worded(figure.before) + " → " + worded(figure.after);
  if (const std::optional<double> difference = figure.Difference())
    text += " (" + ChangeText(*difference, magnitude(std::fabs(*difference))) + ")";
  return text;
}

}  // namespace

std::optional<double> ResonanceNearMinimum(const SweepNumbers& numbers) {
  if (!numbers.minimumAtMHz) return std::nullopt;
  const double minimum = *numbers.minimumAtMHz;
  if (std::optional<double> zero = NearestTo(minimum, numbers.reactanceZerosMHz, [](double f) { return f; }))
    return zero;
  return NearestTo(minimum, numbers.swrDips, [](const SwrDip& dip) { return dip.frequencyMHz; });
}

std::optional<double> BandwidthAroundMinimum(const SweepNumbers& numbers) {
  if (!numbers.minimumAtMHz) return std::nullopt;
  const double minimum = *numbers.minimumAtMHz;
  for (const SwrBand& band : numbers.bands)
    if (band.lowMHz <= minimum && minimum <= band.highMHz) return band.highMHz - band.lowMHz;
  return std::nullopt;
}

BeforeAfter CompareBeforeAfter(const SweepNumbers& before, const SweepNumbers& after) {
  return {before.swrLimit,
          {ResonanceNearMinimum(before), ResonanceNearMinimum(after)},
          {BandwidthAroundMinimum(before), BandwidthAroundMinimum(after)},
          {before.minimumSwr, after.minimumSwr}};
}

std::string BeforeAfterText(const BeforeAfter& change, int decimals) {
  const auto kilohertz = [decimals](double mhz) { return KilohertzText(mhz, decimals); };
  const auto megahertz = [decimals](double mhz) { return texts::FrequencyText(mhz, decimals); };
  return FigureText("Resonance", change.resonanceMHz, megahertz, kilohertz) + " · " +
         FigureText("bandwidth at SWR ≤ " + texts::SignificantText(change.swrLimit, 6), change.bandwidthMHz, kilohertz,
                    kilohertz) +
         " · " +
         FigureText(
             "minimum SWR", change.minimumSwr, [](double swr) { return texts::SwrText(swr); },
             [](double swr) { return texts::FixedText(swr, 2); });
}

}  // namespace lobeset
