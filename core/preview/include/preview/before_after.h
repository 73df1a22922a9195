#pragma once
// Two sweeps of one antenna, before and after a change to it (trimmed, moved,
// fed elsewhere): how its resonance moved, how the bandwidth at the SWR
// limit changed and how the lowest SWR changed. Each sweep is measured
// where it is used, around its lowest SWR.

#include <optional>
#include <string>

#include "preview/sweep_numbers.h"

namespace lobeset {

// A figure of both sweeps; absent where a sweep has none.
struct FigureChange {
  std::optional<double> before;
  std::optional<double> after;

  // after - before, when both sweeps have the figure.
  [[nodiscard]] std::optional<double> Difference() const {
    if (!before || !after) return std::nullopt;
    return *after - *before;
  }
};

struct BeforeAfter {
  double swrLimit = kSwrBandLimit;  // the bandwidths' limit
  FigureChange resonanceMHz;        // ResonanceNearMinimum
  FigureChange bandwidthMHz;        // BandwidthAroundMinimum
  FigureChange minimumSwr;
};

// The resonance a sweep is used at: of the frequencies where its reactance
// crosses zero, the one nearest its lowest SWR; when it crosses nowhere,
// the SWR dip nearest it (the lowest SWR itself when that is within the
// limit). Absent without a finite SWR, or with neither.
[[nodiscard]] std::optional<double> ResonanceNearMinimum(const SweepNumbers& numbers);

// The width of the band at the limit that holds the lowest SWR (its points'
// frequencies, as SweepNumbers::bands); absent when the lowest SWR is above
// the limit.
[[nodiscard]] std::optional<double> BandwidthAroundMinimum(const SweepNumbers& numbers);

// The figures of both sweeps; both sets of numbers are computed at one SWR
// limit, `before`'s is the one kept.
[[nodiscard]] BeforeAfter CompareBeforeAfter(const SweepNumbers& before, const SweepNumbers& after);

// "Resonance 14.000 MHz → 14.100 MHz (+100 kHz) · bandwidth at SWR ≤ 2
// 700 kHz → 800 kHz (+100 kHz) · minimum SWR 1.11 → 1.05 (−0.06)"; a figure
// a sweep lacks reads "none" and its change is left out, a change too small
// to show has no sign. Frequencies with
// `decimals` in MHz (widths and moves in kHz, three fewer).
[[nodiscard]] std::string BeforeAfterText(const BeforeAfter& change, int decimals);

}  // namespace lobeset
