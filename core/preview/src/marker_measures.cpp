#include "preview/marker_measures.h"

#include <cmath>

namespace lobeset {

std::optional<std::size_t> MinimumSwrPoint(const SweepPreview& preview) { return preview.minimumSwrIndex; }

std::optional<std::size_t> MaximumReturnLossPoint(const SweepPreview& preview) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < preview.points.size(); ++i) {
    const double loss = preview.points[i].returnLossDb;
    if (std::isnan(loss)) continue;
    if (!best || loss > preview.points[*best].returnLossDb) best = i;
  }
  return best;
}

std::vector<std::size_t> SwrDipPoints(const SweepPreview& preview, double limit) {
  std::vector<std::size_t> dips;
  for (const SwrBand& band : SwrBandsOf(preview, limit)) {
    DipScan dip;
    for (std::size_t i = band.first; i <= band.last; ++i) dip.Add(i, ScanPointOf(preview.points[i]));
    if (const std::optional<ScannedPoint>& lowest = dip.Lowest()) dips.push_back(lowest->index);
  }
  return dips;
}

std::vector<ReactanceCrossing> ReactanceCrossings(std::span<const PreviewPoint> points) {
  ReactanceZeroScan scan;
  for (std::size_t i = 0; i < points.size(); ++i) scan.Add(i, ScanPointOf(points[i]));
  return scan.Crossings();
}

std::vector<std::size_t> ReactanceZeroPoints(const SweepPreview& preview) {
  std::vector<std::size_t> points;
  for (const ReactanceCrossing& crossing : ReactanceCrossings(preview.points))
    // Two crossings a point apart can share their nearest point.
    if (points.empty() || points.back() != crossing.nearest) points.push_back(crossing.nearest);
  return points;
}

Reactor ReactorOf(double frequencyMHz, double reactance) {
  const double omega = 2 * M_PI * frequencyMHz * 1e6;
  if (!std::isfinite(reactance) || reactance == 0 || !(omega > 0) || !std::isfinite(omega)) return {};
  if (reactance > 0) return {Reactor::Kind::kInductor, reactance / omega};
  return {Reactor::Kind::kCapacitor, 1 / (omega * -reactance)};
}

CircuitEquivalents EquivalentsOf(const PreviewPoint& point) {
  CircuitEquivalents e;
  e.seriesR = point.R;
  e.seriesX = point.X;
  const double squared = point.R * point.R + point.X * point.X;
  e.parallelR = point.R == 0 ? INFINITY : squared / point.R;
  e.parallelX = point.X == 0 ? INFINITY : squared / point.X;
  e.seriesReactor = ReactorOf(point.frequencyMHz, e.seriesX);
  e.parallelReactor = ReactorOf(point.frequencyMHz, e.parallelX);
  return e;
}

PointDelta DeltaBetween(const PreviewPoint& reference, const PreviewPoint& point) {
  return {point.frequencyMHz - reference.frequencyMHz, point.swr - reference.swr,
          point.returnLossDb - reference.returnLossDb, point.R - reference.R, point.X - reference.X};
}

}  // namespace lobeset
