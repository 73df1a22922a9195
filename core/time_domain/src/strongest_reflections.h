#pragma once
// The reflections a distance response shows: the peaks of |impulse| at or
// beyond the reference plane, strongest first.

#include <cstddef>
#include <span>
#include <vector>

#include "time_domain/distance_response.h"

namespace lobeset {

// Local maxima of |impulse| at samples `firstSample` on, strongest first; a
// peak closer than `minimumSeparationMetres` to a stronger one listed is
// its side lobe or its shoulder, not a reflection of its own; so is one
// more than `rangeDb` below the strongest. At most `maximumCount`; samples
// of zero are no reflection.
struct PeakListing {
  std::size_t firstSample = 0;
  double minimumSeparationMetres = 0;
  double rangeDb = 0;
  std::size_t maximumCount = 0;
};
std::vector<ReflectionPeak> StrongestReflections(std::span<const double> distanceMetres,
                                                 std::span<const double> impulse, const PeakListing& listing);

}  // namespace lobeset
