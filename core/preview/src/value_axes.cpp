#include "preview/value_axes.h"

#include <algorithm>
#include <cmath>

namespace lobeset {

void VisibleRange::include(double frequencyMHz, double value, double ceiling) {
  if (frequencyMHz < m_window.low || frequencyMHz > m_window.high) return;
  if (!std::isfinite(value) || value >= ceiling) return;
  if (!m_range) {
    m_range = AxisRange{value, value};
    return;
  }
  m_range->low = std::min(m_range->low, value);
  m_range->high = std::max(m_range->high, value);
}

double FittedCeiling(ValueAxis axis) {
  switch (axis) {
    case ValueAxis::kSwr:
      return kDrawnSwrCeiling;
    case ValueAxis::kReturnLoss:
      return kDrawnLossCeiling;
    default:
      return std::numeric_limits<double>::infinity();
  }
}

AxisRange FitSwrAxis(const std::optional<AxisRange>& visible) {
  if (!visible) return {1, 10};
  const double ceiling = std::min(std::max(10.0, 2 * visible->low), kMostFittedSwr);
  return {1, std::clamp(1.05 * visible->high, 2.5, ceiling)};
}

AxisRange FitReturnLossAxis(const std::optional<AxisRange>& visible) {
  if (!visible) return {0, 40};
  return {std::min(0.0, visible->low), std::max(10.0, 1.05 * visible->high)};
}

AxisRange FitOhmAxis(const std::optional<AxisRange>& visible) {
  if (!visible) return {-50, 50};
  const AxisRange range = *visible;
  // A resistance that stays put still varies in its last bits: a margin of
  // a thousandth of the value, and never less than kLeastOhmMargin, keeps
  // such a line flat and its labels short.
  const double magnitude = std::max(std::fabs(range.low), std::fabs(range.high));
  const double pad = std::max({0.05 * (range.high - range.low), 1e-3 * magnitude, kLeastOhmMargin});
  return {range.low - pad, range.high + pad};
}

AxisRange FitMagnitudeAxis(const std::optional<AxisRange>& visible) {
  if (!visible) return {0, 100};
  const AxisRange fitted = FitOhmAxis(visible);
  return {std::max(fitted.low, 0.0), fitted.high};
}

AxisRange FitPhaseAxis(const std::optional<AxisRange>& visible) {
  if (!visible) return {-90, 90};
  const double pad = std::max(0.05 * (visible->high - visible->low), 1.0);
  return {std::max(visible->low - pad, -180.0), std::min(visible->high + pad, 180.0)};
}

AxisRange FitQualityAxis(const std::optional<AxisRange>& visible) {
  if (!visible) return {0, 10};
  return {0, std::max(1.0, 1.05 * visible->high)};
}

AxisRange FitAxis(ValueAxis axis, const std::optional<AxisRange>& visible) {
  switch (axis) {
    case ValueAxis::kSwr:
      return FitSwrAxis(visible);
    case ValueAxis::kReturnLoss:
      return FitReturnLossAxis(visible);
    case ValueAxis::kResistance:
    case ValueAxis::kReactance:
      return FitOhmAxis(visible);
    case ValueAxis::kMagnitude:
      return FitMagnitudeAxis(visible);
    case ValueAxis::kPhase:
      return FitPhaseAxis(visible);
    case ValueAxis::kQuality:
      return FitQualityAxis(visible);
  }
  return FitOhmAxis(visible);
}

double ValueOn(ValueAxis axis, const PreviewPoint& point) {
  switch (axis) {
    case ValueAxis::kSwr:
      return point.swr;
    case ValueAxis::kReturnLoss:
      return point.returnLossDb;
    case ValueAxis::kResistance:
      return point.R;
    case ValueAxis::kReactance:
      return point.X;
    case ValueAxis::kMagnitude:
      return ImpedanceMagnitude(point);
    case ValueAxis::kPhase:
      return ImpedancePhaseDegrees(point);
    case ValueAxis::kQuality:
      return QualityFactor(point);
  }
  return point.R;
}

AxisRange FitAxisToSweeps(ValueAxis axis, std::span<const std::vector<PreviewPoint>* const> sweeps,
                          const AxisRange& window) {
  VisibleRange visible(window);
  const double ceiling = FittedCeiling(axis);
  for (const std::vector<PreviewPoint>* points : sweeps)
    for (const PreviewPoint& p : *points) visible.include(p.frequencyMHz, ValueOn(axis, p), ceiling);
  return FitAxis(axis, visible.range());
}

ViewAxes AxesOf(ImpedanceView view) {
  switch (view) {
    case ImpedanceView::kResistanceReactance:
      break;
    case ImpedanceView::kMagnitudePhase:
      return {ValueAxis::kMagnitude, ValueAxis::kPhase};
    case ImpedanceView::kQuality:
      return {ValueAxis::kQuality, std::nullopt};
  }
  return {ValueAxis::kResistance, ValueAxis::kReactance};
}

bool IsDrawableRange(const AxisRange& range) {
  if (!std::isfinite(range.low) || !std::isfinite(range.high)) return false;
  const double magnitude = std::max({std::fabs(range.low), std::fabs(range.high), 1.0});
  return range.high - range.low >= 1e-9 * magnitude;
}

AxisRange LogarithmicSwrRange(const AxisRange& range) {
  const double low = std::max(range.low, 1.0);
  return {low, std::max(range.high, low * 1.01)};
}

}  // namespace lobeset
