#include "preview/sweep_numbers.h"

#include "preview/marker_measures.h"

namespace lobeset {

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
  for (const ReactanceCrossing& crossing : ReactanceCrossings(preview.points))
    numbers.reactanceZerosMHz.push_back(crossing.frequencyMHz);
  numbers.bands = SwrBandsOf(preview, swrLimit);
  for (const std::size_t dip : SwrDipPoints(preview, swrLimit))
    numbers.swrDips.push_back({preview.points[dip].frequencyMHz, preview.points[dip].swr});
  return numbers;
}

}  // namespace lobeset
