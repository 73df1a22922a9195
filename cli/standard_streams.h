#pragma once
// lobeset2s1p in a pipe: an archive read from standard input ("-") and one
// file written to standard output ("-o -" or --stdout).

#include <cstdint>
#include <cstdio>
#include <string>

#include "console_report.h"
#include "conversion/session.h"

namespace lobeset::cli {

// The name standard input and output go by: in messages ("lobeset2s1p: -:
// Unexpected file format.") and in the metadata's source line.
inline constexpr const char* kStandardStreamName = "-";

// Converts the archive at `inputPath` ("-": standard input, read whole
// first, so that a truncated archive fails before anything is written) and
// writes its file to `output`. Failures and notices go to `report` as a
// batch's would. Returns the exit status: 0, or 1 when it failed.
int ConvertToStandardOutput(const std::string& inputPath, ConversionSession& session, ConsoleReport& report,
                            std::FILE* output);

}  // namespace lobeset::cli
