#include "preview/sweep_numbers.h"

#include <cmath>

namespace lobeset {
namespace {

std::vector<double> ReactanceZeros(const std::vector<PreviewPoint>& points) {
  std::vector<double> zeros;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PreviewPoint& a = points[i];
    if (!std::isfinite(a.X)) continue;
    if (a.X == 0) {
      zeros.push_back(a.frequencyMHz);
      continue;
    }
    if (i + 1 == points.size()) break;
    const PreviewPoint& b = points[i + 1];
    // A zero at b itself is counted at b, not twice.
    if (!std::isfinite(b.X) || b.X == 0 || (a.X < 0) == (b.X < 0)) continue;
    zeros.push_back(a.frequencyMHz + (b.frequencyMHz - a.frequencyMHz) * a.X / (a.X - b.X));
  }
  return zeros;
}

SwrDip LowestIn(const SwrBand& band, const std::vector<PreviewPoint>& points) {
  std::size_t best = band.first;
  for (std::size_t i = band.first + 1; i <= band.last; ++i)
    if (points[i].swr < points[best].swr) best = i;
  return {points[best].frequencyMHz, points[best].swr};
}

}  // namespace

SweepNumbers ComputeSweepNumbers(const SweepPreview& preview, double swrLimit) {
  SweepNumbers numbers;
  numbers.kind = preview.kind;
  numbers.kindNamedByArchive = preview.kindNamedByArchive;
  numbers.points = SweepPointCount(preview);
  numbers.swrLimit = swrLimit;
  if (!preview.points.empty()) {
    numbers.firstMHz = preview.points.front().frequencyMHz;
    numbers.lastMHz = preview.points.back().frequencyMHz;
  }
  if (preview.minimumSwrIndex) {
    const PreviewPoint& best = preview.points[*preview.minimumSwrIndex];
    numbers.minimumSwr = best.swr;
    numbers.minimumAtMHz = best.frequencyMHz;
  }
  numbers.reactanceZerosMHz = ReactanceZeros(preview.points);
  numbers.bands = SwrBandsOf(preview, swrLimit);
  for (const SwrBand& band : numbers.bands) numbers.swrDips.push_back(LowestIn(band, preview.points));
  return numbers;
}

}  // namespace lobeset
