#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <thread>

namespace lobeset::cli {
namespace {

// The arguments as Latin-1 text: one character per byte, so that every
// argument, valid text or not, comes back from the parser as its own bytes.
// Option names are ASCII and parse the same.
QStringList ArgumentsByteForByte(int argc, char** argv) {
  QStringList arguments;
  arguments.reserve(argc);
  for (int i = 0; i < argc; ++i) arguments.push_back(QString::fromLatin1(argv[i]));
  return arguments;
}

std::string Bytes(const QString& argument) { return argument.toLatin1().toStdString(); }

unsigned DefaultJobs() { return std::max(1u, std::thread::hardware_concurrency()); }

constexpr const char* kUsageLine = "Usage: lobeset2s1p [options] PATH...  (lobeset2s1p --help lists the options)\n";

// The problem and the usage line, not the whole help: the problem stays on
// the screen. It may quote an argument: its bytes go out as they came in.
EarlyExit UsageError(const QString& problem) {
  return {kExitUsageError, kDiagnosticPrefix + Bytes(problem) + "\n" + kUsageLine};
}

constexpr const char* kHelpEpilogue = R"(
Examples:
  lobeset2s1p -o ~/s1p /usr/share/convertLobeset/samples
      converts the sample archives into ~/s1p (created if missing)
  lobeset2s1p -n -q -o ~/s1p ~/sweeps/field-day ~/sweeps/extra.lobeset
      converts what is not converted yet, printing failures only
  lobeset2s1p --settings lab.ini --print-calibration
      shows the calibration values a lab's INI file gives

Exit status:
  0  every archive was converted (or skipped by --no-clobber)
  1  at least one archive failed; each failure is printed on standard error
  2  usage error, or the output folder cannot be created; nothing converted
)";

}  // namespace

std::variant<CommandLine, EarlyExit> ParseCommandLine(const QCoreApplication& app, int argc, char** argv) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Converts sweep archives (.lobeset) into Touchstone one-port files (.s1p).\n"
      "A folder stands for its entries whose names contain \".lobeset\".");
  const QCommandLineOption helpOption = parser.addHelpOption();
  const QCommandLineOption versionOption = parser.addVersionOption();
  const QCommandLineOption outputOption({"o", "output-dir"}, "Write the .s1p files into <dir> (default: beside each archive).", "dir");
  const QCommandLineOption jobsOption({"j", "jobs"}, "Convert <n> archives at a time (default: the number of cores).", "n");
  const QCommandLineOption quietOption({"q", "quiet"}, "Print failures and warnings only: no progress line and no summary.");
  const QCommandLineOption noClobberOption({"n", "no-clobber"},
                                           "Skip archives whose .s1p file exists already (default: replace it).");
  const QCommandLineOption settingsOption(
      "settings", "Read the calibration values from the INI file <file> instead of the user's settings profile.", "file");
  const QCommandLineOption printCalibrationOption("print-calibration",
                                                  "Print the calibration values and where they were read from, then exit.");
  parser.addOptions({outputOption, jobsOption, quietOption, noClobberOption, settingsOption, printCalibrationOption});
  parser.addPositionalArgument("paths", "Archives, or folders holding archives.", "PATH...");

  if (argc <= 1) return EarlyExit{kExitUsageError, kUsageLine};
  if (!parser.parse(ArgumentsByteForByte(argc, argv))) return UsageError(parser.errorText());
  if (parser.isSet(helpOption) || parser.isSet("help-all")) {
    return EarlyExit{0, parser.helpText().toStdString() + kHelpEpilogue};
  }
  if (parser.isSet(versionOption)) {
    return EarlyExit{0, (app.applicationName() + " " + app.applicationVersion() + "\n").toStdString()};
  }

  CommandLine line;
  line.quiet = parser.isSet(quietOption);
  line.noClobber = parser.isSet(noClobberOption);
  line.jobs = DefaultJobs();
  if (parser.isSet(jobsOption)) {
    bool isNumber = false;
    const uint jobs = parser.value(jobsOption).toUInt(&isNumber);
    if (!isNumber || jobs == 0 || jobs > 1024) {
      return UsageError("--jobs takes a number from 1 to 1024, not \"" + parser.value(jobsOption) + "\".");
    }
    line.jobs = jobs;
  }

  if (parser.isSet(outputOption)) {
    line.outputDir = Bytes(parser.value(outputOption));
    if (line.outputDir.empty()) return UsageError("--output-dir needs a folder.");
  }

  if (parser.isSet(settingsOption)) {
    line.settingsFile = Bytes(parser.value(settingsOption));
    if (line.settingsFile.empty()) return UsageError("--settings needs a file.");
  }
  line.printCalibration = parser.isSet(printCalibrationOption);

  for (const QString& path : parser.positionalArguments()) line.paths.push_back(Bytes(path));
  if (line.paths.empty() && !line.printCalibration) return UsageError("No archive or folder given.");
  return line;
}

}  // namespace lobeset::cli
