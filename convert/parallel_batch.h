#pragma once
// The batch of batch.h on several threads, for the command line.
//
// Results are those of converting the jobs one after another: each archive's
// instrument kind is settled in job order (an archive that names no known
// analyzer gets the kind of the archives before it), jobs that read or write
// a path an earlier job reads or writes wait for that job, so that of two
// jobs with the same output path the later one's file stays, and the
// observer hears every job in job order on the calling thread. Each archive
// streams into its Touchstone file (archive_streaming.h) without holding its
// points, so memory does not grow with the archives.

#include <vector>

#include "batch.h"
#include "impedance/calibration.h"

namespace lobeset {

// Converts `jobs` with `threads` worker threads (1: on the calling thread),
// starting from the process-wide current instrument kind and leaving it where
// a run through the document would leave it. Worker threads never touch the
// process-wide kind or calibration values; they compute with `values`.
[[nodiscard]] BatchResult RunBatchInParallel(const std::vector<BatchJob>& jobs, const CalibrationValues& values,
                                             unsigned threads, BatchObserver& observer);

}  // namespace lobeset
