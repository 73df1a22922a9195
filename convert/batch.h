#pragma once
// Converting a batch of sweep archives into Touchstone files.
//
// A batch is a list of jobs (archive path, output path, the name reported
// with failures), processed in list order. Every job is attempted: an archive
// that cannot be read and a Touchstone file that cannot be written are both
// failures; the job's name is recorded and the batch goes on.
//
// The desktop form's Convert button is a thin caller:
//
//   auto jobs = PlanFolderBatch(inputFieldText, outputFieldText, selectedNames);
//   BatchResult result = RunBatch(jobs, document, observer);
//   // deselect result.convertedIndices, rebuild the list from
//   // result.failedNames, clear Select All, show result.resultText.
//
// The command line builds its jobs from archive paths and runs them with
// RunBatchInParallel (parallel_batch.h), which writes the same bytes.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "document.h"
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

// The form's jobs: input path = FolderPrefix(inputFolderText) + name, output
// path = FolderPrefix(outputFolderText) + OutputFileName(name), one job per
// selected name in list order (a name selected twice is converted twice).
std::vector<BatchJob> PlanFolderBatch(std::string_view inputFolderText, std::string_view outputFolderText,
                                      const std::vector<std::string>& selectedNames);

enum class FailureStage {
  Load,   // the archive could not be read; message = Message() of the reader's status
  Write,  // the Touchstone file could not be written; message = Message() of the writer's status
};

// What the caller hears while a batch runs. Calls come from the thread that
// runs the batch, in processing order.
class BatchObserver {
 public:
  // Exactly once per failed job.
  virtual void OnFailure(std::size_t jobIndex, const BatchJob& job, FailureStage stage,
                         const std::string& message) = 0;
  // After each job, failed or not: `done` of `total` jobs are finished.
  virtual void OnProgress(std::size_t /*done*/, std::size_t /*total*/) {}
  // An archive that was read but names no known analyzer is converted with
  // the kind carried over from the archives before it. Only
  // RunBatchInParallel tells; the desktop app converts such archives silently.
  virtual void OnKindCarriedOver(std::size_t /*jobIndex*/, const BatchJob& /*job*/, InstrumentKind /*kind*/) {}

 protected:
  ~BatchObserver() = default;
};

struct BatchResult {
  std::vector<std::string> failedNames;       // processing order, once per failure
  std::vector<std::size_t> convertedIndices;  // ascending indices into the jobs
  std::string resultText;                     // kBatchSucceededText or kBatchFailedText
  bool ok() const { return failedNames.empty(); }
};

// Loads each job's archive into `doc` and writes its Touchstone file with the
// process-wide current instrument kind, which each archive that names a known
// analyzer sets and which otherwise carries over from the archive before.
//
// `doc` reports load failures through its own reporter too. So that the user
// sees each failure once, the desktop app leaves Load-stage failures to the
// document's reporter (its warning box) and shows Write-stage ones from
// OnFailure; a caller whose document has no reporter shows both stages.
[[nodiscard]] BatchResult RunBatch(const std::vector<BatchJob>& jobs, CconvertLobesetDoc& doc,
                                   BatchObserver& observer);

}  // namespace lobeset
