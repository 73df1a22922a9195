#include "impedance/calculate.h"

#include "families.h"

namespace lobeset {

double Calculate(const CLobeSet& point, InstrumentKind kind, const CalibrationValues& values, int code) {
  switch (FamilyOf(kind)) {
    case FormulaFamily::PowerDetector:
      return PowerDetectorCalculate(point, kind, code);
    case FormulaFamily::DirectImpedance:
      return DirectImpedanceCalculate(point, ForKind(values, kind), code);
    case FormulaFamily::GainPhase:
      break;
  }
  return GainPhaseCalculate(point, ForKind(values, kind), code);
}

Impedance CalculateImpedance(const CLobeSet& point, InstrumentKind kind, const CalibrationValues& values) {
  switch (FamilyOf(kind)) {
    case FormulaFamily::PowerDetector:
      return PowerDetectorImpedance(point, kind);
    case FormulaFamily::DirectImpedance:
      return DirectImpedanceImpedance(point, ForKind(values, kind));
    case FormulaFamily::GainPhase:
      break;
  }
  return GainPhaseImpedance(point, ForKind(values, kind));
}

}  // namespace lobeset
