#include "strongest_reflections.h"

#include <algorithm>
#include <cmath>

namespace lobeset {

std::vector<ReflectionPeak> StrongestReflections(std::span<const double> distanceMetres,
                                                 std::span<const double> impulse, const PeakListing& listing) {
  const std::size_t n = impulse.size();
  std::vector<std::size_t> peaks;
  for (std::size_t i = listing.firstSample; i < n; ++i) {
    const double here = std::abs(impulse[i]);
    // A flat top counts once, at its first sample.
    const bool risesInto = i == 0 || std::abs(impulse[i - 1]) < here;
    const bool fallsAfter = i + 1 == n || std::abs(impulse[i + 1]) <= here;
    if (here > 0 && risesInto && fallsAfter) peaks.push_back(i);
  }
  std::stable_sort(peaks.begin(), peaks.end(),
                   [&](std::size_t a, std::size_t b) { return std::abs(impulse[a]) > std::abs(impulse[b]); });

  std::vector<ReflectionPeak> listed;
  if (peaks.empty()) return listed;
  const double floor = std::abs(impulse[peaks[0]]) * std::pow(10.0, -listing.rangeDb / 20);
  for (const std::size_t i : peaks) {
    if (listed.size() == listing.maximumCount || std::abs(impulse[i]) < floor) break;
    const bool apart = std::all_of(listed.begin(), listed.end(), [&](const ReflectionPeak& stronger) {
      return std::abs(distanceMetres[i] - stronger.distanceMetres) >= listing.minimumSeparationMetres;
    });
    if (apart) listed.push_back({i, distanceMetres[i], impulse[i], -20 * std::log10(std::abs(impulse[i]))});
  }
  return listed;
}

}  // namespace lobeset
