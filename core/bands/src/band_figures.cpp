#include "bands/band_figures.h"

#include "base/quoted_name.h"
#include "preview/display_number.h"
#include "preview/preview_texts.h"

namespace lobeset {

namespace {

std::vector<BandFigures> WithTrimHints(std::vector<BandCoverage> coverage, const SweepNumbers& numbers) {
  std::vector<BandFigures> figures;
  for (BandCoverage& band : coverage) {
    std::optional<TrimHint> trim = TrimHintFor(band.band, numbers);
    figures.push_back({std::move(band), trim});
  }
  return figures;
}

}  // namespace

std::vector<BandFigures> FiguresOfBands(const SweepPreview& preview, const SweepNumbers& numbers,
                                        const BandPlan& plan) {
  return WithTrimHints(CoverageOfBands(preview.points, plan, numbers.swrLimit), numbers);
}

std::vector<BandFigures> FiguresOfBands(const SweepNumbers& numbers, const BandPlan& plan) {
  if (!numbers.firstMHz || !numbers.lastMHz) return {};
  return WithTrimHints(CoverageOfBands({*numbers.firstMHz, *numbers.lastMHz}, numbers.swrRanges, plan), numbers);
}

std::string BandCoverageText(const BandCoverage& coverage, double limit, int decimals) {
  const AmateurBand& band = coverage.band;
  std::string text = band.name + ", " + texts::FixedText(band.lowMHz, decimals) + " to " +
                     texts::FrequencyText(band.highMHz, decimals);
  if (coverage.partlyInSpan) {
    text += ", in the span ";
    if (coverage.inSpan.lowMHz > band.lowMHz) text += "from " + texts::FrequencyText(coverage.inSpan.lowMHz, decimals);
    if (coverage.inSpan.lowMHz > band.lowMHz && coverage.inSpan.highMHz < band.highMHz) text += " ";
    if (coverage.inSpan.highMHz < band.highMHz) text += "to " + texts::FrequencyText(coverage.inSpan.highMHz, decimals);
  }
  text += ": SWR ≤ " + texts::SignificantText(limit, 6) + " over " + texts::FixedText(coverage.share * 100, 1) + " %";
  return coverage.partlyInSpan ? text + " of that part" : text;
}

std::string BandLineText(const BandFigures& figures, double limit, int decimals) {
  std::string text = BandCoverageText(figures.coverage, limit, decimals);
  if (figures.trim) text += "; " + TrimHintText(*figures.trim, figures.coverage.band, decimals);
  return text;
}

std::string BandsHeadingText(const BandPlan& plan, bool anyInSpan) {
  // A plan read from a file is named by its path, which may hold anything.
  const std::string name = QuoteIfUnprintable(plan.name);
  return anyInSpan ? "Bands of " + name + " in the span:" : "No band of " + name + " in the span";
}

}  // namespace lobeset
