#include "bands/band_coverage.h"

#include <algorithm>

namespace lobeset {

std::vector<FrequencyRange> SwrRangesAt(std::span<const PreviewPoint> points, double limit) {
  SwrBandScan scan(limit);
  for (std::size_t i = 0; i < points.size(); ++i) scan.Add(i, ScanPointOf(points[i]));
  scan.Finish();
  return scan.Ranges();
}

std::vector<BandCoverage> CoverageOfBands(std::span<const PreviewPoint> points, const BandPlan& plan, double limit) {
  if (points.empty()) return {};
  return CoverageOfBands({points.front().frequencyMHz, points.back().frequencyMHz}, SwrRangesAt(points, limit), plan);
}

std::vector<BandCoverage> CoverageOfBands(FrequencyRange span, std::span<const FrequencyRange> ranges,
                                          const BandPlan& plan) {
  std::vector<BandCoverage> coverage;
  for (const AmateurBand& band : plan.bands) {
    const FrequencyRange inSpan{std::max(band.lowMHz, span.lowMHz), std::min(band.highMHz, span.highMHz)};
    if (!(inSpan.lowMHz < inSpan.highMHz)) continue;
    double covered = 0;
    for (const FrequencyRange& range : ranges)
      covered += std::max(0.0, std::min(range.highMHz, inSpan.highMHz) - std::max(range.lowMHz, inSpan.lowMHz));
    const double width = inSpan.highMHz - inSpan.lowMHz;
    coverage.push_back({band, inSpan, band.lowMHz < span.lowMHz || band.highMHz > span.highMHz, covered,
                        std::min(1.0, covered / width)});
  }
  return coverage;
}

}  // namespace lobeset
