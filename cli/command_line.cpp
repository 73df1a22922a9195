#include "command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "base/utf8.h"
#include "base/version_text.h"
#include "line/cable_presets.h"
#include "option_parser.h"
#include "touchstone/feed_line_text.h"

namespace lobeset::cli {
namespace {

// The options in the order --help lists them.
enum Option : std::size_t {
  kHelp,
  kHelpAll,
  kVersion,
  kOutput,
  kStdout,
  kJobs,
  kQuiet,
  kNoClobber,
  kFormat,
  kTouchstone,
  kParameter,
  kUnit,
  kMetadata,
  kRemoveLine,
  kAddLine,
  kAnalyzer,
  kSettings,
  kPrintCalibration,
  kSummary,
  kSwr,
  kBands,
  kTdr,
  kTdrMode,
  kVelocityFactor,
  kKaiserBeta,
  kOptionCount
};

// The models --analyzer takes: "QZ-11, QZ-12, ..., Imported data".
std::string AnalyzerNames() {
  std::string names;
  for (InstrumentKind kind = 0; kind < kInstrumentKindCount; ++kind) {
    if (kind != 0) names += ", ";
    names += DisplayName(kind);
  }
  return names;
}

// The cables --remove-line and --add-line know: "rg-58, rg-8x, ...".
std::string CableKeys() {
  std::string keys;
  for (const CablePreset& cable : CablePresets()) {
    if (!keys.empty()) keys += ", ";
    keys += cable.key;
  }
  return keys;
}

std::array<OptionDescription, kOptionCount> Options() {
  return {{
      {{"h", "help"}, "Displays help on commandline options.", ""},
      {{"help-all"}, "Displays help including Qt specific options.", ""},
      {{"v", "version"}, "Displays version information.", ""},
      {{"o", "output-dir"},
       "Write the .s1p files into <dir> (default: beside each archive); - writes to standard output.",
       "dir"},
      {{"stdout"}, "Write the file of the one archive to standard output (as -o -).", ""},
      {{"j", "jobs"}, "Convert <n> archives at a time (default: the number of cores).", "n"},
      {{"q", "quiet"}, "Print failures and warnings only: no progress line and no summary.", ""},
      {{"n", "no-clobber"}, "Skip archives whose .s1p file exists already (default: replace it).", ""},
      {{"format"}, "Write <kind> files: touchstone (.s1p, the default) or csv (.csv).", "kind"},
      {{"touchstone"},
       "Touchstone values as ri (real, imaginary; the default), ma (magnitude, angle) or db (dB, angle).",
       "form"},
      {{"parameter"}, "Touchstone parameter: s (S11, the default) or z (normalised Z).", "p"},
      {{"frequency-unit"}, "Touchstone frequency unit: hz, khz, mhz (the default) or ghz.", "unit"},
      {{"metadata"}, "Add comment lines to Touchstone files: source, description, analyzer, calibration, version.", ""},
      {{"remove-line"},
       "Write the impedance at the antenna end of the feed line <line>, taking the line out of the measurement: "
       "LENGTH,VF[,Z0[,LOSS@FREQ]] (metres, velocity factor, ohms: default 50, dB/100 m at MHz: default lossless) "
       "or CABLE:LENGTH, CABLE one of " +
           CableKeys() + ".",
       "line"},
      {{"add-line"},
       "Write what an analyzer would measure through the feed line <line> (the forms of --remove-line).",
       "line"},
      {{"analyzer"},
       "Convert archives that name no analyzer as <model> (" + AnalyzerNames() +
           ") instead of as the model of the archive before (QZ-11 for the first).",
       "model"},
      {{"settings"},
       "Read the calibration values from the INI file <file> instead of the user's settings profile.",
       "file"},
      {{"print-calibration"}, "Print the calibration values and where they were read from, then exit.", ""},
      {{"summary"},
       "Convert nothing: print each archive's analyzer, points, span, minimum SWR, resonances and bandwidths, as "
       "text (--summary) or as one JSON document (--summary=json).",
       "form"},
      {{"swr"}, "The SWR the --summary bandwidths are at: a number above 1 (default 2).", "n"},
      {{"bands"},
       "Give --summary the share of each amateur band of <plan> in the span where the SWR is at most --swr, and "
       "how much to trim to centre the resonance: iaru1, iaru2, iaru3 (the IARU regions) or a file of lines "
       "\"NAME LOW HIGH\" in MHz (default: the settings profile's [Bands] Plan, else none).",
       "plan"},
      {{"tdr"},
       "Convert nothing: print where along the feed line each archive's strongest reflections sit (--tdr), or the "
       "distance response of one archive as CSV (--tdr=csv). The sweep's frequency steps must be even.",
       "form"},
      {{"tdr-mode"},
       "Distance view from a sweep that starts near 0 Hz, with the sign of each reflection: lowpass (the default); "
       "from any sweep, magnitude only: bandpass.",
       "mode"},
      {{"vf"}, "Velocity factor of the feed line for --tdr distances: above 0, at most 1 (default 1).", "vf"},
      {{"kaiser-beta"}, "Kaiser window of --tdr: beta from 0 (no window, sharpest) to 20 (default 6).", "beta"},
  }};
}

// The name an option's messages call it by: its long name.
std::string LongName(const OptionDescription& option) { return Spelled(option.names.back()); }

// A bare "--summary" (or "--tdr") asks for text: only the spelled-out form leaves the
// value out, so the bare one is spelled out before parsing.
void SpellOutSummaryForm(std::vector<std::string>& arguments) {
  for (std::string& argument : arguments) {
    if (argument == "--") break;
    if (argument == "--summary") argument = "--summary=text";
    if (argument == "--tdr") argument = "--tdr=text";
  }
}

// The value of a layout option, by its names in output_format.h; an unknown
// one is a usage error that lists the choices.
template <typename Enum>
std::optional<std::string> SetChoice(const ParsedArguments& parsed, const OptionDescription& described, Option option,
                                     std::optional<Enum> (*named)(std::string_view), const char* choices,
                                     Enum& target) {
  if (!parsed.Given(option)) return std::nullopt;
  const std::string& value = parsed.Value(option);
  const std::optional<Enum> parsedValue = named(value);
  if (!parsedValue) return LongName(described) + " takes " + choices + ", not \"" + value + "\".";
  target = *parsedValue;
  return std::nullopt;
}

// The feed line of --remove-line or --add-line, at most one of them; the
// problem with its value otherwise.
std::optional<std::string> SetFeedLine(const ParsedArguments& parsed, OutputFormat& format) {
  if (parsed.Given(kRemoveLine) && parsed.Given(kAddLine)) {
    return "--remove-line and --add-line cannot be used together.";
  }
  for (const auto& [option, direction] :
       {std::pair{kRemoveLine, LineDirection::Remove}, std::pair{kAddLine, LineDirection::Add}}) {
    if (!parsed.Given(option)) continue;
    const ParsedFeedLine line = ParseFeedLine(parsed.Value(option));
    if (!line.line) return LongName(Options()[option]) + " " + line.problem;
    format.feedLine = FeedLineChange{*line.line, direction};
  }
  return std::nullopt;
}

// Blanks around a number are allowed: the ASCII ones for a count, also
// U+0085 and U+00A0 (the bytes 0x85 and 0xA0 as Latin-1 text) for a
// decimal number.
bool IsAsciiBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsLatin1Blank(char c) { return IsAsciiBlank(c) || c == '\x85' || c == '\xa0'; }

std::string_view Trimmed(std::string_view text, bool (*blank)(char)) {
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// An unsigned 32-bit count in decimal, "+" allowed.
std::optional<unsigned> ParseCount(std::string_view text) {
  text = Trimmed(text, IsAsciiBlank);
  if (text.starts_with('+')) text.remove_prefix(1);
  std::uint32_t count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return count;
}

// A finite decimal number: sign, digits with at most one point, exponent.
std::optional<double> ParseDecimal(std::string_view text) {
  text = Trimmed(text, IsLatin1Blank);
  std::string_view digits = text;
  if (digits.starts_with('+') || digits.starts_with('-')) digits.remove_prefix(1);
  if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.')) {
    return std::nullopt;
  }
  double value = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
  if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) return std::nullopt;
  return text.starts_with('-') ? -value : value;
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

// --summary's form and --swr's limit; the problem with them otherwise.
std::optional<std::string> SetSummary(const ParsedArguments& parsed, CommandLine& line) {
  if (parsed.Given(kSummary)) {
    const std::string& form = parsed.Value(kSummary);
    if (form != "text" && form != "json") return "--summary takes text or json, not \"" + form + "\".";
    line.summary = true;
    line.summaryJson = form == "json";
  }
  if (parsed.Given(kBands)) {
    if (!line.summary) return std::string("--bands applies to --summary.");
    line.bandPlan = parsed.Value(kBands);
    if (line.bandPlan.empty()) return std::string("--bands needs iaru1, iaru2, iaru3 or a band plan file.");
  }
  if (!parsed.Given(kSwr)) return std::nullopt;
  if (!line.summary) return std::string("--swr applies to --summary.");
  const std::optional<double> limit = ParseDecimal(parsed.Value(kSwr));
  if (!limit || !(*limit > 1)) return "--swr takes a number above 1, not \"" + parsed.Value(kSwr) + "\".";
  line.swrLimit = *limit;
  return std::nullopt;
}

// "-" reads an archive from standard input; its file, having no folder to
// go to, goes to standard output, as a filter's would. Standard output takes
// the file of one archive, and --summary prints there itself.
std::optional<std::string> CheckStandardStreams(CommandLine& line) {
  const auto standardInputs = std::count(line.paths.begin(), line.paths.end(), std::string("-"));
  if (standardInputs > 0 && !line.summary && !line.distance) {
    if (!line.outputDir.empty())
      return std::string("- reads standard input and writes to standard output: leave out --output-dir.");
    line.toStandardOutput = true;
  }
  if (!line.toStandardOutput) return std::nullopt;
  if (line.summary) return std::string("--summary prints to standard output itself: leave out --stdout and -o -.");
  if (line.distance) return std::string("--tdr prints to standard output itself: leave out --stdout and -o -.");
  if (line.noClobber) return std::string("--no-clobber has no file to keep when writing to standard output.");
  if (line.paths.size() != 1 || (line.paths.front() != "-" && IsFolder(line.paths.front()))) {
    return std::string("Standard output takes the file of one archive: give one archive, or - for standard input.");
  }
  return std::nullopt;
}

// --tdr's form and the distance view's options; the problem with them
// otherwise.
std::optional<std::string> SetDistance(const ParsedArguments& parsed, CommandLine& line) {
  if (parsed.Given(kTdr)) {
    const std::string& form = parsed.Value(kTdr);
    if (form != "text" && form != "csv") return "--tdr takes text or csv, not \"" + form + "\".";
    if (line.summary) return std::string("--tdr and --summary cannot be used together.");
    line.distance = true;
    line.distanceCsv = form == "csv";
  }
  DistanceOptions& options = line.distanceOptions;
  for (const Option option : {kTdrMode, kVelocityFactor, kKaiserBeta}) {
    if (parsed.Given(option) && !line.distance) return LongName(Options()[option]) + " applies to --tdr.";
  }
  if (parsed.Given(kTdrMode)) {
    const std::string& mode = parsed.Value(kTdrMode);
    if (mode != "lowpass" && mode != "bandpass") return "--tdr-mode takes lowpass or bandpass, not \"" + mode + "\".";
    options.mode = mode == "lowpass" ? DistanceMode::LowPass : DistanceMode::BandPass;
  }
  if (parsed.Given(kVelocityFactor)) {
    const std::optional<double> vf = ParseDecimal(parsed.Value(kVelocityFactor));
    if (!vf || !(*vf > 0 && *vf <= 1)) {
      return "--vf takes a number above 0 and at most 1, not \"" + parsed.Value(kVelocityFactor) + "\".";
    }
    options.velocityFactor = *vf;
  }
  if (parsed.Given(kKaiserBeta)) {
    const std::optional<double> beta = ParseDecimal(parsed.Value(kKaiserBeta));
    if (!beta || !(*beta >= 0 && *beta <= 20)) {
      return "--kaiser-beta takes a number from 0 to 20, not \"" + parsed.Value(kKaiserBeta) + "\".";
    }
    options.window =
        *beta == 0 ? SpectrumWindow{WindowShape::Rectangular, 0} : SpectrumWindow{WindowShape::Kaiser, *beta};
  }
  return std::nullopt;
}

unsigned DefaultJobs() { return std::max(1u, std::thread::hardware_concurrency()); }

constexpr const char* kUsageLine = "Usage: lobeset2s1p [options] PATH...  (lobeset2s1p --help lists the options)\n";

// The problem and the usage line, not the whole help: the problem stays on
// the screen. It may quote an argument: its bytes go out as they came in.
EarlyExit UsageError(const std::string& problem) {
  return {kExitUsageError, kDiagnosticPrefix + problem + "\n" + kUsageLine};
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
  lobeset2s1p --summary --bands iaru1 dipole.lobeset measured.s1p
      prints the share of each IARU Region 1 band served and the trim hint
  lobeset2s1p --tdr --vf 0.66 mast.lobeset
      lists where along a cable of velocity factor 0.66 the reflections sit
  lobeset2s1p --settings lab.ini --print-calibration
      shows the calibration values a lab's INI file gives
  ssh shack cat sweep.lobeset | lobeset2s1p - > sweep.s1p
      converts an archive read from standard input, the file to standard output

Exit status:
  0  every archive was converted (or skipped by --no-clobber)
  1  at least one archive failed; each failure is printed on standard error
  2  usage error, or the output folder cannot be created; nothing converted
  130, 143  interrupted by Ctrl+C or SIGTERM; the file being written is removed
)";

std::string Help(const std::array<OptionDescription, kOptionCount>& options, std::string_view programPath) {
  const HelpLayout layout{
      .programPath = programPath,
      .description =
          "Converts sweep archives (.lobeset) into Touchstone one-port files (.s1p).\n"
          "A folder stands for its entries whose names contain \".lobeset\".",
      .positionalName = "paths",
      .positionalSyntax = "PATH...",
      .positionalDescription =
          "Archives, or folders holding archives; - reads one from standard input. --summary also "
          "reads Touchstone files (.s1p, .s2p).",
  };
  return HelpText(options, layout) + kHelpEpilogue;
}

}  // namespace

std::variant<CommandLine, EarlyExit> ParseCommandLine(int argc, const char* const* argv) {
  if (argc <= 1) return EarlyExit{kExitUsageError, kUsageLine};
  const std::array<OptionDescription, kOptionCount> options = Options();
  std::vector<std::string> arguments(argv + 1, argv + argc);
  SpellOutSummaryForm(arguments);
  const ParsedArguments parsed = ParseArguments(options, arguments);
  if (!parsed.problem.empty()) return UsageError(parsed.problem);
  if (parsed.Given(kHelp) || parsed.Given(kHelpAll))
    return EarlyExit{0, Help(options, WithInvalidUtf8Replaced(argv[0]))};
  if (parsed.Given(kVersion)) return EarlyExit{0, "lobeset2s1p " + ProgramVersionText() + "\n"};

  CommandLine line;
  line.quiet = parsed.Given(kQuiet);
  line.noClobber = parsed.Given(kNoClobber);
  OutputFormat& format = line.format;
  for (const std::optional<std::string>& problem :
       {SetChoice(parsed, options[kFormat], kFormat, FileKindNamed, "touchstone or csv", format.file),
        SetChoice(parsed, options[kTouchstone], kTouchstone, TouchstoneDataNamed, "ri, ma or db", format.data),
        SetChoice(parsed, options[kParameter], kParameter, NetworkParameterNamed, "s or z", format.parameter),
        SetChoice(parsed, options[kUnit], kUnit, FrequencyUnitNamed, "hz, khz, mhz or ghz", format.unit)}) {
    if (problem) return UsageError(*problem);
  }
  format.metadata = parsed.Given(kMetadata);
  if (const std::optional<std::string> problem = SetFeedLine(parsed, format)) return UsageError(*problem);
  if (format.file == FileKind::Csv) {
    for (const Option touchstoneOnly : {kTouchstone, kParameter, kUnit, kMetadata}) {
      if (parsed.Given(touchstoneOnly)) {
        return UsageError(LongName(options[touchstoneOnly]) + " applies to Touchstone files, not to --format csv.");
      }
    }
  }
  if (parsed.Given(kAnalyzer)) {
    line.analyzer = KindWithDisplayName(parsed.Value(kAnalyzer));
    if (!line.analyzer) {
      return UsageError("--analyzer takes one of " + AnalyzerNames() + ", not \"" + parsed.Value(kAnalyzer) + "\".");
    }
  }
  line.jobs = DefaultJobs();
  if (parsed.Given(kJobs)) {
    const std::optional<unsigned> jobs = ParseCount(parsed.Value(kJobs));
    if (!jobs || *jobs == 0 || *jobs > 1024) {
      return UsageError("--jobs takes a number from 1 to 1024, not \"" + parsed.Value(kJobs) + "\".");
    }
    line.jobs = *jobs;
  }

  if (parsed.Given(kOutput)) {
    line.outputDir = parsed.Value(kOutput);
    if (line.outputDir.empty()) return UsageError("--output-dir needs a folder.");
  }
  if (parsed.Given(kStdout) && !line.outputDir.empty() && line.outputDir != "-") {
    return UsageError("--stdout and --output-dir cannot be used together.");
  }
  line.toStandardOutput = parsed.Given(kStdout) || line.outputDir == "-";
  if (line.toStandardOutput) line.outputDir.clear();

  if (parsed.Given(kSettings)) {
    line.settingsFile = parsed.Value(kSettings);
    if (line.settingsFile.empty()) return UsageError("--settings needs a file.");
  }
  line.printCalibration = parsed.Given(kPrintCalibration);
  if (std::optional<std::string> problem = SetSummary(parsed, line)) return UsageError(*problem);
  if (std::optional<std::string> problem = SetDistance(parsed, line)) return UsageError(*problem);

  line.paths = parsed.positional;
  if (line.paths.empty() && !line.printCalibration) return UsageError("No archive or folder given.");
  if (std::optional<std::string> problem = CheckStandardStreams(line)) return UsageError(*problem);
  if (line.distanceCsv && (line.paths.size() != 1 || IsFolder(line.paths.front()))) {
    return UsageError("--tdr=csv prints the response of one archive: give one archive.");
  }
  return line;
}

}  // namespace lobeset::cli
