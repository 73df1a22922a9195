#include "sweep_summary.h"

#include <charconv>
#include <cmath>

#include "base/quoted_name.h"
#include "base/status.h"
#include "base/utf8.h"
#include "command_line.h"
#include "interruption.h"
#include "preview/display_number.h"
#include "preview/preview_texts.h"
#include "preview/touchstone_preview.h"
#include "touchstone/touchstone_reader.h"

namespace lobeset::cli {
namespace {

std::string JsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string JsonNumber(const std::optional<double>& value) { return value ? JsonNumber(*value) : "null"; }

std::string FrequencyList(const std::vector<double>& mhz, int decimals) {
  std::string text;
  for (const double f : mhz) text += (text.empty() ? "" : ", ") + texts::FrequencyText(f, decimals);
  return text;
}

}  // namespace

std::string SummaryTextBlock(const SummarisedSweep& sweep) {
  const SweepNumbers& numbers = sweep.numbers;
  const int decimals = texts::FrequencyDecimals(numbers);
  std::string block = QuoteIfUnprintable(sweep.name) + "\n";
  block += numbers.fromTouchstone
               ? "  Touchstone file, S11 against " + texts::SignificantText(numbers.referenceOhms, 6) + " Ohm\n"
               : "  Analyzer: " + texts::AnalyzerText(numbers) + "\n";
  block += "  " + std::to_string(numbers.points) + (numbers.points == 1 ? " point" : " points");
  if (numbers.firstMHz) {
    block += " from " + texts::FrequencyText(*numbers.firstMHz, decimals) + " to " +
             texts::FrequencyText(*numbers.lastMHz, decimals);
  }
  block += "\n  " + texts::MinimumSwrText(numbers) + "\n";
  block += numbers.reactanceZerosMHz.empty()
               ? "  Reactance does not cross zero\n"
               : "  Reactance crosses zero at " + FrequencyList(numbers.reactanceZerosMHz, decimals) + "\n";
  for (const SwrDip& dip : numbers.swrDips)
    block += "  SWR dip " + texts::SwrText(dip.swr) + " at " + texts::FrequencyText(dip.frequencyMHz, decimals) + "\n";
  if (const std::string bands = texts::SwrBandText(numbers); !bands.empty()) block += "  " + bands + "\n";
  if (sweep.plan && numbers.points > 0) {
    block += "  " + BandsHeadingText(*sweep.plan, !sweep.bands.empty()) + "\n";
    for (const BandFigures& band : sweep.bands) block += "    " + BandLineText(band, numbers.swrLimit, decimals) + "\n";
  }
  if (const std::string undefined = texts::UndefinedPointsText(numbers); !undefined.empty())
    block += "  " + undefined + "\n";
  return block;
}

std::string SummaryJsonObject(const SummarisedSweep& sweep) {
  const SweepNumbers& numbers = sweep.numbers;
  std::string json = "{\"archive\": " + JsonString(sweep.name);
  json += ", \"source\": ";
  json += numbers.fromTouchstone ? "\"touchstone\"" : "\"archive\"";
  json += ", \"analyzer\": " + (numbers.fromTouchstone ? "null" : JsonString(std::string(DisplayName(numbers.kind))));
  json += ", \"analyzer_named_by_archive\": ";
  json += numbers.kindNamedByArchive ? "true" : "false";
  json += ", \"reference_ohms\": " + JsonNumber(numbers.referenceOhms);
  json += ", \"points\": " + std::to_string(numbers.points);
  json += ", \"first_mhz\": " + JsonNumber(numbers.firstMHz) + ", \"last_mhz\": " + JsonNumber(numbers.lastMHz);
  json += ", \"minimum_swr\": " + JsonNumber(numbers.minimumSwr);
  json += ", \"minimum_swr_mhz\": " + JsonNumber(numbers.minimumAtMHz);
  json += ", \"swr_limit\": " + JsonNumber(numbers.swrLimit);
  json += ", \"reactance_zeros_mhz\": [";
  for (std::size_t i = 0; i < numbers.reactanceZerosMHz.size(); ++i)
    json += (i ? ", " : "") + JsonNumber(numbers.reactanceZerosMHz[i]);
  json += "], \"swr_dips\": [";
  for (std::size_t i = 0; i < numbers.swrDips.size(); ++i) {
    json += (i ? ", " : "") + std::string("{\"mhz\": ") + JsonNumber(numbers.swrDips[i].frequencyMHz) +
            ", \"swr\": " + JsonNumber(numbers.swrDips[i].swr) + "}";
  }
  json += "], \"bands\": [";
  for (std::size_t i = 0; i < numbers.bands.size(); ++i) {
    const SwrBand& band = numbers.bands[i];
    json += (i ? ", " : "") + std::string("{\"low_mhz\": ") + JsonNumber(band.lowMHz) +
            ", \"high_mhz\": " + JsonNumber(band.highMHz) +
            ", \"width_mhz\": " + JsonNumber(band.highMHz - band.lowMHz) + "}";
  }
  json += "], \"band_plan\": " + (sweep.plan ? JsonString(sweep.plan->name) : "null");
  json += ", \"band_coverage\": [";
  for (std::size_t i = 0; i < sweep.bands.size(); ++i) {
    const BandCoverage& coverage = sweep.bands[i].coverage;
    json += (i ? ", " : "") + std::string("{\"band\": ") + JsonString(coverage.band.name) +
            ", \"low_mhz\": " + JsonNumber(coverage.band.lowMHz) +
            ", \"high_mhz\": " + JsonNumber(coverage.band.highMHz) +
            ", \"in_span_low_mhz\": " + JsonNumber(coverage.inSpan.lowMHz) +
            ", \"in_span_high_mhz\": " + JsonNumber(coverage.inSpan.highMHz) +
            ", \"partly_in_span\": " + (coverage.partlyInSpan ? "true" : "false") +
            ", \"covered_mhz\": " + JsonNumber(coverage.coveredMHz) + ", \"share\": " + JsonNumber(coverage.share) +
            ", \"trim\": ";
    if (const std::optional<TrimHint>& trim = sweep.bands[i].trim) {
      json += "{\"resonance_mhz\": " + JsonNumber(trim->resonanceMHz) + ", \"resonance_from\": " +
              (trim->resonanceKind == ResonanceKind::ReactanceZero ? "\"reactance_zero\"" : "\"swr_dip\"") +
              ", \"centre_mhz\": " + JsonNumber(trim->centreMHz) +
              ", \"relative_change\": " + JsonNumber(trim->relativeChange) + "}";
    } else {
      json += "null";
    }
    json += "}";
  }
  return json + "]}";
}

Result<SweepPreview> LoadReportedSweep(const SummaryArchive& archive, const ConversionSession& session) {
  if (!IsTouchstoneFileName(archive.inputPath))
    return LoadSweepPreview(archive.inputPath, session.KindForArchiveNamingNone(), session.Calibration());
  Result<TouchstoneSweep> sweep = ReadTouchstoneFile(archive.inputPath);
  if (!sweep.ok()) return std::move(sweep).status();
  return PreviewOfTouchstone(*sweep, sweep->referenceOhms);
}

Result<SweepNumbers> LoadReportedNumbers(const SummaryArchive& archive, const ConversionSession& session,
                                         double swrLimit) {
  if (IsTouchstoneFileName(archive.inputPath)) {
    Result<SweepPreview> preview = LoadReportedSweep(archive, session);
    if (!preview.ok()) return std::move(preview).status();
    return ComputeSweepNumbers(*preview, swrLimit);
  }
  return LoadSweepNumbers(archive.inputPath, session.KindForArchiveNamingNone(), session.Calibration(), swrLimit);
}

int PrintSummaries(const std::vector<SummaryArchive>& archives, SummaryForm form, double swrLimit, const BandPlan* plan,
                   ConversionSession& session, std::FILE* out, std::FILE* errors) {
  bool failed = false;
  bool first = true;
  if (form == SummaryForm::Json) std::fputs("[", out);
  for (const SummaryArchive& archive : archives) {
    if (const int interrupted = InterruptedExitStatus(); interrupted != 0) return interrupted;
    Result<SweepNumbers> numbers = LoadReportedNumbers(archive, session, swrLimit);
    if (!numbers.ok()) {
      std::fprintf(errors, "%s%s: %s\n", kDiagnosticPrefix, QuoteIfUnprintable(archive.name).c_str(),
                   Message(numbers.status()).c_str());
      std::fflush(errors);
      failed = true;
      continue;
    }
    // The kind an archive names is carried to the next ones, as in a conversion.
    if (numbers->kindNamedByArchive) session.SetCurrentInstrumentKind(numbers->kind);
    SummarisedSweep sweep{archive.name, std::move(numbers).value(), plan, {}};
    if (plan) sweep.bands = FiguresOfBands(sweep.numbers, *plan);
    const std::string text = form == SummaryForm::Json ? (first ? "\n  " : ",\n  ") + SummaryJsonObject(sweep)
                                                       : (first ? "" : "\n") + SummaryTextBlock(sweep);
    std::fwrite(text.data(), 1, text.size(), out);
    std::fflush(out);
    first = false;
  }
  if (form == SummaryForm::Json) std::fputs(first ? "]\n" : "\n]\n", out);
  return failed ? 1 : 0;
}

}  // namespace lobeset::cli
