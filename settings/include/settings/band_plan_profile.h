#pragma once
// The band plan sweeps are measured against, between runs and between the
// desktop and the command line: the group "Bands" of the user's settings
// profile, never among the calibration values in "Params".
//
//   [Bands]
//   Plan=iaru1          iaru1 | iaru2 | iaru3, or the path of a plan file
//
// lobeset2s1p --summary reads the same key (its --bands wins over it); no
// key, or an empty one, names no plan.

#include <optional>
#include <string>

namespace lobeset {

class ProfileStore;

// The plan the profile names: a built-in plan's key or a plan file's path
// (file-system bytes), as lobeset2s1p's LoadBandPlan takes it.
[[nodiscard]] std::optional<std::string> LoadBandPlanName(const ProfileStore& store);

// Writes the key, or removes it for no plan, at once, unless the profile
// names `plan` already; a profile that could not be read completely is
// left as it is.
void SaveBandPlanName(ProfileStore& profile, const std::optional<std::string>& plan);

}  // namespace lobeset
