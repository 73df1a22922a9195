#pragma once
// A previewed sweep as the CSV file lobeset2s1p --format csv writes for its
// archive: the same column row and lines (touchstone/sweep_text.h), from
// the preview's impedances.

#include <functional>
#include <string>
#include <string_view>

#include "base/byte_source.h"
#include "base/result.h"
#include "impedance/calibration.h"
#include "preview/sweep_preview.h"

namespace lobeset {

std::string SweepCsv(const SweepPreview& preview);

// The same file for a preview that holds only its envelope: the archive's
// points are read again a run at a time, with the kind and values the
// preview was computed with, and each run's text is handed to `write`
// (false stops the writing with a file error).
Status StreamSweepCsv(const ByteSource& source, InstrumentKind kind, const CalibrationValues& values,
                      const std::function<bool(std::string_view)>& write);

}  // namespace lobeset
