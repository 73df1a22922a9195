#pragma once
// Which measured point the preview's cursor is on: the point nearest in
// frequency to where the pointer is over a frequency plot, or nearest in
// the reflection plane over the Smith chart.

#include <QPointF>
#include <cstddef>
#include <optional>
#include <vector>

#include "preview/sweep_at_frequency.h"
#include "preview/sweep_preview.h"

namespace lobeset::ui {

// The points in order of frequency, for finding the nearest one at pointer
// speed in sweeps of millions of points. Built off the UI thread.
class FrequencyOrder {
 public:
  FrequencyOrder() = default;
  explicit FrequencyOrder(const std::vector<PreviewPoint>& points);

  // The index (in sweep order) of the point nearest to `mhz`; the first in
  // sweep order among equally near ones. Nothing for an empty sweep.
  [[nodiscard]] std::optional<std::size_t> nearest(const std::vector<PreviewPoint>& points, double mhz) const;
  // The indices themselves (FrequencyOrderOf), for reading the sweep between its points.
  [[nodiscard]] const std::vector<std::size_t>& indices() const { return m_order; }

 private:
  std::vector<std::size_t> m_order;  // sweep indices, ascending frequency; stable
};

// The point whose S11 lies nearest to `gamma`; nothing when no point has a
// defined S11.
std::optional<std::size_t> NearestReflection(const std::vector<PreviewPoint>& points, QPointF gamma);

}  // namespace lobeset::ui
