#pragma once
// Converting a batch of sweep archives into Touchstone files: the one engine
// behind the desktop form's Convert and lobeset2s1p.
//
// A batch is a list of jobs (archive path, output path, the name reported
// with failures), processed as if in list order. Every job is attempted: an
// archive that cannot be read and a Touchstone file that cannot be written
// are both failures; the job's name is recorded and the batch goes on.
//
// The desktop form's Convert button is a thin caller:
//
//   auto jobs = PlanFolderBatch(inputFieldText, outputFieldText, selectedNames);
//   BatchResult result = RunBatch(jobs, session, 1, observer);
//   // deselect result.convertedIndices, rebuild the list from
//   // result.failedNames, clear Select All, show result.resultText.
//
// The command line builds its jobs from archive paths and runs the same
// engine with more workers, which writes the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/session.h"
#include "impedance/instrument_kind.h"

namespace lobeset {

inline constexpr std::string_view kBatchSucceededText = "Well Done!";
inline constexpr std::string_view kBatchFailedText = "Something went wrong";

struct BatchJob {
  std::string name;        // reported with failures: the list entry, or the archive path
  std::string inputPath;   // handed to the reader exactly as built
  std::string outputPath;  // handed to the writer exactly as built
};

// The folder field's text with the platform's separator appended, also when
// the text already ends with one or is empty ("" -> "/").
std::string FolderPrefix(std::string_view folderText);

// The entry name up to, not including, its last "." followed by ".s1p":
// "a.b.lobeset" -> "a.b.s1p", "x.lobeset.old" -> "x.lobeset.s1p". A name
// without "." gives ".s1p".
std::string OutputFileName(std::string_view entryName);
// The same with another extension: OutputFileName("a.lobeset", ".csv") -> "a.csv".
std::string OutputFileName(std::string_view entryName, std::string_view extension);

// The form's jobs: input path = FolderPrefix(inputFolderText) + name, output
// path = FolderPrefix(outputFolderText) + OutputFileName(name, extension),
// one job per selected name in list order (a name selected twice is
// converted twice).
std::vector<BatchJob> PlanFolderBatch(std::string_view inputFolderText, std::string_view outputFolderText,
                                      const std::vector<std::string>& selectedNames,
                                      std::string_view extension = ".s1p");

enum class FailureStage {
  Load,   // the archive could not be read; message = Message() of the reader's status
  Write,  // the Touchstone file could not be written; message = Message() of the writer's status
};

// What the caller hears while a batch runs. Calls come from the thread that
// runs the batch, in processing order.
class BatchObserver {
 public:
  // Exactly once per failed job.
  virtual void OnFailure(std::size_t jobIndex, const BatchJob& job, FailureStage stage, const std::string& message) = 0;
  // After each job, failed or not: `done` of `total` jobs are finished.
  virtual void OnProgress(std::size_t /*done*/, std::size_t /*total*/) {}
  // An archive that was read but names no known analyzer is converted with
  // the kind carried over from the archives before it. The desktop app
  // converts such archives silently.
  virtual void OnKindCarriedOver(std::size_t /*jobIndex*/, const BatchJob& /*job*/, InstrumentKind /*kind*/) {}
  // The same for an archive converted with the model the user chose for
  // archives that name none (ConversionSession::KindForUnnamed) instead.
  virtual void OnChosenKindUsed(std::size_t /*jobIndex*/, const BatchJob& /*job*/, InstrumentKind /*kind*/) {}
  // A converted job's file holds `notComputed` of its `pointCount` points
  // that have no reflection coefficient (written as the layout writes them:
  // NotComputedPointsNotice words it); `kindNamed` tells whether the archive
  // named its analyzer. Comes before OnProgress of the job.
  virtual void OnPointsNotComputed(std::size_t /*jobIndex*/, const BatchJob& /*job*/, std::uint64_t /*notComputed*/,
                                   std::uint64_t /*pointCount*/, bool /*kindNamed*/) {}
  // A converted job's file replaced the one an earlier job of this batch had
  // written (batch_outputs.h); comes before OnProgress of the later job.
  virtual void OnOutputOverwritten(std::size_t /*jobIndex*/, const BatchJob& /*job*/, const BatchJob& /*earlier*/) {}
  // With BatchOptions::keepExistingFiles: the job's output file was there
  // when its turn came (from before the batch, or written by an earlier job
  // of it), so its archive was not read; comes before OnProgress.
  virtual void OnSkipped(std::size_t /*jobIndex*/, const BatchJob& /*job*/) {}

 protected:
  ~BatchObserver() = default;
};

struct BatchResult {
  struct Overwrite {
    std::size_t job;      // converted, and its file stays
    std::size_t earlier;  // converted earlier into the same file
  };
  std::vector<std::string> failedNames;       // processing order, once per failure
  std::vector<std::size_t> convertedIndices;  // ascending indices into the jobs
  std::vector<Overwrite> overwrites;          // processing order
  std::vector<std::size_t> skippedIndices;    // ascending indices into the jobs
  std::size_t unfinished = 0;                 // jobs a stop request left neither converted nor failed
  std::string resultText;                     // kBatchSucceededText or kBatchFailedText
  bool ok() const { return failedNames.empty(); }
};

struct BatchOptions {
  // Leave every output file that exists alone, also one an earlier job of
  // the batch wrote: the job is skipped, neither a failure nor converted.
  bool keepExistingFiles = false;
};

// Converts `jobs` with `threads` workers (1: on the calling thread). Results
// are those of converting the jobs one after another: each archive's kind is
// settled in job order (an archive that names no known analyzer gets the
// kind of the archives before it, starting from the session's current kind,
// unless the session has a model chosen for such archives),
// a job that reads or writes a file an earlier job reads or writes waits for
// that job, so that of two jobs with the same output file (however their
// paths spell it: job_paths.h) the later one's file stays (and
// OnOutputOverwritten says so), and the observer hears every
// job in job order on the calling thread. Each archive streams into its
// Touchstone file without holding its points. Abandoned temporary files are
// removed from the output folders first; an archive whose output path names
// the archive itself fails at the Write stage without being read
// (output_over_input.h). Afterwards the session's current kind is where
// converting the archives one by one would leave it. Workers compute with a
// copy of the session's calibration values and never touch the session.
// Once a stop is requested (base/stop_request.h) no further archive is
// started and the files being written are abandoned; the jobs left so are
// counted in `unfinished`, and the observer hears nothing of them.
[[nodiscard]] BatchResult RunBatch(const std::vector<BatchJob>& jobs, ConversionSession& session, unsigned threads,
                                   BatchObserver& observer, const BatchOptions& options = {});

}  // namespace lobeset
