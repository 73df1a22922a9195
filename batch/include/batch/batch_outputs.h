#pragma once
// How a batch tells that a later job replaced an earlier job's file.

#include <string>

#include "batch/batch.h"

namespace lobeset {

// The line that tells of it: "<later>: overwrote <output path>, converted
// from <earlier> in this run", each name quoted when it holds unprintable
// bytes.
std::string OverwriteNotice(const BatchJob& later, const BatchJob& earlier);

}  // namespace lobeset
