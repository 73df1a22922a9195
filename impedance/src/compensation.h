#pragma once
// The series-parallel compensation shared by the direct-impedance and the
// gain-phase families: the series R + jX is taken to its parallel form, the
// shunt capacitance Ccon is removed there, and back in series form the series
// inductance Lcon is removed.

#include "impedance/calculate.h"

namespace lobeset {

// Reactance of the series inductance Lcon (nH) at f Hz. 6.28 stands for 2*pi
// in the analyzers' own formulas and is part of the results.
double SeriesInductiveReactance(double lconNanohenry, double frequencyHz);

// Reactance of the shunt capacitance Ccon (pF) at f Hz, clamped at
// -9999999999 ohms. -159 stands for -1000/(2*pi).
double ShuntReactance(double cconPicofarad, double frequencyHz);

Impedance SeriesParallelCompensation(Impedance z, double frequencyHz, const KindCalibration& cal);

}  // namespace lobeset
