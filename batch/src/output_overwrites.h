#pragma once
// What a batch's plan says about its output files: the folders it writes
// into, cleared of temporary files that killed runs left there, and jobs
// that write the same file.
//
// Two jobs with one output path (A/x.lobeset and B/x.lobeset into one
// folder, or x.lobeset and its backup x.lobeset~) both convert, and the
// later one's file stays; the earlier result is gone, so the run says so.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "job_paths.h"

namespace lobeset {

// Removes abandoned temporary files (temporary_files.h) from every folder
// the jobs write into. Called before the first job.
void RemoveAbandonedTemporaryFiles(const JobPaths& paths);

// Follows which job's file each output path holds while a batch reports its
// jobs in order.
class OutputOverwrites {
 public:
  explicit OutputOverwrites(const JobPaths& paths);

  // Job `jobIndex` has written its file. Returns the earlier job of this
  // batch whose file it replaced, if any; converting the same archive twice
  // loses nothing and is not counted.
  std::optional<std::size_t> Converted(std::size_t jobIndex);

 private:
  const std::vector<std::string>& m_inputs;          // per job, one spelling per file
  std::vector<std::size_t> m_outputOf;               // per job: its output path's number
  std::vector<std::optional<std::size_t>> m_holder;  // per output path: the job whose file it holds
};

}  // namespace lobeset
