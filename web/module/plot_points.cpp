#include "plot_points.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace lobeset::web {

std::vector<std::size_t> PlottedPoints(const std::vector<PreviewPoint>& points, std::optional<std::size_t> minimumIndex,
                                       std::size_t columns) {
  const std::size_t count = points.size();
  columns = std::max<std::size_t>(columns, 1);
  std::vector<std::size_t> kept;
  // A few points per column are drawn as they are.
  if (count <= 4 * columns) {
    kept.resize(count);
    std::iota(kept.begin(), kept.end(), std::size_t{0});
    return kept;
  }
  constexpr double PreviewPoint::*kFollowed[] = {&PreviewPoint::swr, &PreviewPoint::R, &PreviewPoint::X};
  const std::size_t stretch = (count + columns - 1) / columns;
  std::vector<std::size_t> picks;
  for (std::size_t start = 0; start < count; start += stretch) {
    const std::size_t end = std::min(count, start + stretch);
    picks.assign(1, start);
    for (const auto quantity : kFollowed) {
      std::optional<std::size_t> low, high;
      for (std::size_t i = start; i < end; ++i) {
        const double v = points[i].*quantity;
        if (!std::isfinite(v)) continue;
        if (!low || v < points[*low].*quantity) low = i;
        if (!high || v > points[*high].*quantity) high = i;
      }
      if (low) picks.insert(picks.end(), {*low, *high});
    }
    if (minimumIndex && *minimumIndex >= start && *minimumIndex < end) picks.push_back(*minimumIndex);
    std::sort(picks.begin(), picks.end());
    picks.erase(std::unique(picks.begin(), picks.end()), picks.end());
    kept.insert(kept.end(), picks.begin(), picks.end());
  }
  return kept;
}

}  // namespace lobeset::web
