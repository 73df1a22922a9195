#include "preview/touchstone_preview.h"

#include <cmath>

#include "impedance/reflection.h"
#include "preview_figures.h"

namespace lobeset {

SweepPreview PreviewOfTouchstone(const TouchstoneSweep& sweep, double referenceOhms) {
  SweepPreview preview;
  preview.referenceOhms = referenceOhms;
  preview.points.reserve(sweep.s11.size());
  for (std::size_t i = 0; i < sweep.s11.size(); ++i) {
    const std::complex<double> s11 = S11AgainstReference(sweep.s11[i], sweep.referenceOhms, referenceOhms);
    const std::complex<double> z = referenceOhms * (1.0 + s11) / (1.0 - s11);
    const double gamma = Magnitude({s11.real(), s11.imag()});
    preview.points.push_back({
        .frequencyMHz = sweep.frequenciesHz[i] / 1e6,
        .R = z.real(),
        .X = z.imag(),
        .s11Re = s11.real(),
        .s11Im = s11.imag(),
        .gamma = gamma,
        .swr = StandingWaveRatio(gamma),
        .returnLossDb = ReturnLossDb(gamma),
    });
    if (std::isnan(gamma)) ++preview.undefinedPoints;
  }
  FinishPreviewFigures(preview);
  return preview;
}

}  // namespace lobeset
