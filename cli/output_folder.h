#pragma once
// The -o folder: made before any archive is tried, so that a folder that
// cannot exist gives one error instead of one failure per archive.

#include <string>

namespace lobeset::cli {

// Creates `folder` with its missing parents. Returns "" when it exists as a
// folder afterwards, otherwise the message that says why not.
[[nodiscard]] std::string PrepareOutputFolder(const std::string& folder);

}  // namespace lobeset::cli
