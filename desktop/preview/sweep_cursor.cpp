#include "sweep_cursor.h"

#include <algorithm>
#include <cmath>

namespace lobeset::ui {

FrequencyOrder::FrequencyOrder(const std::vector<PreviewPoint>& points) : m_order(FrequencyOrderOf(points)) {}

std::optional<std::size_t> FrequencyOrder::nearest(const std::vector<PreviewPoint>& points, double mhz) const {
  if (m_order.empty() || m_order.size() != points.size()) return std::nullopt;
  const auto above = std::lower_bound(m_order.begin(), m_order.end(), mhz,
                                      [&points](std::size_t i, double f) { return points[i].frequencyMHz < f; });
  if (above == m_order.begin()) return *above;
  if (above == m_order.end()) {
    // The first of the run of equal highest frequencies.
    const double top = points[m_order.back()].frequencyMHz;
    return *std::lower_bound(m_order.begin(), m_order.end(), top,
                             [&points](std::size_t i, double f) { return points[i].frequencyMHz < f; });
  }
  const double up = points[*above].frequencyMHz - mhz;
  const double belowFrequency = points[*std::prev(above)].frequencyMHz;
  if (mhz - belowFrequency < up) {
    return *std::lower_bound(m_order.begin(), m_order.end(), belowFrequency,
                             [&points](std::size_t i, double f) { return points[i].frequencyMHz < f; });
  }
  return *above;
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
