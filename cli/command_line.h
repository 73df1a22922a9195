#pragma once
// The options of lobeset2s1p.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "impedance/instrument_kind.h"
#include "time_domain/distance_response.h"
#include "touchstone/output_format.h"

namespace lobeset::cli {

struct CommandLine {
  std::vector<std::string> paths;          // archives or folders, as given (raw bytes)
  std::string outputDir;                   // empty: beside each archive
  bool toStandardOutput = false;           // the one archive's file goes to standard output
  unsigned jobs = 1;                       // archives converted at a time
  bool quiet = false;                      // no progress line and no summary
  bool noClobber = false;                  // skip archives whose output file exists
  OutputFormat format;                     // the default Touchstone file unless asked otherwise
  std::optional<InstrumentKind> analyzer;  // for archives that name none; empty: the kind carried over
  std::string settingsFile;                // empty: the user's settings profile
  bool printCalibration = false;           // print the calibration values and exit
  bool summary = false;                    // print each archive's figures instead of converting
  bool summaryJson = false;                // as one JSON document
  double swrLimit = 2;                     // the SWR of the summary's bands
  std::string bandPlan;                    // --bands: a built-in plan's key or a plan file; empty: the profile's
  bool distance = false;                   // print each archive's distance view instead of converting
  bool distanceCsv = false;                // the whole response of one archive as CSV
  DistanceOptions distanceOptions;         // mode, window and velocity factor of the distance view
};

// Exit status and text for --help, --version and usage errors; text goes to
// standard output for status 0 and standard error otherwise.
struct EarlyExit {
  int status;
  std::string text;
};

inline constexpr int kExitUsageError = 2;

// Diagnostics start with the program's name, as other command-line tools'
// do: "lobeset2s1p: <what>: <message>".
inline constexpr const char* kDiagnosticPrefix = "lobeset2s1p: ";

// Parses `argv`, the program's arguments as bytes: paths need not be valid
// text and are handed on unchanged.
std::variant<CommandLine, EarlyExit> ParseCommandLine(int argc, const char* const* argv);

}  // namespace lobeset::cli
