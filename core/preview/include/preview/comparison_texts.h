#pragma once
// The texts of sweeps compared at the cursor: a row per sweep with its
// readout there (or why it has none), the table they make when copied, and
// the names of the differences between two sweeps. UTF-8.

#include <optional>
#include <string>
#include <vector>

#include "preview/preview_texts.h"
#include "preview/sweep_at_frequency.h"

namespace lobeset::texts {

// One sweep's row: its values at the frequency (ReadPoint of the sweep read
// there, sweep_at_frequency.h), or the reason it has none.
struct ComparedSweep {
  std::string name;  // the archive's file name
  std::optional<PointReadout> readout;
  std::string absent;  // NotReadText when there is no readout
};

// Why a sweep has no value at a frequency: "no points", or "outside its span
// (13.000–15.000 MHz)" with its frequencies to `decimals` (in MHz).
[[nodiscard]] std::string NotReadText(const SweepPreview& preview, int decimals,
                                      const FrequencyScale& unit = kMHzScale);

// The row of `preview` at `mhz`, named `name`: read there, or NotReadText.
[[nodiscard]] ComparedSweep CompareSweepAt(std::string name, const OrderedSweep& sweep, const SweepPreview& preview,
                                           double mhz, int decimals, const FrequencyScale& unit = kMHzScale);

// The first column's header: "Sweep at 14.000 MHz".
[[nodiscard]] std::string ComparedSweepHeader(const std::string& frequency);

// The columns' headers after the sweep's: "SWR", "RL", "Z", "|Z|", "L/C", "Q".
[[nodiscard]] const std::vector<std::string>& ComparedColumns();

// A header row (ComparedSweepHeader, then ComparedColumns()) and a row
// per sweep, fields separated by tabs, rows ended by newlines; a sweep
// without a readout has its reason in the first value field.
[[nodiscard]] std::string ComparedTable(const std::string& frequency, const std::vector<ComparedSweep>& sweeps);

// "ΔSWR", "ΔRL (dB)", "Δ|Z| (Ohm)".
[[nodiscard]] std::string DifferenceName(DifferenceQuantity quantity);

}  // namespace lobeset::texts
