#pragma once
// The series-parallel compensation shared by the direct-impedance and the
// gain-phase families: the series R + jX is taken to its parallel form, the
// shunt capacitance Ccon is removed there, and back in series form the series
// inductance Lcon is removed.
//
// Defined here, inline, so that the families' loops over an archive's points
// compile it into their own bodies.

#include <cmath>

#include "impedance/calculate.h"

namespace lobeset {

// Reactance of the series inductance Lcon (nH) at f Hz. 6.28 stands for 2*pi
// in the analyzers' own formulas and is part of the results.
inline double SeriesInductiveReactance(double lconNanohenry, double frequencyHz) {
  return (lconNanohenry * 6.28 * frequencyHz) / 1e9;
}

// Reactance of the shunt capacitance Ccon (pF) at f Hz, clamped at
// -9999999999 ohms. -159 stands for -1000/(2*pi).
inline double ShuntReactance(double cconPicofarad, double frequencyHz) {
  // A zero capacitance or frequency gives -inf, which the clamp turns into a
  // large finite reactance.
  double g = ((-159 / cconPicofarad) / frequencyHz) * 1e9;
  if (g < -9999999999.0) g = -9999999999.0;
  return g;
}

inline Impedance SeriesParallelCompensation(Impedance z, double frequencyHz, const KindCalibration& cal) {
  const bool compensate = cal.CompCon != 0;
  double r = z.R;
  double x = z.X;
  if (compensate && std::fabs(x) < 1e-5) x = x >= 0 ? 1e-5 : -1e-5;

  // The guards keep a zero R or X out of the divisions; every comparison is
  // strict and NaN takes the computing branch.
  const double rp = r < 1e-6 ? 999999999999.9 : r * ((x * x / r) / r + 1);
  double xp;
  if (std::fabs(x) < 1e-6)
    xp = x > 0 ? 999999999999.9 : -999999999999.9;
  else
    xp = x * ((r * r / x) / x + 1);

  if (compensate) {
    const double g = ShuntReactance(cal.Ccon, frequencyHz);
    xp = (xp * g) / (g - xp);
  }

  const double rs = rp / ((rp * rp / xp) / xp + 1);
  double xs = xp / ((xp * xp / rp) / rp + 1);
  if (compensate) xs = xs - SeriesInductiveReactance(cal.Lcon, frequencyHz);
  return {rs, xs};
}

}  // namespace lobeset
