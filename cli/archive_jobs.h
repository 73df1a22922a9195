#pragma once
// Which archives a lobeset2s1p run converts, and where their files go.

#include <string>
#include <vector>

#include "conversion/batch.h"

namespace lobeset::cli {

// An argument that fails as a whole: a folder that could not be listed, or
// a path to something other than a file or folder (a FIFO, a device).
struct FolderFailure {
  std::string folder;   // as given
  std::string message;  // the file-error text
};

struct ArchivePlan {
  std::vector<BatchJob> jobs;
  std::vector<FolderFailure> folderFailures;
};

// One job per archive, in argument order; a folder contributes its entries
// whose names contain ".lobeset", in the order the desktop form lists them.
// Each job's name is its archive path. Output files, named with `extension`
// (appended to the whole name of an archive given without any "."), go into
// `outputDir`, or beside each archive when it is empty.
ArchivePlan PlanArchiveJobs(const std::vector<std::string>& paths, const std::string& outputDir,
                            std::string_view extension);

}  // namespace lobeset::cli
