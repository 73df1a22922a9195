#pragma once
// The calibration values as a settings profile stores them, for every front
// end that keeps one (the desktop's settings file, the page's browser
// storage): how a stored integer reads, and which values cannot make a
// valid Touchstone file, with the warning that says so. The values are used
// as stored all the same (the files keep their bytes); the user is told.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lobeset {

// A stored integer: exactly a 32-bit integer, surrounded by blanks or not,
// with one "+" allowed; nullopt for anything else, which reads as the
// record's default.
[[nodiscard]] std::optional<std::int32_t> ParseStoredInteger(std::string_view text);

// Whether the double stored under `key` can make a valid file: a reference
// resistance Rswr of 0, below 0 or so large that its square overflows gives
// "R 0" or "R -50" headers or lines of "0 0" that readers take for a perfect
// match (S11 divides by sums of its squares); any value beyond the range of
// a double ("1e999") or not a number makes the results meaningless.
[[nodiscard]] bool IsUsableCalibrationDouble(std::string_view key, double value);

// "<key> = <text> cannot make a valid Touchstone file.", `text` being the
// stored text (or the value's for a default).
[[nodiscard]] std::string UnusableCalibrationWarning(std::string_view key, std::string_view text);

// The text a profile keeps for a double read from `stored` as `value`: the
// value in the number text form ("3.5", "1e+012"). A value beyond the range
// of a double has no such form; it keeps the number as `stored` wrote it
// ("1e999", without anything that followed it), which reads as the same
// value again and holds nothing but the number.
[[nodiscard]] std::string StoredDoubleText(double value, std::string_view stored);

}  // namespace lobeset
