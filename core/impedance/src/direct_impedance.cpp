#include "compensation.h"
#include "families.h"

namespace lobeset {

Impedance DirectImpedanceImpedance(const CLobeSet& point, const KindCalibration& cal) {
  const Impedance measured{point.DoubleAt(0), point.DoubleAt(8)};
  return SeriesParallelCompensation(measured, point.FrequencyHz(), cal);
}

void DirectImpedanceImpedances(std::span<const CLobeSet> points, const KindCalibration& cal, Impedance* out) {
  for (const CLobeSet& point : points) *out++ = DirectImpedanceImpedance(point, cal);
}

double DirectImpedanceCalculate(const CLobeSet& point, const KindCalibration& cal, int code) {
  if (code != kCodeResistance && code != kCodeReactance) return 0.0;
  const Impedance z = DirectImpedanceImpedance(point, cal);
  return code == kCodeResistance ? z.R : z.X;
}

}  // namespace lobeset
