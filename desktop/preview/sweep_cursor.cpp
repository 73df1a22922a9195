#include "sweep_cursor.h"

#include <cmath>

namespace lobeset::ui {

FrequencyOrder::FrequencyOrder(const std::vector<PreviewPoint>& points) : m_order(FrequencyOrderOf(points)) {}

std::optional<std::size_t> FrequencyOrder::nearest(const std::vector<PreviewPoint>& points, double mhz) const {
  return NearestPointAt(OrderedSweep{points, m_order}, mhz);
}

std::optional<std::size_t> NearestReflection(const std::vector<PreviewPoint>& points, QPointF gamma) {
  std::optional<std::size_t> best;
  double bestDistance = INFINITY;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double dx = points[i].s11Re - gamma.x();
    const double dy = points[i].s11Im - gamma.y();
    const double distance = dx * dx + dy * dy;  // NaN for an undefined S11: never less
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

}  // namespace lobeset::ui
