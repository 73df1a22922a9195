// lobeset2s1p: converts sweep archives into Touchstone files from the command
// line, with the batch driver the desktop app uses.

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "archive_jobs.h"
#include "bands/band_plan_file.h"
#include "base/platform.h"
#include "base/quoted_name.h"
#include "base/write_signals.h"
#include "command_line.h"
#include "console_report.h"
#include "conversion/batch.h"
#include "conversion/session.h"
#include "distance_report.h"
#include "interruption.h"
#include "output_folder.h"
#include "settings_file.h"
#include "standard_streams.h"
#include "sweep_summary.h"
#include "touchstone/touchstone_reader.h"

namespace {

// --summary and --tdr: the archives of `paths` (folders listed as for a
// conversion, their failures said first) handed to `print`; a folder that
// could not be listed fails the run as a failed archive does.
int ReportOnArchives(const std::vector<std::string>& paths,
                     const std::function<int(const std::vector<lobeset::cli::SummaryArchive>&)>& print) {
  using namespace lobeset;
  const cli::ArchivePlan plan = cli::PlanArchiveJobs(paths, {}, ".s1p");
  for (const cli::FolderFailure& failure : plan.folderFailures) {
    std::fprintf(stderr, "%s%s: %s\n", cli::kDiagnosticPrefix, QuoteIfUnprintable(failure.folder).c_str(),
                 failure.message.c_str());
  }
  std::vector<cli::SummaryArchive> archives;
  for (const BatchJob& job : plan.jobs) archives.push_back({job.name, job.inputPath});
  const int status = print(archives);
  return status == 0 && !plan.folderFailures.empty() ? 1 : status;
}

constexpr const char* kTouchstoneNotConverted = "is a Touchstone file, not an archive: only --summary and --tdr read it.";

// Touchstone files take part in a summary but are no archives to convert:
// said so, rather than failing as an archive that does not read.
void RefuseTouchstoneFiles(lobeset::cli::ArchivePlan& plan) {
  std::erase_if(plan.jobs, [&](const lobeset::BatchJob& job) {
    if (!lobeset::IsTouchstoneFileName(job.inputPath)) return false;
    plan.folderFailures.push_back({job.name, kTouchstoneNotConverted});
    return true;
  });
}

}  // namespace

int main(int argc, char** argv) {
  using namespace lobeset;
  IgnoreWriteSignals();
  cli::StopOnInterruptSignals();
  platform::PrepareStandardStreams();
  // Windows hands main its arguments in the ANSI code page; names that do
  // not fit in it would not reach the files.
  const std::vector<std::string> arguments = platform::Utf8Arguments(argc, argv);
  std::vector<const char*> argumentPointers;
  for (const std::string& argument : arguments) argumentPointers.push_back(argument.c_str());
  argumentPointers.push_back(nullptr);
  const auto parsed = cli::ParseCommandLine(static_cast<int>(arguments.size()), argumentPointers.data());
  if (const auto* early = std::get_if<cli::EarlyExit>(&parsed)) {
    std::fputs(early->text.c_str(), early->status == 0 ? stdout : stderr);
    return early->status;
  }
  const cli::CommandLine& line = std::get<cli::CommandLine>(parsed);

  // Calibration values: the user's settings profile, or the --settings file,
  // read only; nothing is ever written back from here.
  const cli::CalibrationSettings settings = cli::ReadCalibrationSettings(line.settingsFile);
  if (!settings.readable) {
    std::fprintf(stderr, "%s%s: cannot read the settings file\n", cli::kDiagnosticPrefix,
                 QuoteIfUnprintable(settings.source).c_str());
    return cli::kExitUsageError;
  }
  // Values that cannot make a valid file are used as they are, but said.
  for (const std::string& warning : settings.warnings) std::fprintf(stderr, "%s\n", warning.c_str());
  if (line.printCalibration) {
    std::fputs(cli::DescribeCalibration(settings).c_str(), stdout);
    return 0;
  }

  ConversionSession session;
  session.SetCalibration(settings.values);
  session.SetKindForUnnamed(line.analyzer);
  // A summary reads the archives as a conversion would, kinds carried over
  // alike, and writes nothing: no output folder either.
  if (line.summary) {
    // --bands wins over the profile's plan.
    const std::optional<std::string> planName = line.bandPlan.empty() ? settings.bandPlan : line.bandPlan;
    std::optional<BandPlan> plan;
    if (planName) {
      Result<BandPlan> loaded = LoadBandPlan(*planName);
      if (!loaded.ok()) {
        std::fprintf(stderr, "%s%s: %s\n", cli::kDiagnosticPrefix, QuoteIfUnprintable(*planName).c_str(),
                     Message(loaded.status()).c_str());
        return cli::kExitUsageError;
      }
      plan = std::move(loaded).value();
    }
    return ReportOnArchives(line.paths, [&](const std::vector<cli::SummaryArchive>& archives) {
      return cli::PrintSummaries(archives, line.summaryJson ? cli::SummaryForm::Json : cli::SummaryForm::Text,
                                 line.swrLimit, plan ? &*plan : nullptr, session, stdout, stderr);
    });
  }

  if (line.toStandardOutput) {
    if (IsTouchstoneFileName(line.paths.front())) {
      std::fprintf(stderr, "%s%s: %s\n", cli::kDiagnosticPrefix, QuoteIfUnprintable(line.paths.front()).c_str(),
                   kTouchstoneNotConverted);
      return 1;
    }
    session.SetFormat(line.format);
    cli::ConsoleReport report(stderr, line.quiet, line.format);
    return cli::ConvertToStandardOutput(line.paths.front(), session, report, stdout);
  }
  // The distance view, like the summary, reads and writes nothing else.
  if (line.distance) {
    return ReportOnArchives(line.paths, [&](const std::vector<cli::SummaryArchive>& archives) {
      return cli::PrintDistanceResponses(archives, line.distanceCsv ? cli::DistanceForm::Csv : cli::DistanceForm::Text,
                                         line.distanceOptions, line.format.feedLine, session, stdout, stderr);
    });
  }
  if (!line.outputDir.empty()) {
    if (const std::string problem = cli::PrepareOutputFolder(line.outputDir); !problem.empty()) {
      std::fprintf(stderr, "%s%s: %s\n", cli::kDiagnosticPrefix, QuoteIfUnprintable(line.outputDir).c_str(),
                   problem.c_str());
      return cli::kExitUsageError;
    }
  }
  session.SetFormat(line.format);
  cli::ArchivePlan plan = cli::PlanArchiveJobs(line.paths, line.outputDir, FileExtension(line.format.file));
  RefuseTouchstoneFiles(plan);
  cli::ConsoleReport report(stderr, line.quiet, line.format);
  for (const cli::FolderFailure& failure : plan.folderFailures) report.Failure(failure.folder, failure.message);
  // --no-clobber keeps every file that is there when its archive's turn
  // comes: also one that an earlier archive of this run wrote.
  BatchResult result = RunBatch(plan.jobs, session, line.jobs, report, {.keepExistingFiles = line.noClobber});
  for (const cli::FolderFailure& failure : plan.folderFailures) result.failedNames.push_back(failure.folder);
  if (!result.ok()) result.resultText = kBatchFailedText;
  if (const int interrupted = cli::InterruptedExitStatus(); interrupted != 0) {
    report.InterruptedSummary(result, plan.jobs.size(), result.skippedIndices.size());
    return interrupted;
  }
  report.Summary(result, result.skippedIndices.size());
  return result.ok() ? 0 : 1;
}
