#pragma once
// How much of each amateur band in a sweep's span an antenna serves: the
// share of the band, within the span, where the SWR is at most a limit.
// Between two points the SWR is taken to change linearly, so a band's ends
// are where that line crosses the limit rather than at the nearest points.

#include <span>
#include <vector>

#include "bands/band_plan.h"
#include "preview/sweep_preview.h"
#include "preview/sweep_scan.h"

namespace lobeset {

// The stretches where the SWR is at most `limit`: each run of SwrBandsAt's,
// its ends moved out to where the SWR interpolated towards the neighbouring
// point (beyond the limit, finite) reaches the limit. A point without a
// finite SWR stops a stretch at the last point that has one. (SwrBandScan's
// ranges, sweep_scan.h; SweepNumbers::swrRanges.)
[[nodiscard]] std::vector<FrequencyRange> SwrRangesAt(std::span<const PreviewPoint> points, double limit);

struct BandCoverage {
  AmateurBand band;
  FrequencyRange inSpan;  // the part of the band inside the sweep's span
  bool partlyInSpan;      // the band reaches beyond the span
  double coveredMHz;      // of inSpan, where SWR <= the limit
  double share;           // coveredMHz / the width of inSpan: 0 to 1
};

// One entry per band of `plan` that overlaps the span of `points` (from the
// first point's frequency to the last's, sweep order ascending), in the
// plan's order. A band that only touches the span's edge is not in it.
[[nodiscard]] std::vector<BandCoverage> CoverageOfBands(std::span<const PreviewPoint> points, const BandPlan& plan,
                                                        double limit);
// The same from a sweep's span (its first and last point's frequencies) and
// its SwrRangesAt.
[[nodiscard]] std::vector<BandCoverage> CoverageOfBands(FrequencyRange span, std::span<const FrequencyRange> ranges,
                                                        const BandPlan& plan);

}  // namespace lobeset
