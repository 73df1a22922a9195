#pragma once
// The files a batch's jobs read and write, told apart the way the file
// system tells them apart, whatever the spelling of their paths.

#include <optional>
#include <string>
#include <vector>

#include "conversion/batch.h"

namespace lobeset {

// One key per path, equal for two paths that may name one file: "out/a.s1p"
// and "./out/a.s1p", "d/a.s1p" and "l/a.s1p" with l a link to d, "A.s1p" and
// "a.s1p" (a case-insensitive folder takes them for one). A path that names
// an existing file gets the file's device and inode (an archive through a
// link: the file it reads; an output file: the entry the writer replaces);
// one that does not exist yet, its folder's identity and its name with ASCII
// letters folded. Names that differ in case only may so get one key in a
// folder that tells them apart: jobs on them then merely wait for each
// other. Whether a job did replace the file an earlier one wrote is told by
// FileAt when its turn comes, within the key.
struct JobPaths {
  std::vector<std::string> input;          // per job
  std::vector<std::string> output;         // per job
  std::vector<std::string> outputFolders;  // the folders written into, each once
};

[[nodiscard]] JobPaths SpellJobPaths(const std::vector<BatchJob>& jobs);

// The file a path names right now, links not followed ("<device>:<inode>"),
// or none. A file written in place of another is a different file.
[[nodiscard]] std::optional<std::string> FileAt(const std::string& path);

// Removes abandoned temporary files (base/temporary_files.h) from every
// folder the jobs write into. Called before the first job.
void RemoveAbandonedTemporaryFiles(const JobPaths& paths);

}  // namespace lobeset
