#pragma once
// The points of a preview worth drawing on the page's plots: every point of a
// short sweep; of a long one, per pixel column its first point and those
// where SWR, R and X are lowest and highest (return loss follows SWR), so
// that the lines reach every peak and dip, and the minimum-SWR point.

#include <cstddef>
#include <optional>
#include <vector>

#include "preview/sweep_preview.h"

namespace lobeset::web {

// Pixel columns a preview is drawn on when the page does not say.
inline constexpr std::size_t kDefaultPlotColumns = 2000;

// Indices into `points`, ascending, for `columns` pixel columns (at least 1).
std::vector<std::size_t> PlottedPoints(const std::vector<PreviewPoint>& points, std::optional<std::size_t> minimumIndex,
                                       std::size_t columns);

}  // namespace lobeset::web
