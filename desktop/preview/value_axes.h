#pragma once
// The value axes of the frequency plots (SWR, return loss, and the chosen
// impedance view's: R and X, |Z| and phase, or Q). Each
// is fitted to what is visible, every drawn sweep inside the frequency
// window, unless the user has locked it to typed limits. The rules here are
// Qt-free in all but the point type the curves already use.

#include <QList>
#include <QPointF>
#include <array>
#include <cstddef>
#include <limits>
#include <optional>

#include "desktop/preview/preview_curves.h"
#include "preview/impedance_views.h"
#include "preview/sweep_preview.h"

namespace lobeset::ui {

enum class ValueAxis { kSwr, kReturnLoss, kResistance, kReactance, kMagnitude, kPhase, kQuality };
inline constexpr std::size_t kValueAxes = 7;

// The axes of an impedance view: its left one, and its right one unless
// the view draws a single value (Q).
struct ViewAxes {
  ValueAxis left;
  std::optional<ValueAxis> right;
};
[[nodiscard]] ViewAxes AxesOf(ImpedanceView view);

// What the user chose for the value axes and the SWR of a usable band; the
// same for every plot and text.
struct PlotChoices {
  // Typed limits per axis (ValueAxis order); none: fitted to what is visible.
  std::array<std::optional<AxisRange>, kValueAxes> locked;
  bool swrLogarithmic = false;
  double swrLimit = kSwrBandLimit;  // the bands are where SWR <= this
  // What the impedance plot draws.
  ImpedanceView impedanceView = ImpedanceView::kResistanceReactance;

  [[nodiscard]] const std::optional<AxisRange>& lockedFor(ValueAxis axis) const {
    return locked[static_cast<std::size_t>(axis)];
  }
};

// The SWR limits offered besides a typed one, and what can be typed.
inline constexpr double kOfferedSwrLimits[] = {1.5, 2, 3};
inline constexpr double kLowestSwrLimit = 1.01;
inline constexpr double kHighestSwrLimit = 100;

// The highest SWR an axis is fitted to: above it the dip that matters
// would be a flat line along the bottom.
inline constexpr double kMostFittedSwr = 100;
// What the curves draw for values too large to draw (an infinite SWR or
// return loss): far above any fitted axis, and left out of the fit.
inline constexpr double kDrawnSwrCeiling = 1e4;
inline constexpr double kDrawnLossCeiling = 1e4;

// The range of the values visible: of each curve, the points inside the
// window below `ceiling`. Nothing when no point is.
class VisibleRange {
 public:
  explicit VisibleRange(const AxisRange& window) : m_window(window) {}
  void include(const QList<QPointF>& curve, double ceiling = std::numeric_limits<double>::infinity());
  [[nodiscard]] const std::optional<AxisRange>& range() const { return m_range; }

 private:
  AxisRange m_window;
  std::optional<AxisRange> m_range;
};

// From 1 up to a little above the highest SWR, at least 2.5 so that the
// usual limit of 2 shows; never above twice the lowest (or 10), so that a
// sweep far off resonance at its ends keeps its dip readable, nor above
// kMostFittedSwr.
[[nodiscard]] AxisRange FitSwrAxis(const std::optional<AxisRange>& visible);
// From 0 (or the lowest, when negative) to a little above the highest, at
// least 10 dB.
[[nodiscard]] AxisRange FitReturnLossAxis(const std::optional<AxisRange>& visible);
// The visible range with a margin of 5 % of its span at each end (at least
// a thousandth of its largest value, and kLeastOhmMargin): zoomed into a
// resonance, X fills the plot rather than a sliver near zero.
inline constexpr double kLeastOhmMargin = 2.5;
[[nodiscard]] AxisRange FitOhmAxis(const std::optional<AxisRange>& visible);
// As FitOhmAxis, never below 0: a magnitude has none.
[[nodiscard]] AxisRange FitMagnitudeAxis(const std::optional<AxisRange>& visible);
// The visible phase with a margin of 5 % of its span (at least a degree),
// within −180° and +180°.
[[nodiscard]] AxisRange FitPhaseAxis(const std::optional<AxisRange>& visible);
// From 0 to a little above the highest Q, at least 1.
[[nodiscard]] AxisRange FitQualityAxis(const std::optional<AxisRange>& visible);
// The fit of `axis` to what is visible on it.
[[nodiscard]] AxisRange FitAxis(ValueAxis axis, const std::optional<AxisRange>& visible);

// Finite, and wide enough for ticks: a span below the precision of its
// values would have the axis step its ticks forever.
[[nodiscard]] bool IsDrawableRange(const AxisRange& range);

// A range that can be drawn on a logarithmic SWR axis: from at least 1,
// and higher at the top than at the bottom.
[[nodiscard]] AxisRange LogarithmicSwrRange(const AxisRange& range);

}  // namespace lobeset::ui
