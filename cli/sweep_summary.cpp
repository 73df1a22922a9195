#include "sweep_summary.h"

#include <charconv>
#include <cmath>

#include "base/quoted_name.h"
#include "base/status.h"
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

// The length of the valid UTF-8 sequence starting at `text[i]`, or 0.
std::size_t Utf8SequenceLength(const std::string& text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no UTF-16 surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return length;
}

std::string FrequencyList(const std::vector<double>& mhz, int decimals) {
  std::string text;
  for (const double f : mhz) text += (text.empty() ? "" : ", ") + texts::FrequencyText(f, decimals);
  return text;
}

}  // namespace

std::string JsonString(const std::string& text) {
  std::string json = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      json += "\\ufffd";
      ++i;
      continue;
    }
    const char c = text[i];
    if (length > 1) {
      json.append(text, i, length);
    } else if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
      json += escape;
    } else {
      json += c;
    }
    i += length;
  }
  return json + "\"";
}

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
  block += "  " + texts::SwrBandText(preview, numbers.bands, numbers.swrLimit) + "\n";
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
            ", \"high_mhz\": " + JsonNumber(band.highMHz) + ", \"width_mhz\": " + JsonNumber(band.highMHz - band.lowMHz) +
            "}";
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
    const std::string text = form == SummaryForm::Json ? (first ? "\n  " : ",\n  ") + SummaryJsonObject(archive.name, numbers)
                                                      : (first ? "" : "\n") + SummaryTextBlock(archive.name, *preview, numbers);
    std::fwrite(text.data(), 1, text.size(), out);
    std::fflush(out);
    first = false;
  }
  if (form == SummaryForm::Json) std::fputs(first ? "]\n" : "\n]\n", out);
  return failed ? 1 : 0;
}

}  // namespace lobeset::cli
