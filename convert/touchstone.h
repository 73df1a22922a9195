#pragma once
// Touchstone v1 one-port files: frequency in MHz and S11 as real and
// imaginary parts, normalised to the reference resistance Rswr.

#include <span>
#include <string>

#include "document.h"
#include "impedance/calibration.h"
#include "impedance/instrument_kind.h"
#include "status.h"

namespace lobeset {

// Writes the points of `doc` with the process-wide current instrument kind and
// calibration values. Fails with NoDocument when doc is null. The file is
// written beside the target under a temporary name and renamed over it, so an
// existing file is only ever replaced by a complete one.
Status WriteTouchstone(const CconvertLobesetDoc* doc, const std::string& path);

// The same, with the kind and values given.
Status WriteTouchstone(std::span<const CLobeSet> points, InstrumentKind kind, const CalibrationValues& values,
                       const std::string& path);

}  // namespace lobeset
