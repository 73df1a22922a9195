#pragma once
// The three formula families behind Calculate. Each answers the value codes
// it defines and 0.0 for every other code, and computes the impedances of
// many points in one loop (ImpedanceFormula).

#include "impedance/calculate.h"

namespace lobeset {

// Kinds 5..12: the records hold R (payload offset 0) and X (offset 8).
double DirectImpedanceCalculate(const CLobeSet& point, const KindCalibration& cal, int code);
Impedance DirectImpedanceImpedance(const CLobeSet& point, const KindCalibration& cal);
void DirectImpedanceImpedances(std::span<const CLobeSet> points, const KindCalibration& cal, Impedance* out);

// Kinds 0, 2, 3: two sets of six 32-bit detector counts.
double GainPhaseCalculate(const CLobeSet& point, const KindCalibration& cal, int code);
Impedance GainPhaseImpedance(const CLobeSet& point, const KindCalibration& cal);
void GainPhaseImpedances(std::span<const CLobeSet> points, const KindCalibration& cal, Impedance* out);

// Kinds 1 and 4: three power detector counts (and a scale count for kind 1).
// No calibration value is read.
double PowerDetectorCalculate(const CLobeSet& point, InstrumentKind kind, int code);
Impedance PowerDetectorImpedance(const CLobeSet& point, InstrumentKind kind);
void PowerDetectorImpedances(std::span<const CLobeSet> points, InstrumentKind kind, Impedance* out);

}  // namespace lobeset
