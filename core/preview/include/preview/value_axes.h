#pragma once
// The value axes of the frequency plots (SWR, return loss, and the chosen
// impedance view's: R and X, |Z| and phase, or Q), fitted to what is
// visible: every drawn sweep inside the frequency window. The desktop's
// plots and the page's fit their axes by these rules, so both show a zoomed
// dip alike.

#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "preview/impedance_views.h"
#include "preview/sweep_preview.h"

namespace lobeset {

struct AxisRange {
  double low = 0;
  double high = 1;
};

enum class ValueAxis { kSwr, kReturnLoss, kResistance, kReactance, kMagnitude, kPhase, kQuality };
inline constexpr std::size_t kValueAxes = 7;

// The axes of an impedance view: its left one, and its right one unless
// the view draws a single value (Q).
struct ViewAxes {
  ValueAxis left;
  std::optional<ValueAxis> right;
};
[[nodiscard]] ViewAxes AxesOf(ImpedanceView view);

// The highest SWR an axis is fitted to: above it the dip that matters
// would be a flat line along the bottom.
inline constexpr double kMostFittedSwr = 100;
// What the plots draw for values too large to draw (an infinite SWR or
// return loss): far above any fitted axis, and left out of the fit.
inline constexpr double kDrawnSwrCeiling = 1e4;
inline constexpr double kDrawnLossCeiling = 1e4;
// The values of `axis` at or above this are left out of its fit.
[[nodiscard]] double FittedCeiling(ValueAxis axis);

// The range of the values visible: of the points inside the window below
// `ceiling`. Nothing when no point is.
class VisibleRange {
 public:
  explicit VisibleRange(const AxisRange& window) : m_window(window) {}
  void include(double frequencyMHz, double value, double ceiling = std::numeric_limits<double>::infinity());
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

// The value a point shows on `axis` (SWR, return loss in dB, R, X, |Z|,
// phase in degrees, Q).
[[nodiscard]] double ValueOn(ValueAxis axis, const PreviewPoint& point);

// `axis` fitted to the points of every sweep of `sweeps` whose frequency is
// inside `window`, as the plots draw them.
[[nodiscard]] AxisRange FitAxisToSweeps(ValueAxis axis, std::span<const std::vector<PreviewPoint>* const> sweeps,
                                        const AxisRange& window);

// Finite, and wide enough for ticks: a span below the precision of its
// values would have the axis step its ticks forever.
[[nodiscard]] bool IsDrawableRange(const AxisRange& range);

// A range that can be drawn on a logarithmic SWR axis: from at least 1,
// and higher at the top than at the bottom.
[[nodiscard]] AxisRange LogarithmicSwrRange(const AxisRange& range);

}  // namespace lobeset
