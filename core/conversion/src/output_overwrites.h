#pragma once
// The folders a batch's plan writes into, cleared of temporary files that
// killed runs left there.

#include "job_paths.h"

namespace lobeset {

// Removes abandoned temporary files (temporary_files.h) from every folder
// the jobs write into. Called before the first job.
void RemoveAbandonedTemporaryFiles(const JobPaths& paths);

}  // namespace lobeset
