#pragma once
// A previewed sweep as the distance view takes it: each point's frequency
// in whole hertz (as the archive keeps it) and its S11, optionally seen
// through a feed line first. The command line and the desktop hand the view
// the same numbers this way.

#include <complex>
#include <optional>
#include <vector>

#include "line/feed_line.h"
#include "preview/sweep_preview.h"

namespace lobeset {

struct SweepReflections {
  std::vector<double> frequenciesHz;
  std::vector<std::complex<double>> s11;
};

// Frequencies (Hz) and S11 of `preview`'s points against its reference,
// each point's impedance moved along `line` first when there is one (as a
// written file would hold it). A point without S11 keeps its NaN.
SweepReflections ReflectionsOf(const SweepPreview& preview, const std::optional<FeedLineChange>& line = std::nullopt);

}  // namespace lobeset
