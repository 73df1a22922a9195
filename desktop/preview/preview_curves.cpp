#include "preview_curves.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "desktop/preview/value_axes.h"

namespace lobeset::ui {
namespace {

// Range of the finite values; nothing when there are none.
template <typename Value>
std::optional<AxisRange> FiniteRange(const std::vector<PreviewPoint>& points, Value value) {
  std::optional<AxisRange> range;
  for (const PreviewPoint& p : points) {
    const double v = value(p);
    if (!std::isfinite(v)) continue;
    if (!range) {
      range = AxisRange{v, v};
      continue;
    }
    range->low = std::min(range->low, v);
    range->high = std::max(range->high, v);
  }
  return range;
}

AxisRange Widened(AxisRange range) {
  const double pad =
      range.high > range.low ? 0.05 * (range.high - range.low) : std::max(1e-3, 1e-3 * std::fabs(range.low));
  return {range.low - pad, range.high + pad};
}

// The curve of value(point) against frequency. Values that are not finite
// are left out; a sweep longer than 2 * slices keeps the lowest and highest
// point of each slice, in sweep order.
template <typename Value>
QList<QPointF> Envelope(std::span<const PreviewPoint> points, Value value, int slices) {
  QList<QPointF> curve;
  const std::size_t n = points.size();
  const auto sliceCount = static_cast<std::size_t>(std::max(slices, 1));
  if (n <= 2 * sliceCount) {
    curve.reserve(static_cast<qsizetype>(n));
    for (const PreviewPoint& p : points) {
      const double v = value(p);
      if (std::isfinite(v)) curve.append({p.frequencyMHz, v});
    }
    return curve;
  }
  curve.reserve(static_cast<qsizetype>(2 * sliceCount));
  for (std::size_t s = 0; s < sliceCount; ++s) {
    const std::size_t begin = n * s / sliceCount;
    const std::size_t end = n * (s + 1) / sliceCount;
    std::size_t lowest = end, highest = end;
    double lowValue = 0, highValue = 0;
    for (std::size_t i = begin; i < end; ++i) {
      const double v = value(points[i]);
      if (!std::isfinite(v)) continue;
      if (lowest == end || v < lowValue) lowest = i, lowValue = v;
      if (highest == end || v > highValue) highest = i, highValue = v;
    }
    if (lowest == end) continue;
    const std::size_t first = std::min(lowest, highest);
    const std::size_t second = std::max(lowest, highest);
    curve.append({points[first].frequencyMHz, value(points[first])});
    if (second != first) curve.append({points[second].frequencyMHz, value(points[second])});
  }
  return curve;
}

AxisRange SwrAxis(const SweepPreview& preview) {
  return FitSwrAxis(FiniteRange(preview.points, [](const PreviewPoint& p) { return p.swr; }));
}

// Stretches of consecutive points (sweep order) whose SWR is above `top`;
// stretches closer than a slice of the span are drawn as one.
template <typename Point, typename Frequency, typename Swr>
QList<AxisRange> OffScale(std::span<const Point> points, Frequency frequency, Swr swr, double top,
                          const AxisRange& frequencies, int slices) {
  QList<AxisRange> stretches;
  const double join = (frequencies.high - frequencies.low) / std::max(slices, 1);
  bool inside = false;
  for (const Point& p : points) {
    const double mhz = frequency(p);
    if (!(swr(p) > top)) {
      inside = false;
      continue;
    }
    if (!inside && !stretches.isEmpty() && std::fabs(mhz - stretches.back().high) <= join) inside = true;
    if (inside) {
      stretches.back().low = std::min(stretches.back().low, mhz);
      stretches.back().high = std::max(stretches.back().high, mhz);
    } else {
      stretches.append({mhz, mhz});
      inside = true;
    }
  }
  return stretches;
}

// A mismatch (infinite SWR) or a perfect match (infinite return loss) is
// drawn at a ceiling far above any fitted axis, so that it shows as a line
// off the top of the plot, whatever the axis.
FrequencyCurves FrequencyEnvelopes(std::span<const PreviewPoint> points, int slices,
                                   std::optional<ImpedanceView> only = std::nullopt) {
  FrequencyCurves curves;
  curves.swr = Envelope(
      points, [](const PreviewPoint& p) { return std::min(p.swr, kDrawnSwrCeiling); }, slices);
  curves.returnLoss = Envelope(
      points, [](const PreviewPoint& p) { return std::min(p.returnLossDb, kDrawnLossCeiling); }, slices);
  curves.resistance = Envelope(
      points, [](const PreviewPoint& p) { return p.R; }, slices);
  curves.reactance = Envelope(
      points, [](const PreviewPoint& p) { return p.X; }, slices);
  // |Z|, the phase and Q cost a square root or an arc tangent a point: a
  // zoom step builds only those of the view drawn.
  if (!only || *only == ImpedanceView::kMagnitudePhase) {
    curves.magnitude = Envelope(points, ImpedanceMagnitude, slices);
    curves.phase = Envelope(points, ImpedancePhaseDegrees, slices);
  }
  if (!only || *only == ImpedanceView::kQuality) curves.quality = Envelope(points, QualityFactor, slices);
  return curves;
}

}  // namespace

PreviewCurves BuildPreviewCurves(const SweepPreview& preview, int slices) {
  PreviewCurves curves;
  const auto& points = preview.points;
  curves.frequencyMHz =
      Widened(FiniteRange(points, [](const PreviewPoint& p) { return p.frequencyMHz; }).value_or(AxisRange{0, 0}));
  curves.swrAxis = SwrAxis(preview);

  curves.frequenciesRise =
      std::is_sorted(points.begin(), points.end(),
                     [](const PreviewPoint& a, const PreviewPoint& b) { return a.frequencyMHz < b.frequencyMHz; });

  FrequencyCurves frequencyCurves = FrequencyEnvelopes(points, slices);
  curves.swr = std::move(frequencyCurves.swr);
  curves.returnLoss = std::move(frequencyCurves.returnLoss);
  curves.resistance = std::move(frequencyCurves.resistance);
  curves.reactance = std::move(frequencyCurves.reactance);
  curves.magnitude = std::move(frequencyCurves.magnitude);
  curves.phase = std::move(frequencyCurves.phase);
  curves.quality = std::move(frequencyCurves.quality);

  curves.swrOffScale = OffScale(
      std::span(points), [](const PreviewPoint& p) { return p.frequencyMHz; },
      [](const PreviewPoint& p) { return p.swr; }, curves.swrAxis.high, curves.frequencyMHz, slices);

  curves.reflection.reserve(static_cast<qsizetype>(points.size()));
  curves.reflectionMHz.reserve(static_cast<qsizetype>(points.size()));
  for (const PreviewPoint& p : points) {
    if (!std::isfinite(p.s11Re) || !std::isfinite(p.s11Im)) continue;
    curves.reflection.append({p.s11Re, p.s11Im});
    curves.reflectionMHz.append(p.frequencyMHz);
  }

  if (preview.minimumSwrIndex) {
    const PreviewPoint& best = points[*preview.minimumSwrIndex];
    curves.minimumSwr = QPointF(best.frequencyMHz, best.swr);
    curves.minimumReflection = QPointF(best.s11Re, best.s11Im);
  }
  return curves;
}

FrequencyCurves FrequencyCurvesOf(const PreviewCurves& curves) {
  return {curves.swr,       curves.returnLoss, curves.resistance, curves.reactance,
          curves.magnitude, curves.phase,      curves.quality};
}

ImpedanceCurves ImpedanceCurvesOf(ImpedanceView view, const FrequencyCurves& curves) {
  switch (view) {
    case ImpedanceView::kResistanceReactance:
      break;
    case ImpedanceView::kMagnitudePhase:
      return {curves.magnitude, curves.phase};
    case ImpedanceView::kQuality:
      return {curves.quality, {}};
  }
  return {curves.resistance, curves.reactance};
}

namespace {

// The points of a sweep whose frequencies rise that lie inside the window,
// and one beyond each edge, so that the lines reach the plot's sides.
std::span<const PreviewPoint> InWindow(std::span<const PreviewPoint> points, const AxisRange& windowMHz) {
  const auto below = [](const PreviewPoint& p, double mhz) { return p.frequencyMHz < mhz; };
  const auto above = [](double mhz, const PreviewPoint& p) { return mhz < p.frequencyMHz; };
  auto first = std::lower_bound(points.begin(), points.end(), windowMHz.low, below);
  auto last = std::upper_bound(first, points.end(), windowMHz.high, above);
  if (first != points.begin()) --first;
  if (last != points.end()) ++last;
  return {first, last};
}

}  // namespace

std::optional<FrequencyCurves> BuildWindowCurves(const SweepPreview& preview, const PreviewCurves& whole,
                                                 const AxisRange& windowMHz, int slices,
                                                 std::optional<ImpedanceView> only) {
  const std::vector<PreviewPoint>& points = preview.points;
  if (!whole.frequenciesRise || points.size() <= 2 * static_cast<std::size_t>(std::max(slices, 1))) return std::nullopt;
  const std::span<const PreviewPoint> inside = InWindow(points, windowMHz);
  if (inside.size() == points.size()) return std::nullopt;
  return FrequencyEnvelopes(inside, slices, only);
}

std::optional<SweepRange> WindowToRead(const SweepPreview& preview, const PreviewCurves& whole,
                                       const AxisRange& windowMHz, std::uint64_t most) {
  if (preview.sweepIndex.empty() || !whole.frequenciesRise) return std::nullopt;
  const std::span<const PreviewPoint> held = InWindow(preview.points, windowMHz);
  if (held.empty() || held.size() == preview.points.size()) return std::nullopt;
  const auto from = static_cast<std::size_t>(held.data() - preview.points.data());
  const std::uint64_t first = preview.sweepIndex[from];
  const std::uint64_t count = preview.sweepIndex[from + held.size() - 1] - first + 1;
  if (count > most) return std::nullopt;
  return SweepRange{first, count};
}

QList<AxisRange> SwrOffScale(const QList<QPointF>& swr, double top, const AxisRange& windowMHz, int slices) {
  // Only the stretches in the window: the part of the curve beyond its edges is not drawn.
  QList<QPointF> inside;
  for (const QPointF& p : swr)
    if (p.x() >= windowMHz.low && p.x() <= windowMHz.high) inside.append(p);
  return OffScale(
      std::span<const QPointF>(inside), [](const QPointF& p) { return p.x(); }, [](const QPointF& p) { return p.y(); },
      top, windowMHz, slices);
}

FrequencyCurves WindowCurvesOf(std::span<const PreviewPoint> read, const AxisRange& windowMHz, int slices) {
  return FrequencyEnvelopes(InWindow(read, windowMHz), slices);
}

}  // namespace lobeset::ui
