// lobeset2s1p: converts sweep archives into Touchstone files from the command
// line, with the batch driver the desktop app uses.

#include <QCoreApplication>
#include <QSettings>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <variant>

#include "archive_jobs.h"
#include "command_line.h"
#include "console_report.h"
#include "batch/batch.h"
#include "settings/program_state.h"
#include "touchstone/version_text.h"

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

  // Calibration values: the user's settings profile, or the --settings file,
  // read only; nothing is ever written back from here.
  std::unique_ptr<QSettings> store;
  if (line.settingsFile.empty()) {
    store = OpenUserProfile();
  } else {
    std::error_code error;
    if (!std::filesystem::is_regular_file(line.settingsFile, error) || !std::ifstream(line.settingsFile)) {
      std::fprintf(stderr, "Cannot read the settings file \"%s\".\n", line.settingsFile.c_str());
      return cli::kExitUsageError;
    }
    store = std::make_unique<QSettings>(QString::fromLocal8Bit(line.settingsFile), QSettings::IniFormat);
  }
  ProgramState state;
  state.LoadCalibrationParameters(*store);
  if (line.printCalibration) {
    std::fputs(DescribeCalibration(state.Profile(), store->fileName().toLocal8Bit().toStdString()).c_str(), stdout);
    return 0;
  }

  const std::vector<BatchJob> jobs = cli::ArchiveJobs(line.paths, line.outputDir);
  cli::ConsoleReport report(stderr, line.quiet);
  const BatchResult result = RunBatch(jobs, state.Session(), line.jobs, report);
  report.Summary(result);
  return result.ok() ? 0 : 1;
}
