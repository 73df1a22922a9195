#include "preview/touchstone_preview.h"

#include <cmath>

#include "preview_figures.h"

namespace lobeset {

SweepPreview PreviewOfTouchstone(const TouchstoneSweep& sweep, double referenceOhms) {
  SweepPreview preview;
  preview.referenceOhms = referenceOhms;
  preview.fromTouchstone = true;
  preview.points.reserve(sweep.s11.size());
  for (std::size_t i = 0; i < sweep.s11.size(); ++i) {
    const std::complex<double> s11 = S11AgainstReference(sweep.s11[i], sweep.referenceOhms, referenceOhms);
    preview.points.push_back(PreviewOfReflection(sweep.frequenciesHz[i] / 1e6, s11, referenceOhms));
    if (std::isnan(preview.points.back().gamma)) ++preview.undefinedPoints;
  }
  FinishPreviewFigures(preview);
  return preview;
}

}  // namespace lobeset
