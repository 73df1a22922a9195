#pragma once
// The texts beside the plots: which analyzer's formulas were used, where the
// SWR is lowest and where it stays at or below 2. The core words them
// (preview/preview_texts.h), for the browser page too; these hand them to Qt.

#include <QString>

#include "desktop/preview/frequency_unit.h"
#include "preview/sweep_preview.h"

namespace lobeset::ui {

// "QZ-18", or "analyzer not named in the archive; shown as QZ-13" when the
// kind is the one a conversion started now would use; "Touchstone file".
QString AnalyzerText(const SweepPreview& preview);

// "This archive holds no points.", shown for a sweep with no points ("This
// file holds no points." for an empty Touchstone file).
QString EmptySweepText(const SweepPreview& preview);

// "Minimum SWR 1.11 at 14.000 MHz (return loss 25.6 dB)", or
// EmptySweepText(preview) without points.
QString MinimumSwrText(const SweepPreview& preview, const FrequencyUnit& unit = kMHz);

// "SWR ≤ 2 from 13.650 to 14.350 MHz (700 kHz)", every band when there are
// several (the first few, then how many more); at another limit, its bands
// ("SWR ≤ 1.5 from ...").
QString SwrBandText(const SweepPreview& preview, const FrequencyUnit& unit = kMHz);
QString SwrBandText(const SweepPreview& preview, double limit, const FrequencyUnit& unit = kMHz);

// "3 points have no defined S11 (written as 0 in the Touchstone file)", or
// an empty text.
QString UndefinedPointsText(const SweepPreview& preview);

// The readout of one point, field by field: "14.000 MHz", "1.11" (SWR),
// "25.6 dB" (return loss), "45.00 + j5.00 Ohm", "45.28 Ohm" (|Z|),
// "L 56.8 nH" (the series inductance or capacitance that has the point's
// reactance at its frequency) and "0.111" (Q); the same impedance as a
// parallel circuit, "45.56 ‖ j410.00 Ohm", and its element. The frequency
// has `decimals` (in MHz), FrequencyDecimals(preview): worked out once per
// sweep, as it looks at every point.
struct PointReadout {
  QString frequency, swr, returnLoss, impedance, magnitude, element, q, parallel, parallelElement;
};
PointReadout ReadPoint(const SweepPreview& preview, std::size_t index, int decimals, const FrequencyUnit& unit = kMHz);

// Point `index` against point `reference`: "Δ +1.250 MHz · SWR +0.35 · ...".
QString DeltaText(const SweepPreview& preview, std::size_t reference, std::size_t index, int decimals,
                  const FrequencyUnit& unit = kMHz);

// The same on one line: "14.000 MHz · SWR 1.11 · RL 25.6 dB ·
// Z 45.00 + j5.00 Ohm · |Z| 45.28 Ohm · L 56.8 nH · Q 0.111".
QString CursorText(const SweepPreview& preview, std::size_t index, int decimals, const FrequencyUnit& unit = kMHz);

// Decimals that show a frequency of the sweep to about a thousandth of its
// span: 3 (kHz) for wide sweeps, up to 6 (Hz).
int FrequencyDecimals(const SweepPreview& preview);

}  // namespace lobeset::ui
