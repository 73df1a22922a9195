#pragma once
// R and X of a point: pure functions of (record, instrument kind, calibration
// values). CLobeSet::Calculate is the same computation on the process-wide
// kind and values.

#include <span>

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

// CalculateImpedance for the many points of one archive: the kind's family
// and calibration values are looked up once, not per point.
class ImpedanceFormula {
 public:
  ImpedanceFormula(InstrumentKind kind, const CalibrationValues& values);

  // out[i] = CalculateImpedance(points[i], kind, values); `out` holds as many
  // values as `points`.
  void Compute(std::span<const CLobeSet> points, Impedance* out) const;

 private:
  InstrumentKind m_kind;
  FormulaFamily m_family;
  KindCalibration m_calibration;
};

}  // namespace lobeset
