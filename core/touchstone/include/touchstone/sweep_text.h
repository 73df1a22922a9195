#pragma once
// The text of a converted sweep in any OutputFormat: the header and one line
// per point.
//
// With the default format the lines are byte for byte those of touchstone.h.
// Touchstone files in other layouts keep the default's first line and write
//   # <unit> <S|Z> <RI|MA|DB> R <Z0>
//   ! Format: Frequency <S|Z>-<first> <S|Z>-<second> (normalized to <Z0> Ohm)
// then per point the frequency, exact in the chosen unit (Hz: no decimals,
// kHz: 3, MHz: 6, GHz: 9), and the two values at full precision (the
// shortest text that reads back as the same double). Angles are in degrees,
// dB is 20 log10 of the magnitude, and Z is normalised to Z0 as Touchstone
// 1.1 prescribes for a "# ... Z ... R <Z0>" file.
//
// CSV files have one header row and per point
//   frequency in Hz, SWR, return loss (dB), R, X, |Z| (ohms), S11 real, S11 imaginary
// with "." decimals at full precision; a value that cannot be computed is an
// empty field, an infinite one "inf". Lines end with CR LF in both kinds.
//
// A point without a reflection coefficient (IsComputable in reflection.h)
// means no network, and no layout writes it as a different one: the default
// file keeps its "0 0" (S11 = 0), and so do RI and MA; Z writes z = 1 ("1 0",
// in DB "0 0"), the same matched load; S in DB, where S11 = 0 has no finite
// text, leaves the point out; CSV leaves its SWR, return loss and S11 cells
// empty and keeps R, X and |Z| as computed.

#include <cstdint>
#include <string>
#include <string_view>

#include "impedance/calculate.h"
#include "impedance/calibration.h"
#include "impedance/instrument_kind.h"
#include "touchstone/number_text.h"
#include "touchstone/output_format.h"

namespace lobeset {

// Where a converted sweep came from, for the metadata comment lines.
struct SweepProvenance {
  std::string sourceName;   // the archive's file name
  std::string description;  // the archive's own text, as read
  bool kindNamed = true;    // false: the kind was carried over, or chosen
  bool kindChosen = false;  // the model chosen for archives that name none
};

// The header: for Touchstone the first line, with `format.metadata` the
// comment lines built from `provenance`, `kind`, `values` and the feed line, then the
// option and format lines; for CSV the column row. A description longer than kMaxDescriptionInMetadata bytes
// is cut there, and the line says how many bytes were left out.
inline constexpr std::size_t kMaxDescriptionInMetadata = 16384;
std::string SweepHeader(const OutputFormat& format, InstrumentKind kind, const CalibrationValues& values,
                        const SweepProvenance& provenance);

// The longest line AppendSweepLine writes, line end included.
inline constexpr std::size_t kMaxSweepLineSize = 8 * kFixedBufferSize;

// The CSV column row, line end included: SweepHeader for CSV.
inline constexpr std::string_view kCsvHeaderRow =
    "Frequency (Hz),SWR,Return loss (dB),R (Ohm),X (Ohm),|Z| (Ohm),S11 real,S11 imaginary\r\n";

// The CSV line of a point (AppendSweepLine for CSV), for whoever holds the
// impedances already, like the desktop's preview: one writer for every CSV
// file the programs write.
char* AppendCsvLine(char* out, std::uint32_t frequencyHz, Impedance z, double z0);

// The impedance a point is written with when the format has a feed line:
// `measured` with the line taken out or put in at `frequencyHz`. A point
// without a reflection coefficient stays as it is, so that every layout
// writes it as it writes such points without a line.
Impedance ThroughFeedLine(const FeedLineChange& change, std::uint32_t frequencyHz, Impedance measured, double z0);

// Appends the line of a point at `frequencyHz` with impedance `z`, and
// returns its end. `z` is the impedance to write: a feed line of `format`
// has been applied to it already (ThroughFeedLine).
char* AppendSweepLine(char* out, const OutputFormat& format, std::uint32_t frequencyHz, Impedance z, double z0);

// How the points without a reflection coefficient appear in a file of
// `format`, as the warning about them says it: "written as 0 0",
// "written as 1 0", "left out" or "S11, SWR and return loss left empty".
std::string NotComputedPointsTreatment(const OutputFormat& format);

// `text` with every byte outside printable ASCII, and the backslash, written
// as an escape (\n, \r, \t, \\, \xNN): one line that cannot break a file.
std::string EscapedText(std::string_view text);

}  // namespace lobeset
