#pragma once
// How a batch tells that a later job replaced an earlier job's file.
//
// Two jobs that write one file (A/x.lobeset and B/x.lobeset into one folder,
// x.lobeset and its backup x.lobeset~, or one folder reached through two
// spellings) both convert, and the later one's file stays; the earlier
// result is gone, so the batch says so. What counts as one file is the
// front end's to say: the file system's identity on disk, the name in a
// browser's download.

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "conversion/batch.h"

namespace lobeset {

// The line that tells of it: "<later>: overwrote <output path>, converted
// from <earlier> in this run", each name quoted when it holds unprintable
// bytes.
std::string OverwriteNotice(const BatchJob& later, const BatchJob& earlier);

// The status text after a batch: its result text, then the notice of the
// first overwritten file and " (and <n> more)" when there were more, then
// the first of `pointNotices` (conversion_notices.h) the same way.
std::string BatchStatusText(const BatchResult& result, const std::vector<BatchJob>& jobs,
                            const std::vector<std::string>& pointNotices = {});

// Follows which job's file each output file holds while a batch reports its
// converted jobs in order.
class OutputOverwrites {
 public:
  // `archives`: per job, what identifies the archive it reads; converting
  // the same archive twice loses nothing and is not counted.
  explicit OutputOverwrites(std::vector<std::string> archives);

  // Job `jobIndex` has written the file `written` in place of `replaced`
  // (none: nothing was there). Returns the earlier job of this batch whose
  // file it replaced, if any.
  std::optional<std::size_t> Converted(std::size_t jobIndex, const std::optional<std::string>& replaced,
                                       const std::optional<std::string>& written);

  // The jobs whose files are still there, in job order.
  std::vector<std::size_t> Holders() const;

 private:
  std::vector<std::string> m_archives;                      // per job
  std::unordered_map<std::string, std::size_t> m_holderOf;  // per output file: the job whose file it is
};

}  // namespace lobeset
