#pragma once
// The calibration values of lobeset2s1p: read from the user's settings
// profile, or from the INI file given with --settings; never written.

#include <optional>
#include <string>
#include <vector>

#include "impedance/calibration.h"
#include "profile/profile_file.h"

namespace lobeset::cli {

struct CalibrationSettings {
  std::string source;    // the file, as named (bytes)
  bool readable = true;  // false: refused; nothing else is set
  CalibrationValues values;
  std::vector<bool> stored;  // per record of CalibrationRecords(): read from the file, not the default
  // What the file or its values have wrong: a file that did not parse
  // completely, values that cannot make a valid Touchstone file.
  std::vector<std::string> warnings;
  // The band plan the profile names for --summary ([Bands] Plan): a built-in
  // plan's key or a plan file; absent when it names none.
  std::optional<std::string> bandPlan;
};

// Reads `settingsFile` (bytes as given; empty: the user's profile). Only a
// regular file is read. A --settings file must exist; the user's profile
// may be missing (the defaults), but something else at its place (a FIFO,
// a folder) or a file that cannot be opened is refused as a --settings file
// would be: not readable.
[[nodiscard]] CalibrationSettings ReadCalibrationSettings(const std::string& settingsFile);

// "Calibration values read from <source>" and one line per record,
// "key = value (stored|default)", a value that cannot make a valid file
// marked "(stored, not usable)".
[[nodiscard]] std::string DescribeCalibration(const CalibrationSettings& settings);

}  // namespace lobeset::cli
