#pragma once
// A previewed sweep as the CSV file lobeset2s1p --format csv writes for its
// archive: the same column row and lines (touchstone/sweep_text.h), from
// the preview's impedances.

#include <string>

#include "batch/sweep_preview.h"

namespace lobeset {

std::string SweepCsv(const SweepPreview& preview);

}  // namespace lobeset
