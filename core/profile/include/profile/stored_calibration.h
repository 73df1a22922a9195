#pragma once
// The calibration records of the settings profile by key, read from the
// texts a profile stores and written back as texts, for every front end
// that keeps a profile (the desktop's settings file, the page's browser
// storage): how a record's stored text reads, how its value is written back
// and the warning of a value that cannot make a valid file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "impedance/calibration_table.h"

namespace lobeset {

// A double read from its stored text by its longest numeric prefix; a
// missing text (nullopt) reads as the default's text (999999999000 as
// 1e+012), so the value is always what the text form can hold.
[[nodiscard]] double ReadStoredDouble(std::optional<std::string_view> text, double defaultValue);

// The warning of a double that cannot make a valid Touchstone file, naming
// its stored text (nullopt: the value's own); empty for a usable value.
[[nodiscard]] std::string UnusableDoubleWarning(std::string_view key, double value,
                                                std::optional<std::string_view> text);

// Sets the record's element from its stored text; a missing text (nullopt)
// or an integer's text that is not exactly a 32-bit integer gives the
// default.
void ApplyStoredText(CalibrationValues& values, const CalibrationRecord& record, std::optional<std::string_view> text);

// The record's value in the form the desktop writes back ("3.5", "1e+012",
// "1"), read from `text` (nullopt: none stored; calibration_text.h).
[[nodiscard]] std::string ValueText(const CalibrationValues& values, const CalibrationRecord& record,
                                    std::optional<std::string_view> text);

// The record's UnusableDoubleWarning; empty for an integer.
[[nodiscard]] std::string UnusableValueWarning(const CalibrationValues& values, const CalibrationRecord& record,
                                               std::optional<std::string_view> text);

}  // namespace lobeset
