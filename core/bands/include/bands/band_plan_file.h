#pragma once
// The band plan a front end is told to measure sweeps against: one of the
// built-in plans by its key, or a user's plan file. `lobeset2s1p --bands`
// and the desktop's choice (both also the profile's [Bands] Plan) name plans
// alike, so the two read the same bands.

#include <cstdint>
#include <string>

#include "bands/band_plan.h"
#include "base/result.h"

namespace lobeset {

// Plan files larger than this are refused unread: a plan is a few dozen lines.
inline constexpr std::uint64_t kMaxBandPlanFileBytes = 1 << 20;

// `plan` is "iaru1", "iaru2" or "iaru3" (any case), or else the path of a
// plan file (bytes as given), named by its path. A file that cannot be read
// fails with the file error; one that is no plan with the line at fault.
[[nodiscard]] Result<BandPlan> LoadBandPlan(const std::string& plan);

}  // namespace lobeset
