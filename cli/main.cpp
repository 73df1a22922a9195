// lobeset2s1p: converts sweep archives into Touchstone files from the command
// line, with the batch driver the desktop app uses.

#include <QCoreApplication>
#include <cstdio>
#include <variant>

#include "archive_jobs.h"
#include "command_line.h"
#include "console_report.h"
#include "convert/parallel_batch.h"
#include "convert/version_text.h"
#include "impedance/calibration.h"

int main(int argc, char** argv) {
  using namespace lobeset;
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("lobeset2s1p");
  QCoreApplication::setApplicationVersion(QString::fromStdString(ProgramVersionText()));

  const auto parsed = cli::ParseCommandLine(app, argc, argv);
  if (const auto* early = std::get_if<cli::EarlyExit>(&parsed)) {
    std::fputs(early->text.c_str(), early->status == 0 ? stdout : stderr);
    return early->status;
  }
  const cli::CommandLine& line = std::get<cli::CommandLine>(parsed);

  // Calibration values: the effective defaults. Options that read the user's
  // settings profile set them here.
  const CalibrationValues values = CurrentCalibration();

  const std::vector<BatchJob> jobs = cli::ArchiveJobs(line.paths, line.outputDir);
  cli::ConsoleReport report(stderr, line.quiet);
  const BatchResult result = RunBatchInParallel(jobs, values, line.jobs, report);
  report.Summary(result);
  return result.ok() ? 0 : 1;
}
