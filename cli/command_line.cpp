#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <thread>

#include "line/cable_presets.h"
#include "touchstone/feed_line_text.h"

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

// A bare "--summary" asks for text: the parser knows options whose value is
// optional only in this spelled-out form.
void SpellOutSummaryForm(QStringList& arguments) {
  for (qsizetype i = 1; i < arguments.size() && arguments[i] != "--"; ++i) {
    if (arguments[i] == "--summary") arguments[i] = "--summary=text";
  }
}

std::string Bytes(const QString& argument) { return argument.toLatin1().toStdString(); }

// The value of a layout option, by its names in output_format.h; an unknown
// one is a usage error that lists the choices.
template <typename Enum>
std::optional<QString> SetChoice(const QCommandLineParser& parser, const QCommandLineOption& option,
                                 std::optional<Enum> (*named)(std::string_view), const char* choices, Enum& target) {
  if (!parser.isSet(option)) return std::nullopt;
  const QString value = parser.value(option);
  const std::optional<Enum> parsed = named(value.toStdString());
  if (!parsed) return "--" + option.names().last() + " takes " + choices + ", not \"" + value + "\".";
  target = *parsed;
  return std::nullopt;
}

// The models --analyzer takes: "QZ-11, QZ-12, ..., Imported data".
QString AnalyzerNames() {
  QString names;
  for (InstrumentKind kind = 0; kind < kInstrumentKindCount; ++kind) {
    const std::string_view name = DisplayName(kind);
    if (kind != 0) names += ", ";
    names += QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
  }
  return names;
}

// The cables --remove-line and --add-line know: "rg-58, rg-8x, ...".
QString CableKeys() {
  QString keys;
  for (const CablePreset& cable : CablePresets()) {
    if (!keys.isEmpty()) keys += ", ";
    keys += QString::fromLatin1(cable.key.data(), static_cast<qsizetype>(cable.key.size()));
  }
  return keys;
}

// The feed line of --remove-line or --add-line, at most one of them; the
// problem with its value otherwise.
std::optional<QString> SetFeedLine(const QCommandLineParser& parser, const QCommandLineOption& removeOption,
                                   const QCommandLineOption& addOption, OutputFormat& format) {
  if (parser.isSet(removeOption) && parser.isSet(addOption)) {
    return QString("--remove-line and --add-line cannot be used together.");
  }
  for (const auto& [option, direction] :
       {std::pair{&removeOption, LineDirection::Remove}, std::pair{&addOption, LineDirection::Add}}) {
    if (!parser.isSet(*option)) continue;
    const ParsedFeedLine parsed = ParseFeedLine(Bytes(parser.value(*option)));
    if (!parsed.line) return "--" + option->names().last() + " " + QString::fromLatin1(parsed.problem.c_str());
    format.feedLine = FeedLineChange{*parsed.line, direction};
  }
  return std::nullopt;
}

// --summary's form and --swr's limit; the problem with them otherwise.
std::optional<QString> SetSummary(const QCommandLineParser& parser, const QCommandLineOption& summaryOption,
                                  const QCommandLineOption& swrOption, CommandLine& line) {
  if (parser.isSet(summaryOption)) {
    const QString form = parser.value(summaryOption);
    if (form != "text" && form != "json") return "--summary takes text or json, not \"" + form + "\".";
    line.summary = true;
    line.summaryJson = form == "json";
  }
  if (!parser.isSet(swrOption)) return std::nullopt;
  if (!line.summary) return QString("--swr applies to --summary.");
  bool isNumber = false;
  const double limit = parser.value(swrOption).toDouble(&isNumber);
  if (!isNumber || !(limit > 1) || !std::isfinite(limit)) {
    return "--swr takes a number above 1, not \"" + parser.value(swrOption) + "\".";
  }
  line.swrLimit = limit;
  return std::nullopt;
}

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
  lobeset2s1p --analyzer QZ-18 -o ~/s1p old-sweep.lobeset
      converts an archive that names no analyzer as a QZ-18 sweep
  lobeset2s1p --summary=json --swr 1.5 ~/sweeps/field-day
      prints each archive's figures as JSON, bandwidths at SWR 1.5
  lobeset2s1p --settings lab.ini --print-calibration
      shows the calibration values a lab's INI file gives

Exit status:
  0  every archive was converted (or skipped by --no-clobber)
  1  at least one archive failed; each failure is printed on standard error
  2  usage error, or the output folder cannot be created; nothing converted
  130, 143  interrupted by Ctrl+C or SIGTERM; the file being written is removed
)";

}  // namespace

std::variant<CommandLine, EarlyExit> ParseCommandLine(const QCoreApplication& app, int argc, char** argv) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Converts sweep archives (.lobeset) into Touchstone one-port files (.s1p).\n"
      "A folder stands for its entries whose names contain \".lobeset\".");
  const QCommandLineOption helpOption = parser.addHelpOption();
  const QCommandLineOption versionOption = parser.addVersionOption();
  const QCommandLineOption outputOption({"o", "output-dir"},
                                        "Write the .s1p files into <dir> (default: beside each archive).", "dir");
  const QCommandLineOption jobsOption({"j", "jobs"}, "Convert <n> archives at a time (default: the number of cores).",
                                      "n");
  const QCommandLineOption quietOption({"q", "quiet"},
                                       "Print failures and warnings only: no progress line and no summary.");
  const QCommandLineOption noClobberOption({"n", "no-clobber"},
                                           "Skip archives whose .s1p file exists already (default: replace it).");
  const QCommandLineOption settingsOption(
      "settings", "Read the calibration values from the INI file <file> instead of the user's settings profile.",
      "file");
  const QCommandLineOption formatOption("format", "Write <kind> files: touchstone (.s1p, the default) or csv (.csv).",
                                        "kind");
  const QCommandLineOption touchstoneOption(
      "touchstone", "Touchstone values as ri (real, imaginary; the default), ma (magnitude, angle) or db (dB, angle).",
      "form");
  const QCommandLineOption parameterOption("parameter",
                                           "Touchstone parameter: s (S11, the default) or z (normalised Z).", "p");
  const QCommandLineOption unitOption("frequency-unit", "Touchstone frequency unit: hz, khz, mhz (the default) or ghz.",
                                      "unit");
  const QCommandLineOption analyzerOption("analyzer",
                                          "Convert archives that name no analyzer as <model> (" + AnalyzerNames() +
                                              ") instead of as the model of the archive before (QZ-11 for the first).",
                                          "model");
  const QCommandLineOption metadataOption(
      "metadata", "Add comment lines to Touchstone files: source, description, analyzer, calibration, version.");
  const QCommandLineOption removeLineOption(
      "remove-line",
      "Write the impedance at the antenna end of the feed line <line>, taking the line out of the measurement: "
      "LENGTH,VF[,Z0[,LOSS@FREQ]] (metres, velocity factor, ohms: default 50, dB/100 m at MHz: default lossless) "
      "or CABLE:LENGTH, CABLE one of " +
          CableKeys() + ".",
      "line");
  const QCommandLineOption addLineOption(
      "add-line", "Write what an analyzer would measure through the feed line <line> (the forms of --remove-line).",
      "line");
  const QCommandLineOption printCalibrationOption(
      "print-calibration", "Print the calibration values and where they were read from, then exit.");
  const QCommandLineOption summaryOption(
      "summary",
      "Convert nothing: print each archive's analyzer, points, span, minimum SWR, resonances and bandwidths, as "
      "text (--summary) or as one JSON document (--summary=json).",
      "form");
  const QCommandLineOption swrOption("swr", "The SWR the --summary bandwidths are at: a number above 1 (default 2).",
                                     "n");
  parser.addOptions({outputOption, jobsOption, quietOption, noClobberOption, formatOption, touchstoneOption,
                     parameterOption, unitOption, metadataOption, removeLineOption, addLineOption, analyzerOption,
                     settingsOption, printCalibrationOption, summaryOption, swrOption});
  parser.addPositionalArgument("paths", "Archives, or folders holding archives.", "PATH...");

  if (argc <= 1) return EarlyExit{kExitUsageError, kUsageLine};
  QStringList arguments = ArgumentsByteForByte(argc, argv);
  SpellOutSummaryForm(arguments);
  if (!parser.parse(arguments)) return UsageError(parser.errorText());
  if (parser.isSet(helpOption) || parser.isSet("help-all")) {
    return EarlyExit{0, parser.helpText().toStdString() + kHelpEpilogue};
  }
  if (parser.isSet(versionOption)) {
    return EarlyExit{0, (app.applicationName() + " " + app.applicationVersion() + "\n").toStdString()};
  }

  CommandLine line;
  line.quiet = parser.isSet(quietOption);
  line.noClobber = parser.isSet(noClobberOption);
  OutputFormat& format = line.format;
  for (const std::optional<QString>& problem :
       {SetChoice(parser, formatOption, FileKindNamed, "touchstone or csv", format.file),
        SetChoice(parser, touchstoneOption, TouchstoneDataNamed, "ri, ma or db", format.data),
        SetChoice(parser, parameterOption, NetworkParameterNamed, "s or z", format.parameter),
        SetChoice(parser, unitOption, FrequencyUnitNamed, "hz, khz, mhz or ghz", format.unit)}) {
    if (problem) return UsageError(*problem);
  }
  format.metadata = parser.isSet(metadataOption);
  if (const std::optional<QString> problem = SetFeedLine(parser, removeLineOption, addLineOption, format)) {
    return UsageError(*problem);
  }
  if (format.file == FileKind::Csv) {
    for (const QCommandLineOption* touchstoneOnly :
         {&touchstoneOption, &parameterOption, &unitOption, &metadataOption}) {
      if (parser.isSet(*touchstoneOnly)) {
        return UsageError("--" + touchstoneOnly->names().last() + " applies to Touchstone files, not to --format csv.");
      }
    }
  }
  if (parser.isSet(analyzerOption)) {
    line.analyzer = KindWithDisplayName(Bytes(parser.value(analyzerOption)));
    if (!line.analyzer) {
      return UsageError("--analyzer takes one of " + AnalyzerNames() + ", not \"" + parser.value(analyzerOption) +
                        "\".");
    }
  }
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
  if (std::optional<QString> problem = SetSummary(parser, summaryOption, swrOption, line)) return UsageError(*problem);

  for (const QString& path : parser.positionalArguments()) line.paths.push_back(Bytes(path));
  if (line.paths.empty() && !line.printCalibration) return UsageError("No archive or folder given.");
  return line;
}

}  // namespace lobeset::cli
