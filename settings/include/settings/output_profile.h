#pragma once
// The desktop app's choice of output layout between runs. It lives in the
// group "Output" of the user's settings profile, beside the calibration
// values in "Params" and never among them, under the names the command
// line's options use:
//
//   [Output]
//   format=touchstone          touchstone | csv
//   touchstone=ri              ri | ma | db
//   parameter=s                s | z
//   frequency-unit=mhz         hz | khz | mhz | ghz
//   metadata=false             true | false
//   analyzer=carried-over      carried-over | QZ-11 | ... | Imported data
//
// A missing key is the default file's choice. `analyzer` is the model for
// archives that name none (ConversionSession::KindForUnnamed), by the
// display names of the instrument kinds, case ignored. lobeset2s1p never
// reads this group: its layout is what its options ask for, and its model
// what --analyzer says.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "impedance/instrument_kind.h"
#include "touchstone/output_format.h"

namespace lobeset {

class ProfileStore;

inline constexpr std::string_view kOutputSection = "Output";

struct LoadedOutputFormat {
  OutputFormat format;                     // the default's choice for every missing or unknown value
  std::optional<InstrumentKind> analyzer;  // empty: the kind carried over
  std::vector<std::string> warnings;       // one per stored value that names no choice
};

// Reads the group. A stored value that names no choice is ignored with a
// warning: "Output/format = pdf is not one of touchstone, csv; touchstone is used."
[[nodiscard]] LoadedOutputFormat LoadOutputFormat(const ProfileStore& store);

// Writes the keys whose stored text differs from `format`'s, at once; a
// profile that could not be read completely is left as it is, and one that
// cannot be written keeps what it had.
void SaveOutputFormat(ProfileStore& store, const OutputFormat& format);

// The same for the model chosen for archives that name none (empty: the kind
// carried over, stored as "carried-over").
void SaveAnalyzerChoice(ProfileStore& profile, std::optional<InstrumentKind> analyzer);

}  // namespace lobeset
