#pragma once
// The value axes of the desktop's frequency plots: the core's fitting rules
// (preview/value_axes.h) applied to the curves drawn, and what the user
// chose instead (typed limits, a logarithmic SWR axis, the band limit).

#include <QList>
#include <QPointF>
#include <array>
#include <cstddef>
#include <limits>
#include <optional>

#include "desktop/preview/preview_curves.h"
#include "preview/impedance_views.h"
#include "preview/sweep_preview.h"
#include "preview/value_axes.h"

namespace lobeset::ui {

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

// The core's visible range, fed whole curves (x: MHz).
class VisibleRange : public lobeset::VisibleRange {
 public:
  using lobeset::VisibleRange::include;
  using lobeset::VisibleRange::VisibleRange;
  void include(const QList<QPointF>& curve, double ceiling = std::numeric_limits<double>::infinity()) {
    // The curves run in frequency order only when the sweep does: no search.
    for (const QPointF& p : curve) include(p.x(), p.y(), ceiling);
  }
};

}  // namespace lobeset::ui
