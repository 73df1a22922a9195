#pragma once
// What the page's module keeps between calls: one session per module (the
// worker owns one module; each node test its own), as the desktop app and
// lobeset2s1p own one for a run. The session holds the current analyzer
// kind (QZ-11 at start, set by each converted archive that names one,
// carried over to the next that names none), the calibration values, the
// batch being converted and the result of the last archive read, until the
// page takes it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/status.h"
#include "conversion/batch.h"
#include "conversion/batch_outputs.h"
#include "conversion/session.h"
#include "preview/sweep_preview.h"
#include "viewed_sweeps.h"

namespace lobeset::web {

// One archive converted by itself.
struct PageConversion {
  std::string message;      // the failure text the desktop shows; empty when converted
  InstrumentKind kind = 0;  // the session's kind after it (for a converted archive, the one used)
  bool kindNamed = false;   // the archive named it
  std::string notice;       // about points that could not be computed; empty when there are none
};

// The list entries of one Convert, planned as the desktop's Convert plans
// them, and what the engine has said of each so far.
struct PageBatch {
  std::string extension;              // of the session's format when the batch began
  std::vector<BatchJob> jobs;         // name: the list entry; input: its path; output: the file's name
  std::vector<bool> isFolder;         // per job
  std::vector<std::string> failures;  // per job: "" unless it failed
  std::vector<int> replaced;          // per job: the earlier job whose file it replaced, or -1
  BatchResult result;
  std::optional<OutputOverwrites> overwrites;  // from the first conversion on
  std::vector<std::string> pointNotices;       // converted archives with points that could not be computed
  std::string statusText;
};

// One archive opened for its preview.
struct PageSweep {
  Status status;
  std::string name;         // the archive's file name
  std::string description;  // as UTF-8, up to its first NUL
  SweepPreview preview;
};

struct PageSession {
  ConversionSession conversions;
  std::optional<PageBatch> batch;
  std::optional<PageConversion> conversion;  // the last, until taken
  std::optional<PageSweep> sweep;            // the last, until taken
  ViewedSweeps viewed;                       // the taken ones the page still shows
};

PageSession& TheSession();

// Converts the archive of `size` bytes the page is reading (page_streams.h)
// into a Touchstone file handed to the page as it is written, with the
// engine of lobeset2s1p; the kind carries over as in the desktop's Convert.
PageConversion ConvertArchive(PageSession& session, double size, const std::string& displayPath,
                              const std::string& archiveName, const std::string& outputName);

// Starts a batch of list entries: each entry's file named as the desktop
// names it (with the extension of the session's format), the kind carried
// over from entry to entry in list order, every entry attempted. Of entries
// whose files share a name the later one's file is kept.
struct BatchEntry {
  std::string name, path;
  bool isFolder = false;
};
void BeginBatch(PageSession& session, const std::vector<BatchEntry>& entries);

// Converts entry `job` of the batch (in list order, each once) from the
// archive of `size` bytes the page is reading; a folder fails without being
// read. Returns whether it was converted.
bool ConvertBatchEntry(PageSession& session, std::size_t job, double size);

// Opens the archive of `size` bytes the page is reading for its preview,
// computed as its Touchstone file would be. Never changes the session's
// kind: an archive that names none is shown with the kind a conversion
// started now would use.
PageSweep OpenArchive(const PageSession& session, double size, const std::string& displayPath);

}  // namespace lobeset::web
