#include "bands/band_coverage.h"

#include <algorithm>
#include <cmath>

namespace lobeset {
namespace {

// Where the SWR, going linearly from `inside` (at most `limit`) to
// `outside`, reaches `limit`; at `inside` itself when `outside` has no
// finite SWR to go towards.
double LimitCrossing(const PreviewPoint& inside, const PreviewPoint& outside, double limit) {
  if (!std::isfinite(outside.swr)) return inside.frequencyMHz;
  const double t = (limit - inside.swr) / (outside.swr - inside.swr);
  return inside.frequencyMHz + (outside.frequencyMHz - inside.frequencyMHz) * t;
}

}  // namespace

std::vector<FrequencyRange> SwrRangesAt(std::span<const PreviewPoint> points, double limit) {
  std::vector<FrequencyRange> ranges;
  for (const SwrBand& band : SwrBandsAt(points, limit)) {
    const double low = band.first > 0 ? LimitCrossing(points[band.first], points[band.first - 1], limit)
                                      : points[band.first].frequencyMHz;
    const double high = band.last + 1 < points.size() ? LimitCrossing(points[band.last], points[band.last + 1], limit)
                                                      : points[band.last].frequencyMHz;
    ranges.push_back({std::min(low, high), std::max(low, high)});
  }
  return ranges;
}

std::vector<BandCoverage> CoverageOfBands(std::span<const PreviewPoint> points, const BandPlan& plan, double limit) {
  std::vector<BandCoverage> coverage;
  if (points.empty()) return coverage;
  const double spanLow = points.front().frequencyMHz;
  const double spanHigh = points.back().frequencyMHz;
  const std::vector<FrequencyRange> ranges = SwrRangesAt(points, limit);
  for (const AmateurBand& band : plan.bands) {
    const FrequencyRange inSpan{std::max(band.lowMHz, spanLow), std::min(band.highMHz, spanHigh)};
    if (!(inSpan.lowMHz < inSpan.highMHz)) continue;
    double covered = 0;
    for (const FrequencyRange& range : ranges)
      covered += std::max(0.0, std::min(range.highMHz, inSpan.highMHz) - std::max(range.lowMHz, inSpan.lowMHz));
    const double width = inSpan.highMHz - inSpan.lowMHz;
    coverage.push_back(
        {band, inSpan, band.lowMHz < spanLow || band.highMHz > spanHigh, covered, std::min(1.0, covered / width)});
  }
  return coverage;
}

}  // namespace lobeset
