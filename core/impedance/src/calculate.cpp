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

ImpedanceFormula::ImpedanceFormula(InstrumentKind kind, const CalibrationValues& values)
    : m_kind(kind), m_family(FamilyOf(kind)), m_calibration(ForKind(values, kind)) {}

void ImpedanceFormula::Compute(std::span<const CLobeSet> points, Impedance* out) const {
  switch (m_family) {
    case FormulaFamily::PowerDetector:
      return PowerDetectorImpedances(points, m_kind, out);
    case FormulaFamily::DirectImpedance:
      return DirectImpedanceImpedances(points, m_calibration, out);
    case FormulaFamily::GainPhase:
      break;
  }
  GainPhaseImpedances(points, m_calibration, out);
}

}  // namespace lobeset
