#pragma once
// From impedance to what the files and the preview show: the reflection
// coefficient S11 against a reference resistance, its magnitude, SWR and
// return loss.

#include <cmath>

#include "impedance/calculate.h"

namespace lobeset {

struct Reflection {
  double real;
  double imaginary;
};

// S11 = (Z - Z0) / (Z + Z0) for Z = R + jX, in the order of operations the
// files have always been written with (results are bit-exact). Inline: it is
// part of every line of every file.
inline Reflection S11(Impedance impedance, double z0) {
  const double r = impedance.R;
  const double x = impedance.X;
  const double d = (z0 + r) * (z0 + r) + x * x;
  return {(x * x + (r * r - z0 * z0)) / d, (x * (z0 + z0)) / d};
}

// Whether a point has a reflection coefficient at all: false when R or X is
// not finite (the division gives NaN) or Z + Z0 vanishes. Such a point
// stands for no network, so no layout may write it as one.
inline bool IsComputable(Reflection s11) { return std::isfinite(s11.real) && std::isfinite(s11.imaginary); }

// |S11|.
double Magnitude(Reflection s11);

// (1 + |S11|) / (1 - |S11|); +inf from |S11| >= 1 on; NaN stays NaN.
double StandingWaveRatio(double gamma);

// -20 log10 |S11| in dB; +inf for a perfect match.
double ReturnLossDb(double gamma);

}  // namespace lobeset
