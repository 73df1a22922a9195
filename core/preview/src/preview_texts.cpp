#include "preview/preview_texts.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "base/portable_math.h"
#include "preview/display_number.h"
#include "preview/impedance_views.h"
#include "preview/marker_measures.h"

namespace lobeset::texts {
namespace {

constexpr std::size_t kBandsListed = 4;

// What made the points of a sweep read from a Touchstone file, where an
// archive's sweep names its analyzer.
constexpr char kTouchstoneSource[] = "Touchstone file";

std::string InUnit(double mhz, int decimals, const FrequencyScale& unit) {
  return FixedText(mhz * portable::PowerOfTen(unit.exponent), DecimalsIn(unit, decimals));
}

std::string Width(const SwrBand& band, int decimals) {
  const double khz = (band.highMHz - band.lowMHz) * 1000;
  return FixedText(khz, std::max(decimals - 3, 0)) + " kHz";
}

std::string BandRange(const SwrBand& band, int decimals, const FrequencyScale& unit) {
  if (band.lowMHz == band.highMHz) return "at " + FrequencyText(band.lowMHz, decimals, unit) + " only";
  return InUnit(band.lowMHz, decimals, unit) + "–" + InUnit(band.highMHz, decimals, unit) + " " + unit.name + " (" +
         Width(band, decimals) + ")";
}

std::string Ratio(double swr) { return FixedText(swr, swr < 100 ? 2 : 0); }

std::string Number(double value, int significant) {
  if (std::isnan(value)) return "–";
  if (std::isinf(value)) return value > 0 ? "∞" : "−∞";
  return SignificantText(value, significant);
}

// Resistance and reactance to the hundredth of an ohm: finer digits are
// below what any analyzer resolves.
constexpr double kOhmResolution = 0.005;

std::string Ohms(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 1e6) return Number(value, 6);
  return FixedText(std::fabs(value) < kOhmResolution ? 0.0 : value, 2);
}

// A value in the unit of `units` (ascending powers of a thousand) that keeps
// it between 1 and 1000.
std::string Scaled(double value, double baseScale, std::initializer_list<const char*> units) {
  double scale = baseScale;
  const char* unit = *units.begin();
  for (const char* candidate : units) {
    unit = candidate;
    if (std::fabs(value) / scale < 1000) break;
    scale *= 1000;
  }
  return Number(value / scale, 3) + " " + unit;
}

// The element that has reactance x at f (ReactorOf); "resistive" where the
// point's own reactance is below what is resolved.
std::string ElementText(double frequencyMHz, double x, bool resistive) {
  if (!(frequencyMHz > 0) || std::isnan(x)) return "L/C –";
  if (resistive) return "resistive";
  const Reactor reactor = ReactorOf(frequencyMHz, x);
  switch (reactor.kind) {
    case Reactor::Kind::kInductor:
      return "L " + Scaled(reactor.value, 1e-12, {"pH", "nH", "µH", "mH", "H"});
    case Reactor::Kind::kCapacitor:
      return "C " + Scaled(reactor.value, 1e-15, {"fF", "pF", "nF", "µF", "mF", "F"});
    case Reactor::Kind::kNone:
      break;
  }
  return "L/C –";
}

// "+1.25" or "−0.35": a difference always shows its sign.
std::string Signed(const std::string& magnitude, double value) {
  if (std::isnan(value)) return "–";
  return (value < 0 ? "−" : "+") + magnitude;
}

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i != 0) text += separator;
    text += parts[i];
  }
  return text;
}

// A field never holds the summary table's separators: a file name may.
std::string Field(std::string_view text) {
  std::string field(text);
  std::replace_if(
      field.begin(), field.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return field;
}

}  // namespace

namespace {

// The texts of a sweep from what they need of it, whether a preview holds
// its points or its figures were found while it was read (SweepNumbers).

int DecimalsOfSpan(double lowestMHz, double highestMHz) {
  if (!(highestMHz > lowestMHz)) return 6;
  const double resolution = (highestMHz - lowestMHz) / 1000;
  // The tolerance keeps a span of exactly 10 kHz at 5 decimals despite rounding.
  return std::clamp(static_cast<int>(std::ceil(-portable::Log10(resolution) - 1e-9)), 3, 6);
}

std::string AnalyzerWords(bool fromTouchstone, InstrumentKind kind, bool kindNamedByArchive) {
  if (fromTouchstone) return kTouchstoneSource;
  std::string name(DisplayName(kind));
  if (kindNamedByArchive) return name;
  return "analyzer not named in the archive; shown as " + name;
}

std::string EmptyWords(bool fromTouchstone) { return fromTouchstone ? "This file holds no points." : EmptySweepText(); }

struct LowestPoint {
  double swr, frequencyMHz, returnLossDb;
};

// `decimals()` is called only when there is a frequency to show.
template <typename Decimals>
std::string MinimumWords(bool hasPoints, bool fromTouchstone, const std::optional<LowestPoint>& lowest,
                         Decimals decimals, const FrequencyScale& unit) {
  // Without points "no finite SWR" would blame values that are not there.
  if (!hasPoints) return EmptyWords(fromTouchstone);
  if (!lowest) return "No point has a finite SWR";
  return "Minimum SWR " + Ratio(lowest->swr) + " at " + FrequencyText(lowest->frequencyMHz, decimals(), unit) +
         " (return loss " + FixedText(lowest->returnLossDb, 1) + " dB)";
}

template <typename Decimals>
std::string BandWords(bool hasPoints, std::span<const SwrBand> bands, double limit, Decimals decimalsOf,
                      const FrequencyScale& unit) {
  if (!hasPoints) return {};
  const std::string atMost = "SWR ≤ " + SignificantText(limit, 6);
  if (bands.empty()) return "SWR stays above " + SignificantText(limit, 6);
  const int decimals = decimalsOf();
  if (bands.size() == 1) {
    const SwrBand& band = bands.front();
    if (band.lowMHz == band.highMHz) return atMost + " " + BandRange(band, decimals, unit);
    return atMost + " from " + InUnit(band.lowMHz, decimals, unit) + " to " + InUnit(band.highMHz, decimals, unit) +
           " " + unit.name + " (" + Width(band, decimals) + ")";
  }
  std::vector<std::string> listed;
  for (std::size_t i = 0; i < bands.size() && i < kBandsListed; ++i)
    listed.push_back(BandRange(bands[i], decimals, unit));
  std::string text = atMost + " in " + std::to_string(bands.size()) + " bands: " + Joined(listed, "; ");
  if (bands.size() > kBandsListed) text += "; and " + std::to_string(bands.size() - kBandsListed) + " more";
  return text;
}

std::string UndefinedWords(std::uint64_t undefinedPoints) {
  if (undefinedPoints == 0) return {};
  if (undefinedPoints == 1) return "1 point has no defined S11 (written as 0 in the Touchstone file)";
  return std::to_string(undefinedPoints) + " points have no defined S11 (written as 0 in the Touchstone file)";
}

}  // namespace

int FrequencyDecimals(const SweepPreview& preview) {
  double low = INFINITY, high = -INFINITY;
  for (const PreviewPoint& p : preview.points) {
    low = std::min(low, p.frequencyMHz);
    high = std::max(high, p.frequencyMHz);
  }
  return DecimalsOfSpan(low, high);
}

int FrequencyDecimals(const SweepNumbers& numbers) {
  return DecimalsOfSpan(numbers.lowestMHz.value_or(INFINITY), numbers.highestMHz.value_or(-INFINITY));
}

int DecimalsIn(const FrequencyScale& unit, int mhzDecimals) { return std::max(mhzDecimals - unit.exponent, 0); }

std::string FrequencyText(double mhz, int mhzDecimals, const FrequencyScale& unit) {
  return InUnit(mhz, mhzDecimals, unit) + " " + unit.name;
}

std::string AnalyzerText(const SweepPreview& preview) {
  return AnalyzerWords(preview.fromTouchstone, preview.kind, preview.kindNamedByArchive);
}

std::string AnalyzerText(const SweepNumbers& numbers) {
  return AnalyzerWords(numbers.fromTouchstone, numbers.kind, numbers.kindNamedByArchive);
}

std::string EmptySweepText() { return "This archive holds no points."; }

std::string EmptySweepText(const SweepPreview& preview) { return EmptyWords(preview.fromTouchstone); }

std::string MinimumSwrText(const SweepPreview& preview, const FrequencyScale& unit) {
  std::optional<LowestPoint> lowest;
  if (preview.minimumSwrIndex) {
    const PreviewPoint& best = preview.points[*preview.minimumSwrIndex];
    lowest = LowestPoint{best.swr, best.frequencyMHz, best.returnLossDb};
  }
  return MinimumWords(
      !preview.points.empty(), preview.fromTouchstone, lowest, [&] { return FrequencyDecimals(preview); }, unit);
}

std::string MinimumSwrText(const SweepNumbers& numbers, const FrequencyScale& unit) {
  std::optional<LowestPoint> lowest;
  if (numbers.minimumSwr && numbers.minimumAtMHz && numbers.minimumReturnLossDb)
    lowest = LowestPoint{*numbers.minimumSwr, *numbers.minimumAtMHz, *numbers.minimumReturnLossDb};
  return MinimumWords(
      numbers.points > 0, numbers.fromTouchstone, lowest, [&] { return FrequencyDecimals(numbers); }, unit);
}

std::string SwrBandText(const SweepPreview& preview, const FrequencyScale& unit) {
  return SwrBandText(preview, preview.swrBands, kSwrBandLimit, unit);
}

std::string SwrBandText(const SweepPreview& preview, double limit, const FrequencyScale& unit) {
  return SwrBandText(preview, SwrBandsOf(preview, limit), limit, unit);
}

std::string SwrBandText(const SweepPreview& preview, std::span<const SwrBand> bands, double limit,
                        const FrequencyScale& unit) {
  return BandWords(
      !preview.points.empty(), bands, limit, [&] { return FrequencyDecimals(preview); }, unit);
}

std::string SwrBandText(const SweepNumbers& numbers, const FrequencyScale& unit) {
  return BandWords(
      numbers.points > 0, numbers.bands, numbers.swrLimit, [&] { return FrequencyDecimals(numbers); }, unit);
}

std::string SwrText(double swr) { return Ratio(swr); }

std::string UndefinedPointsText(const SweepPreview& preview) { return UndefinedWords(preview.undefinedPoints); }

std::string UndefinedPointsText(const SweepNumbers& numbers) { return UndefinedWords(numbers.undefinedPoints); }

PointReadout ReadPoint(const PreviewPoint& p, int decimals, const FrequencyScale& unit) {
  const bool capacitive = p.X <= -kOhmResolution;
  // A reactance below what is resolved reads as none: Q 0 rather than a ratio of noise.
  const double q = p.R > 0 && std::fabs(p.X) < kOhmResolution ? 0.0 : QualityFactor(p);
  PointReadout readout;
  readout.frequency = FrequencyText(p.frequencyMHz, decimals, unit);
  readout.swr = std::isfinite(p.swr) ? Ratio(p.swr) : Number(p.swr, 3);
  readout.returnLoss =
      (std::isfinite(p.returnLossDb) ? FixedText(p.returnLossDb, 1) : Number(p.returnLossDb, 3)) + " dB";
  readout.impedance = Ohms(p.R) + (capacitive ? " − j" : " + j") + Ohms(std::fabs(p.X)) + " Ohm";
  readout.magnitude = Ohms(ImpedanceMagnitude(p)) + " Ohm";
  const bool resistive = std::fabs(p.X) < kOhmResolution;
  readout.element = ElementText(p.frequencyMHz, p.X, resistive);
  const CircuitEquivalents parallel = EquivalentsOf(p);
  readout.parallel = Ohms(parallel.parallelR) + (capacitive ? " ‖ −j" : " ‖ j") +
                     (resistive ? Number(INFINITY, 3) : Ohms(std::fabs(parallel.parallelX))) + " Ohm";
  readout.parallelElement = ElementText(p.frequencyMHz, parallel.parallelX, resistive);
  readout.q = Number(q, 3);
  return readout;
}

std::string CursorText(const PreviewPoint& point, int decimals, const FrequencyScale& unit) {
  const PointReadout r = ReadPoint(point, decimals, unit);
  return r.frequency + " · SWR " + r.swr + " · RL " + r.returnLoss + " · Z " + r.impedance + " · |Z| " + r.magnitude +
         " · " + r.element + " · Q " + r.q;
}

SweepSummary SummariseSweep(std::string_view archive, const SweepPreview& preview, double swrLimit) {
  SweepSummary summary;
  summary.swrLimit = swrLimit;
  summary.archive = Field(archive);
  summary.analyzer = preview.fromTouchstone ? kTouchstoneSource : std::string(DisplayName(preview.kind));
  summary.points = SweepPointCount(preview);
  const int decimals = FrequencyDecimals(preview);
  const auto mhz = [decimals](double value) { return FixedText(value, decimals); };
  if (!preview.points.empty()) {
    const auto [low, high] = std::minmax_element(
        preview.points.begin(), preview.points.end(),
        [](const PreviewPoint& a, const PreviewPoint& b) { return a.frequencyMHz < b.frequencyMHz; });
    summary.fromMHz = mhz(low->frequencyMHz);
    summary.toMHz = mhz(high->frequencyMHz);
  }
  if (preview.minimumSwrIndex) {
    const PreviewPoint& best = preview.points[*preview.minimumSwrIndex];
    summary.minimumSwr = Ratio(best.swr);
    summary.minimumAtMHz = mhz(best.frequencyMHz);
  }
  std::vector<std::string> bands;
  for (const SwrBand& band : SwrBandsOf(preview, swrLimit))
    bands.push_back(band.lowMHz == band.highMHz ? mhz(band.lowMHz) : mhz(band.lowMHz) + "–" + mhz(band.highMHz));
  summary.bands = bands.empty() ? "none" : Joined(bands, "; ");
  return summary;
}

std::string SummaryLine(const SweepSummary& s) {
  std::vector<std::string> parts{s.analyzer, s.points == 1 ? "1 point" : std::to_string(s.points) + " points"};
  if (!s.fromMHz.empty()) parts.push_back(s.fromMHz + "–" + s.toMHz + " MHz");
  parts.push_back(s.minimumSwr.empty() ? "no finite SWR"
                                       : "minimum SWR " + s.minimumSwr + " at " + s.minimumAtMHz + " MHz");
  const std::string limit = SignificantText(s.swrLimit, 6);
  parts.push_back(s.bands == "none" ? "SWR stays above " + limit : "SWR ≤ " + limit + " " + s.bands + " MHz");
  return s.archive + ": " + Joined(parts, " · ");
}

std::string SummaryTable(const std::vector<SweepSummary>& summaries) {
  const double limit = summaries.empty() ? kSwrBandLimit : summaries.front().swrLimit;
  std::string text = "Archive\tAnalyzer\tPoints\tFrom MHz\tTo MHz\tMinimum SWR\tAt MHz\tSWR ≤ " +
                     SignificantText(limit, 6) + " bands MHz\n";
  for (const SweepSummary& s : summaries) {
    text += Joined({s.archive, s.analyzer, std::to_string(s.points), s.fromMHz, s.toMHz, s.minimumSwr, s.minimumAtMHz,
                    s.bands},
                   "\t") +
            "\n";
  }
  return text;
}

std::string DeltaText(const PreviewPoint& reference, const PreviewPoint& point, int decimals,
                      const FrequencyScale& unit) {
  const PointDelta d = DeltaBetween(reference, point);
  const auto finite = [](double value, const std::string& text) {
    return std::isfinite(value) ? text : Number(value, 3);
  };
  return "Δ " + Signed(FrequencyText(std::fabs(d.frequencyMHz), decimals, unit), d.frequencyMHz) + " · SWR " +
         finite(d.swr, Signed(Ratio(std::fabs(d.swr)), d.swr)) + " · RL " +
         finite(d.returnLossDb, Signed(FixedText(std::fabs(d.returnLossDb), 1), d.returnLossDb)) + " dB · R " +
         Signed(Ohms(std::fabs(d.R)), d.R) + " · X " + Signed(Ohms(std::fabs(d.X)), d.X) + " Ohm";
}

}  // namespace lobeset::texts
