#pragma once
// The calibration records of the settings profile by key, for a page that
// keeps the profile's texts itself: how a record's stored text reads and
// how its value is written back, as the desktop's profile does.

#include <optional>
#include <string>
#include <string_view>

#include "impedance/calibration_table.h"

namespace lobeset::web {

// Sets the record's element from its stored text; a missing text (nullopt)
// or an integer's text that is not exactly a 32-bit integer gives the
// default. A double's text reads by its longest numeric prefix.
void ApplyStoredText(CalibrationValues& values, const CalibrationRecord& record, std::optional<std::string_view> text);

// The record's value in the form the desktop writes back ("3.5", "1e+012",
// "1"), read from `text` (nullopt: none stored; profile/calibration_text.h).
std::string ValueText(const CalibrationValues& values, const CalibrationRecord& record,
                      std::optional<std::string_view> text);

// The warning of a value that cannot make a valid Touchstone file, naming
// its stored text (nullopt: the value's own), as the desktop gives it; empty
// for a usable value.
std::string UnusableValueWarning(const CalibrationValues& values, const CalibrationRecord& record,
                                 std::optional<std::string_view> text);

}  // namespace lobeset::web
