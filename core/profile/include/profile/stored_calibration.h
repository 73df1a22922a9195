#pragma once
// The calibration records of the settings profile by key, read from the
// texts a profile stores and written back as texts, for every front end
// that keeps a profile (the desktop's settings file, the page's browser
// storage): how a record's stored text reads, how its value is written back
// and the warning of a value that cannot make a valid file.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Where a profile's texts come from: the text stored under a key, nullopt
// when the key is missing.
using StoredTextLookup = std::function<std::optional<std::string>(std::string_view key)>;

// Every record read from its stored text; a missing key keeps the record's
// default as it is. `keptTexts` holds, in CalibrationRecords() order, the
// text a profile keeps for each value (ValueText).
struct StoredCalibration {
  CalibrationValues values;
  std::vector<std::string> keptTexts;
};
[[nodiscard]] StoredCalibration ReadStoredCalibration(const StoredTextLookup& textOf);

// The warnings of the values that cannot make a valid Touchstone file, in
// the profile's order, each naming the text stored for it (the value's own
// for a missing key).
[[nodiscard]] std::vector<std::string> CalibrationWarnings(const CalibrationValues& values,
                                                           const StoredTextLookup& textOf);

}  // namespace lobeset
