#pragma once
// The paths a batch's jobs read and write, spelled once per batch.

#include <string>
#include <vector>

#include "batch/batch.h"

namespace lobeset {

// One spelling per path: relative paths are made absolute against the
// working folder and normalised, so that "out/a.s1p" and "./out/a.s1p" are
// seen to be one file. Links are not followed: two names for one file
// through a link stay two paths.
struct JobPaths {
  std::vector<std::string> input;   // per job
  std::vector<std::string> output;  // per job
};

[[nodiscard]] JobPaths SpellJobPaths(const std::vector<BatchJob>& jobs);

}  // namespace lobeset
