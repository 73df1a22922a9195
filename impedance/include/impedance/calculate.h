#pragma once
// R and X of a point: pure functions of (record, instrument kind, calibration
// values). CLobeSet::Calculate is the same computation on the process-wide
// kind and values.

#include "impedance/calibration.h"
#include "impedance/instrument_kind.h"
#include "impedance/point_record.h"

namespace lobeset {

struct Impedance {
  double R;  // ohms, series form
  double X;  // ohms, series form, positive = inductive
};

// Value `code` of the point, computed by the family of `kind`.
double Calculate(const CLobeSet& point, InstrumentKind kind, const CalibrationValues& values, int code);

// R and X together (codes 5 and 6), bit-identical to two Calculate calls.
Impedance CalculateImpedance(const CLobeSet& point, InstrumentKind kind, const CalibrationValues& values);

}  // namespace lobeset
