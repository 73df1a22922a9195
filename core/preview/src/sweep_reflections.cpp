#include "preview/sweep_reflections.h"

#include <cmath>

namespace lobeset {

SweepReflections ReflectionsOf(const SweepPreview& preview, const std::optional<FeedLineChange>& line) {
  SweepReflections sweep;
  sweep.frequenciesHz.reserve(preview.points.size());
  sweep.s11.reserve(preview.points.size());
  const double z0 = preview.referenceOhms;
  for (const PreviewPoint& point : preview.points) {
    const double hertz = std::round(point.frequencyMHz * 1e6);
    sweep.frequenciesHz.push_back(hertz);
    std::complex<double> s11{point.s11Re, point.s11Im};
    if (line && std::isfinite(point.s11Re)) {
      const std::complex<double> z = ApplyFeedLine(*line, {point.R, point.X}, hertz);
      s11 = (z - z0) / (z + z0);
    }
    sweep.s11.push_back(s11);
  }
  return sweep;
}

}  // namespace lobeset
