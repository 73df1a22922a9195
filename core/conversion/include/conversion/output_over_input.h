#pragma once
// A conversion never replaces the file it reads: an archive whose Touchstone
// file would land on the archive itself (the same path, or the same file
// through a link) fails instead. A folder converted in place can hold such
// names: "x.lobeset.old" gives "x.lobeset.s1p", which the next listing takes
// for an archive whose own output name it is.

#include <string>

#include "base/status.h"

namespace lobeset {

// Fails with OutputIsInput when `outputPath` names the file at `inputPath`
// (compared by device and inode, links followed). A path that does not
// exist yet, or cannot be examined, is no conflict: reading or writing it
// reports its own failure.
[[nodiscard]] Status CheckOutputSparesInput(const std::string& inputPath, const std::string& outputPath);

}  // namespace lobeset
