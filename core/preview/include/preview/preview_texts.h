#pragma once
// The texts that describe a previewed sweep, for every front end that shows
// one (the desktop's preview, the browser page): which analyzer's formulas
// were used, where the SWR is lowest and where it stays at or below 2, the
// readout of one point and the one-line summary of a sweep. UTF-8.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "preview/sweep_numbers.h"
#include "preview/sweep_preview.h"

namespace lobeset::texts {

// The unit frequencies are shown in: its name and the powers of ten in one
// MHz (6 for Hz, -3 for GHz).
struct FrequencyScale {
  const char* name = "MHz";
  int exponent = 0;
};
inline constexpr FrequencyScale kMHzScale{};

// Decimals that show a frequency of the sweep to about a thousandth of its
// span: 3 (kHz) for wide sweeps, up to 6 (Hz).
[[nodiscard]] int FrequencyDecimals(const SweepPreview& preview);

// Decimals in `unit` that show what `mhzDecimals` show in MHz.
[[nodiscard]] int DecimalsIn(const FrequencyScale& unit, int mhzDecimals);

// "136.750 kHz" for 0.13675 MHz with 6 decimals in MHz.
[[nodiscard]] std::string FrequencyText(double mhz, int mhzDecimals, const FrequencyScale& unit = kMHzScale);

// "QZ-18", or "analyzer not named in the archive; shown as QZ-13" when the
// kind is the one a conversion started now would use; "Touchstone file"
// for a sweep read from one.
[[nodiscard]] std::string AnalyzerText(const SweepPreview& preview);

// "This archive holds no points.": what the preview says of a sweep with no
// points, in place of the minimum and the bands; "This file holds no
// points." of an empty Touchstone file.
[[nodiscard]] std::string EmptySweepText();
[[nodiscard]] std::string EmptySweepText(const SweepPreview& preview);

// "Minimum SWR 1.11 at 14.000 MHz (return loss 25.6 dB)", or
// EmptySweepText(preview) for a sweep with no points.
[[nodiscard]] std::string MinimumSwrText(const SweepPreview& preview, const FrequencyScale& unit = kMHzScale);

// "SWR ≤ 2 from 13.650 to 14.350 MHz (700 kHz)", every band when there are
// several (the first few, then how many more); empty for a sweep with no
// points, which has no band to speak of.
[[nodiscard]] std::string SwrBandText(const SweepPreview& preview, const FrequencyScale& unit = kMHzScale);
// The same at another SWR limit ("SWR ≤ 1.5 from ..."), with the bands of
// SwrBandsOf, or with `bands` found at that limit.
[[nodiscard]] std::string SwrBandText(const SweepPreview& preview, double limit,
                                      const FrequencyScale& unit = kMHzScale);
[[nodiscard]] std::string SwrBandText(const SweepPreview& preview, std::span<const SwrBand> bands, double limit,
                                      const FrequencyScale& unit = kMHzScale);

// The same texts of a sweep's figures alone (sweep_numbers.h), for a sweep
// whose points are not held; the bands are those at numbers.swrLimit.
[[nodiscard]] int FrequencyDecimals(const SweepNumbers& numbers);
[[nodiscard]] std::string AnalyzerText(const SweepNumbers& numbers);
[[nodiscard]] std::string MinimumSwrText(const SweepNumbers& numbers, const FrequencyScale& unit = kMHzScale);
[[nodiscard]] std::string SwrBandText(const SweepNumbers& numbers, const FrequencyScale& unit = kMHzScale);
[[nodiscard]] std::string UndefinedPointsText(const SweepNumbers& numbers);

// An SWR as the texts show it: "1.11", "250".
[[nodiscard]] std::string SwrText(double swr);

// "3 points have no defined S11 (written as 0 in the Touchstone file)", or
// an empty text.
[[nodiscard]] std::string UndefinedPointsText(const SweepPreview& preview);

// The readout of one point, field by field: "14.000 MHz", "1.11" (SWR),
// "25.6 dB" (return loss), "45.00 + j5.00 Ohm", "45.28 Ohm" (|Z|),
// "L 56.8 nH" (the series inductance or capacitance that has the point's
// reactance at its frequency) and "0.111" (Q); the same impedance as a
// parallel circuit, "45.56 ‖ j410.00 Ohm", and its element, "L 6.52 µH"
// (marker_measures.h). The frequency has `decimals` (in MHz),
// FrequencyDecimals(preview): worked out once per sweep, as it looks at
// every point.
struct PointReadout {
  std::string frequency, swr, returnLoss, impedance, magnitude, element, q, parallel, parallelElement;
};
[[nodiscard]] PointReadout ReadPoint(const PreviewPoint& point, int decimals, const FrequencyScale& unit = kMHzScale);

// The same on one line: "14.000 MHz · SWR 1.11 · RL 25.6 dB ·
// Z 45.00 + j5.00 Ohm · |Z| 45.28 Ohm · L 56.8 nH · Q 0.111".
[[nodiscard]] std::string CursorText(const PreviewPoint& point, int decimals, const FrequencyScale& unit = kMHzScale);

// A point against a reference point, each difference signed: "Δ +1.250 MHz ·
// SWR +0.35 · RL −2.1 dB · R +3.00 · X −12.00 Ohm".
[[nodiscard]] std::string DeltaText(const PreviewPoint& reference, const PreviewPoint& point, int decimals,
                                    const FrequencyScale& unit = kMHzScale);

// One sweep's figures for comparing sweeps, frequencies in MHz; the bands
// are those at `swrLimit`.
struct SweepSummary {
  std::string archive;  // the file name, without tabs or line breaks
  std::string analyzer;
  std::uint64_t points = 0;
  std::string fromMHz, toMHz;            // empty without points
  std::string minimumSwr, minimumAtMHz;  // empty when no point has a finite SWR
  std::string bands;                     // "13.650–14.350; 21.000–21.450", or "none"
  double swrLimit = kSwrBandLimit;
};
[[nodiscard]] SweepSummary SummariseSweep(std::string_view archive, const SweepPreview& preview,
                                          double swrLimit = kSwrBandLimit);

// "resonant.lobeset: QZ-16 · 201 points · 13.000–15.000 MHz · minimum SWR
// 1.11 at 14.000 MHz · SWR ≤ 2 13.650–14.350 MHz".
[[nodiscard]] std::string SummaryLine(const SweepSummary& summary);

// A header row, then one row per sweep; fields separated by tabs, rows
// ended by newlines. The header names the first sweep's SWR limit: the rows
// are summarised at one limit.
[[nodiscard]] std::string SummaryTable(const std::vector<SweepSummary>& summaries);

}  // namespace lobeset::texts
