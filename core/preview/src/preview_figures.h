#pragma once
// The figures every preview computes once its points are in, whatever they
// were read from.

#include "preview/sweep_preview.h"

namespace lobeset {

// Sets the minimum-SWR point and the bands at kSwrBandLimit.
void FinishPreviewFigures(SweepPreview& preview);

}  // namespace lobeset
