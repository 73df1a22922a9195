#pragma once
// A sweep's figures for scripts: its span, where the SWR is lowest, where the
// antenna resonates and the bandwidths at an SWR limit, as numbers rather
// than the preview's words.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "impedance/instrument_kind.h"
#include "preview/sweep_preview.h"

namespace lobeset {

// The lowest SWR inside one band at the limit.
struct SwrDip {
  double frequencyMHz;
  double swr;
};

struct SweepNumbers {
  InstrumentKind kind = 0;
  bool kindNamedByArchive = false;
  std::uint64_t points = 0;
  std::optional<double> firstMHz, lastMHz;  // absent without points
  std::optional<double> minimumSwr, minimumAtMHz;
  double swrLimit = kSwrBandLimit;
  // Where the reactance crosses zero, linearly interpolated between the two
  // points around the crossing (a point's own frequency where X is 0 there).
  std::vector<double> reactanceZerosMHz;
  // One per band: its lowest SWR (the first such point).
  std::vector<SwrDip> swrDips;
  // The runs of points with SWR <= swrLimit; width = highMHz - lowMHz.
  std::vector<SwrBand> bands;
};

// The figures of `preview` with bands and dips at `swrLimit`; at 2 they are
// the preview's own bands.
SweepNumbers ComputeSweepNumbers(const SweepPreview& preview, double swrLimit = kSwrBandLimit);

}  // namespace lobeset
