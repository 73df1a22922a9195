#pragma once
// A Touchstone file built in memory, for front ends that hand the bytes to
// the user themselves (the browser's download). The lines are the Touchstone
// writer's own: header, then one data line per point.

#include <span>
#include <vector>

#include "impedance/calibration.h"
#include "impedance/instrument_kind.h"
#include "impedance/point_record.h"

namespace lobeset::web {

// Throws std::bad_alloc when memory runs out.
std::vector<char> TouchstoneBytes(std::span<const CLobeSet> points, InstrumentKind kind,
                                  const CalibrationValues& values);

}  // namespace lobeset::web
