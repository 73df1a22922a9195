#pragma once
// The band plan --summary measures sweeps against: one of the built-in
// plans, or a user's plan file.

#include <string>

#include "bands/band_plan.h"
#include "base/result.h"

namespace lobeset::cli {

// Plan files larger than this are refused unread: a plan is a few dozen lines.
inline constexpr std::uint64_t kMaxBandPlanFileBytes = 1 << 20;

// `plan` is "iaru1", "iaru2" or "iaru3" (any case), or else the path of a
// plan file (bytes as given), named by its path. A file that cannot be read
// fails with the file error; one that is no plan with the line at fault.
[[nodiscard]] Result<BandPlan> LoadBandPlan(const std::string& plan);

}  // namespace lobeset::cli
