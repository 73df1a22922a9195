#pragma once
// Sweeps compared at one frequency, and one sweep's difference from another,
// for sweeps whose points lie at different frequencies.
//
// A sweep is read at a frequency between its two points nearest below and
// above it: S11 taken linearly between theirs (real and imaginary parts, as
// Touchstone readers interpolate), and R, X, SWR and return loss worked out
// from that S11 against the sweep's reference. At a frequency of its own a
// sweep reads as that point (the first in sweep order when several share it).
// Beyond its lowest or highest frequency a sweep is not read at all: it was
// not measured there. A long sweep's envelope is read between the points it
// holds.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "preview/sweep_preview.h"

namespace lobeset {

// The indices of `points` in ascending frequency; points of equal frequency
// keep their sweep order.
[[nodiscard]] std::vector<std::size_t> FrequencyOrderOf(std::span<const PreviewPoint> points);

// A sweep as it is read at a frequency: its points in sweep order, their
// order by frequency (FrequencyOrderOf) and the reference of their S11.
struct OrderedSweep {
  std::span<const PreviewPoint> points;
  std::span<const std::size_t> byFrequency;
  double referenceOhms = 50;
};

// The sweep at `mhz`; nothing outside its span (or without points).
[[nodiscard]] std::optional<PreviewPoint> ReadSweepAt(const OrderedSweep& sweep, double mhz);

// The index (in sweep order) of the point nearest `mhz` in frequency, the
// first in sweep order among equally near ones; nothing without points.
[[nodiscard]] std::optional<std::size_t> NearestPointAt(const OrderedSweep& sweep, double mhz);

// What a difference trace compares.
enum class DifferenceQuantity { kSwr, kReturnLoss, kMagnitude };

struct DifferencePoint {
  double frequencyMHz;
  double value;  // NaN or infinite where either sweep's value is not finite
};

// `sweep` less `reference` in `quantity` (SWR, return loss in dB, |Z| in
// ohms) at every frequency where either has a point and both are read, in
// ascending frequency, each frequency once. Empty when their spans do not
// overlap.
[[nodiscard]] std::vector<DifferencePoint> SweepDifference(const OrderedSweep& sweep, const OrderedSweep& reference,
                                                           DifferenceQuantity quantity);

}  // namespace lobeset
