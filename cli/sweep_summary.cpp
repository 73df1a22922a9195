#include "sweep_summary.h"

#include <charconv>
#include <cmath>

#include "base/quoted_name.h"
#include "base/status.h"
#include "base/utf8.h"
#include "command_line.h"
#include "interruption.h"
#include "preview/preview_texts.h"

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

std::string SummaryTextBlock(const std::string& name, const SweepPreview& preview, const SweepNumbers& numbers) {
  const int decimals = texts::FrequencyDecimals(preview);
  std::string block = QuoteIfUnprintable(name) + "\n";
  block += "  Analyzer: " + texts::AnalyzerText(preview) + "\n";
  block += "  " + std::to_string(numbers.points) + (numbers.points == 1 ? " point" : " points");
  if (numbers.firstMHz) {
    block += " from " + texts::FrequencyText(*numbers.firstMHz, decimals) + " to " +
             texts::FrequencyText(*numbers.lastMHz, decimals);
  }
  block += "\n  " + texts::MinimumSwrText(preview) + "\n";
  block += numbers.reactanceZerosMHz.empty()
               ? "  Reactance does not cross zero\n"
               : "  Reactance crosses zero at " + FrequencyList(numbers.reactanceZerosMHz, decimals) + "\n";
  for (const SwrDip& dip : numbers.swrDips)
    block += "  SWR dip " + texts::SwrText(dip.swr) + " at " + texts::FrequencyText(dip.frequencyMHz, decimals) + "\n";
  if (const std::string bands = texts::SwrBandText(preview, numbers.bands, numbers.swrLimit); !bands.empty())
    block += "  " + bands + "\n";
  if (const std::string undefined = texts::UndefinedPointsText(preview); !undefined.empty())
    block += "  " + undefined + "\n";
  return block;
}

std::string SummaryJsonObject(const std::string& name, const SweepNumbers& numbers) {
  std::string json = "{\"archive\": " + JsonString(name);
  json += ", \"analyzer\": " + JsonString(std::string(DisplayName(numbers.kind)));
  json += ", \"analyzer_named_by_archive\": ";
  json += numbers.kindNamedByArchive ? "true" : "false";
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
  return json + "]}";
}

int PrintSummaries(const std::vector<SummaryArchive>& archives, SummaryForm form, double swrLimit,
                   ConversionSession& session, std::FILE* out, std::FILE* errors) {
  bool failed = false;
  bool first = true;
  if (form == SummaryForm::Json) std::fputs("[", out);
  for (const SummaryArchive& archive : archives) {
    if (const int interrupted = InterruptedExitStatus(); interrupted != 0) return interrupted;
    const Result<SweepPreview> preview =
        LoadSweepPreview(archive.inputPath, session.KindForArchiveNamingNone(), session.Calibration());
    if (!preview.ok()) {
      std::fprintf(errors, "%s%s: %s\n", kDiagnosticPrefix, QuoteIfUnprintable(archive.name).c_str(),
                   Message(preview.status()).c_str());
      std::fflush(errors);
      failed = true;
      continue;
    }
    // The kind an archive names is carried to the next ones, as in a conversion.
    if (preview->kindNamedByArchive) session.SetCurrentInstrumentKind(preview->kind);
    const SweepNumbers numbers = ComputeSweepNumbers(*preview, swrLimit);
    const std::string text = form == SummaryForm::Json
                                 ? (first ? "\n  " : ",\n  ") + SummaryJsonObject(archive.name, numbers)
                                 : (first ? "" : "\n") + SummaryTextBlock(archive.name, *preview, numbers);
    std::fwrite(text.data(), 1, text.size(), out);
    std::fflush(out);
    first = false;
  }
  if (form == SummaryForm::Json) std::fputs(first ? "]\n" : "\n]\n", out);
  return failed ? 1 : 0;
}

}  // namespace lobeset::cli
