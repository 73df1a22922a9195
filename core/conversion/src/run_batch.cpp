#include "conversion/batch.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "base/stop_request.h"
#include "conversion/archive_conversion.h"
#include "conversion/batch_outputs.h"
#include "conversion/output_over_input.h"
#include "job_paths.h"

namespace lobeset {
namespace {

constexpr std::size_t kNoJob = SIZE_MAX;

// For each job, the latest earlier job that reads or writes its input file
// and the one that reads or writes its output file (by the keys of
// job_paths.h).
std::vector<std::array<std::size_t, 2>> EarlierJobsOnSamePaths(const JobPaths& paths) {
  std::unordered_map<std::string, std::size_t> lastJobOnPath;
  std::vector<std::array<std::size_t, 2>> earlier(paths.input.size(), {kNoJob, kNoJob});
  for (std::size_t i = 0; i < earlier.size(); ++i) {
    const std::array<const std::string*, 2> keys{&paths.input[i], &paths.output[i]};
    for (std::size_t k = 0; k < keys.size(); ++k) {
      if (const auto found = lastJobOnPath.find(*keys[k]); found != lastJobOnPath.end()) earlier[i][k] = found->second;
    }
    for (const std::string* key : keys) lastJobOnPath[*key] = i;
  }
  return earlier;
}

struct JobOutcome {
  bool read = false;  // the archive's kind is settled, or it has failed before that
  bool done = false;
  std::optional<InstrumentKind> kindAfter;    // the current kind once this job is through, when known
  std::optional<InstrumentKind> carriedKind;  // set when the archive named no analyzer
  bool kindChosen = false;                    // carriedKind is the model chosen for such archives
  std::uint64_t pointCount = 0;               // once converted
  std::uint64_t notComputedCount = 0;
  std::optional<FailureStage> failedAt;
  std::string message;
  bool skipped = false;  // its output file was there, and was kept
  // The files at the output path before and after the job wrote it.
  std::optional<std::string> replacedFile;
  std::optional<std::string> writtenFile;
  bool interrupted = false;  // neither converted nor failed: a stop was requested first
};

class ParallelBatch {
 public:
  ParallelBatch(const std::vector<BatchJob>& jobs, const ConversionSession& session, const BatchOptions& options)
      : m_jobs(jobs),
        m_keepExisting(options.keepExistingFiles),
        m_values(session.Calibration()),
        m_format(session.Format()),
        m_startKind(session.CurrentInstrumentKind()),
        m_chosenKind(session.KindForUnnamed()),
        m_paths(SpellJobPaths(jobs)),
        m_earlier(EarlierJobsOnSamePaths(m_paths)),
        m_outcomes(jobs.size()),
        m_overwrites(m_paths.input) {}

  BatchResult Run(unsigned threads, BatchObserver& observer, ConversionSession& session) {
    RemoveAbandonedTemporaryFiles(m_paths);
    std::vector<std::thread> workers;
    const std::size_t wanted = std::min<std::size_t>(threads, m_jobs.size());
    // Threads -j allows beyond those converting archives of their own help
    // with the blocks of a large archive; so does a worker out of archives.
    const unsigned allowed = std::max(threads, 1u);
    const unsigned converting = wanted > 1 ? static_cast<unsigned>(wanted) : 1;
    ThreadBudget budget(allowed, allowed - converting);
    m_threads.threads = &budget;
    if (wanted > 1) {
      try {
        for (std::size_t t = 0; t < wanted; ++t) workers.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        // Fewer threads than asked for only makes the batch slower.
      }
      budget.Give(converting - static_cast<unsigned>(std::max<std::size_t>(workers.size(), 1)));
    }
    const bool convertHere = workers.empty();

    BatchResult result;
    for (std::size_t i = 0; i < m_jobs.size(); ++i) {
      if (convertHere) Convert(i);
      Report(i, observer, result);
    }
    for (std::thread& worker : workers) worker.join();  // every job is done by now

    session.SetCurrentInstrumentKind(KindBefore(m_jobs.size()));
    result.resultText = result.ok() ? kBatchSucceededText : kBatchFailedText;
    return result;
  }

 private:
  void Work() {
    for (std::size_t i = m_next++; i < m_jobs.size(); i = m_next++) Convert(i);
    m_threads.threads->Give(1);
  }

  // Jobs are taken in increasing order and wait only for earlier ones, so
  // the earliest unfinished job can always go on.
  void Convert(std::size_t i) {
    const BatchJob& job = m_jobs[i];
    {
      std::unique_lock lock(m_mutex);
      for (const std::size_t earlier : m_earlier[i]) {
        if (earlier != kNoJob) m_changed.wait(lock, [&] { return m_outcomes[earlier].done; });
      }
    }

    // Jobs that may write this file are through: what the path holds now is
    // what this job replaces. An inode freed meanwhile by a job on another
    // file may come back as a third one's, so files are told apart within
    // their path's key only.
    const auto fileAtOutput = [&]() -> std::optional<std::string> {
      const std::optional<std::string> file = FileAt(job.outputPath);
      if (!file) return std::nullopt;
      return m_paths.output[i] + " holds " + *file;
    };
    const std::optional<std::string> replaced = fileAtOutput();
    if (replaced && m_keepExisting) {
      std::lock_guard lock(m_mutex);
      m_outcomes[i].read = true;  // never read: it sets no kind
      m_outcomes[i].skipped = true;
      m_outcomes[i].done = true;
      m_changed.notify_all();
      return;
    }

    // The records stream from the archive into the Touchstone file; only
    // the kind waits for the archives before when this one names none. An
    // archive that would be replaced by its own file is not read at all,
    // nor is any once a stop is requested.
    const bool stopped = StopRequested();
    const Status spared =
        stopped ? Status::Failure(ErrorCode::Interrupted) : CheckOutputSparesInput(job.inputPath, job.outputPath);
    const StreamedConversion converted =
        spared.ok() ? ConvertArchiveStreaming(
                          job.inputPath, job.outputPath,
                          [&](std::optional<InstrumentKind> named) { return SettleKind(i, named); }, m_values, m_format,
                          m_threads)
                    : StreamedConversion{};

    std::lock_guard lock(m_mutex);
    JobOutcome& outcome = m_outcomes[i];
    // An archive that fails before its description is read never settled a
    // kind: it leaves the current kind as it was.
    outcome.read = true;
    if (stopped || converted.writeStatus.code == ErrorCode::Interrupted) {
      outcome.interrupted = true;
    } else if (!spared.ok()) {
      outcome.failedAt = FailureStage::Write;
      outcome.message = Message(spared);
    } else if (!converted.readStatus.ok()) {
      outcome.failedAt = FailureStage::Load;
      outcome.message = Message(converted.readStatus);
      outcome.carriedKind.reset();
    } else if (!converted.writeStatus.ok()) {
      outcome.failedAt = FailureStage::Write;
      outcome.message = Message(converted.writeStatus);
    } else {
      outcome.replacedFile = replaced;
      outcome.writtenFile = fileAtOutput();
      outcome.pointCount = converted.pointCount;
      outcome.notComputedCount = converted.notComputedCount;
    }
    outcome.done = true;
    m_changed.notify_all();
  }

  // Called once the archive's description is read. A kind, once published
  // here, stays: later archives may already have taken it over. The model
  // chosen for archives that name none is used without waiting for the
  // archives before, and leaves the current kind as they leave it.
  KindDecision SettleKind(std::size_t i, std::optional<InstrumentKind> named) {
    std::unique_lock lock(m_mutex);
    JobOutcome& outcome = m_outcomes[i];
    const bool chosen = !named && m_chosenKind;
    const InstrumentKind kind = named ? *named : chosen ? *m_chosenKind : KindBefore(i, lock);
    if (!named) outcome.carriedKind = kind;
    outcome.kindChosen = chosen;
    if (!chosen) outcome.kindAfter = kind;
    outcome.read = true;
    m_changed.notify_all();
    return {kind, chosen};
  }

  // The current kind when job i starts: set by the latest earlier archive
  // that was read, else the kind the batch started with.
  InstrumentKind KindBefore(std::size_t i, std::unique_lock<std::mutex>& lock) {
    for (std::size_t j = i; j-- > 0;) {
      m_changed.wait(lock, [&] { return m_outcomes[j].read; });
      if (m_outcomes[j].kindAfter) return *m_outcomes[j].kindAfter;
    }
    return m_startKind;
  }
  InstrumentKind KindBefore(std::size_t i) {
    std::unique_lock lock(m_mutex);
    return KindBefore(i, lock);
  }

  void Report(std::size_t i, BatchObserver& observer, BatchResult& result) {
    JobOutcome outcome;
    {
      std::unique_lock lock(m_mutex);
      m_changed.wait(lock, [&] { return m_outcomes[i].done; });
      outcome = m_outcomes[i];
      m_outcomes[i].message.clear();
      m_outcomes[i].message.shrink_to_fit();
    }
    const BatchJob& job = m_jobs[i];
    if (outcome.interrupted) {
      ++result.unfinished;
      return;
    }
    if (outcome.carriedKind) {
      if (outcome.kindChosen) {
        observer.OnChosenKindUsed(i, job, *outcome.carriedKind);
      } else {
        observer.OnKindCarriedOver(i, job, *outcome.carriedKind);
      }
    }
    if (outcome.skipped) {
      result.skippedIndices.push_back(i);
      observer.OnSkipped(i, job);
    } else if (outcome.failedAt) {
      result.failedNames.push_back(job.name);
      observer.OnFailure(i, job, *outcome.failedAt, outcome.message);
    } else {
      result.convertedIndices.push_back(i);
      if (outcome.notComputedCount != 0) {
        observer.OnPointsNotComputed(i, job, outcome.notComputedCount, outcome.pointCount,
                                     !outcome.carriedKind.has_value());
      }
      if (const std::optional<std::size_t> earlier =
              m_overwrites.Converted(i, outcome.replacedFile, outcome.writtenFile)) {
        result.overwrites.push_back({i, *earlier});
        observer.OnOutputOverwritten(i, job, m_jobs[*earlier]);
      }
    }
    observer.OnProgress(i + 1, m_jobs.size());
  }

  const std::vector<BatchJob>& m_jobs;
  const bool m_keepExisting;
  const CalibrationValues m_values;
  const OutputFormat m_format;
  const InstrumentKind m_startKind;
  const std::optional<InstrumentKind> m_chosenKind;
  const JobPaths m_paths;
  const std::vector<std::array<std::size_t, 2>> m_earlier;

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<JobOutcome> m_outcomes;  // guarded by m_mutex
  std::atomic<std::size_t> m_next{0};
  BlockParallelism m_threads;     // the budget is set by Run
  OutputOverwrites m_overwrites;  // used by the reporting thread only
};

}  // namespace

BatchResult RunBatch(const std::vector<BatchJob>& jobs, ConversionSession& session, unsigned threads,
                     BatchObserver& observer, const BatchOptions& options) {
  ParallelBatch batch(jobs, session, options);
  return batch.Run(threads, observer, session);
}

}  // namespace lobeset
