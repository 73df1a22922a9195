#pragma once
// A sweep measured against a band plan: for each band in its span the share
// at an SWR limit and the trim hint, and the texts that say them. The
// preview and `lobeset2s1p --summary` both show these.

#include <optional>
#include <string>
#include <vector>

#include "bands/band_coverage.h"
#include "bands/trim_hint.h"
#include "preview/sweep_numbers.h"

namespace lobeset {

struct BandFigures {
  BandCoverage coverage;
  std::optional<TrimHint> trim;
};

// The bands of `plan` in the span of `preview`, at the limit of `numbers`
// (its figures: ComputeSweepNumbers of the same preview).
[[nodiscard]] std::vector<BandFigures> FiguresOfBands(const SweepPreview& preview, const SweepNumbers& numbers,
                                                      const BandPlan& plan);
// The same from the figures alone: the span from numbers.firstMHz to
// numbers.lastMHz, the coverage of numbers.swrRanges.
[[nodiscard]] std::vector<BandFigures> FiguresOfBands(const SweepNumbers& numbers, const BandPlan& plan);

// "40 m, 7.000 to 7.200 MHz: SWR ≤ 2 over 80.8 %", for a band partly in the
// span "20 m, 14.000 to 14.350 MHz, in the span to 14.200 MHz: SWR ≤ 2 over
// 40.0 % of that part"; frequencies with `decimals` in MHz.
[[nodiscard]] std::string BandCoverageText(const BandCoverage& coverage, double limit, int decimals);

// A band's line: BandCoverageText and, when there is one, the trim hint:
// "40 m, 7.000 to 7.200 MHz: SWR ≤ 2 over 80.8 %; resonance 7.150 MHz;
// lengthen by ≈0.7 % to centre it in 40 m".
[[nodiscard]] std::string BandLineText(const BandFigures& figures, double limit, int decimals);

// "Bands of IARU Region 1 in the span:", or "No band of IARU Region 1 in the
// span" when there is none.
[[nodiscard]] std::string BandsHeadingText(const BandPlan& plan, bool anyInSpan);

}  // namespace lobeset
