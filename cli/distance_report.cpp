#include "distance_report.h"

#include <charconv>

#include "base/quoted_name.h"
#include "base/status.h"
#include "command_line.h"
#include "interruption.h"
#include "preview/sweep_reflections.h"
#include "touchstone/number_text.h"

namespace lobeset::cli {
namespace {

std::string Fixed(double value, int decimals) {
  char buffer[64];
  return std::string(buffer, FormatFixed(buffer, value, decimals));
}

// Shortest text that reads back as the same double: the CSV is for programs.
std::string Exact(double value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string WindowText(const SpectrumWindow& window) {
  if (window.shape == WindowShape::Rectangular) return "no window";
  return "Kaiser window, beta " + Fixed(window.kaiserBeta, 1);
}

}  // namespace

std::string DistanceTextBlock(const std::string& name, const DistanceResponse& response,
                              const DistanceOptions& options) {
  std::string block = QuoteIfUnprintable(name) + "\n";
  block += std::string("  ") + (response.mode == DistanceMode::LowPass ? "Low-pass" : "Band-pass") + ", " +
           WindowText(options.window) + ", velocity factor " + Fixed(options.velocityFactor, 3) + "\n";
  block +=
      "  Resolution " + Fixed(response.resolutionMetres, 3) + " m, range " + Fixed(response.rangeMetres, 1) + " m\n";
  if (response.reflections.empty()) return block + "  No reflection stands out\n";
  for (const ReflectionPeak& peak : response.reflections) {
    block +=
        "  Reflection at " + Fixed(peak.distanceMetres, 3) + " m: return loss " + Fixed(peak.returnLossDb, 2) + " dB";
    if (response.mode == DistanceMode::LowPass) {
      block += peak.impulse >= 0 ? " (impedance rises)" : " (impedance falls)";
    }
    block += "\n";
  }
  return block;
}

std::string DistanceCsv(const DistanceResponse& response) {
  const bool withStep = !response.step.empty();
  std::string csv = withStep ? "distance_m,impulse,step\n" : "distance_m,impulse\n";
  for (std::size_t i = 0; i < response.distanceMetres.size(); ++i) {
    csv += Exact(response.distanceMetres[i]) + "," + Exact(response.impulse[i]);
    if (withStep) csv += "," + Exact(response.step[i]);
    csv += "\n";
  }
  return csv;
}

int PrintDistanceResponses(const std::vector<SummaryArchive>& archives, DistanceForm form,
                           const DistanceOptions& options, const std::optional<FeedLineChange>& line,
                           ConversionSession& session, std::FILE* out, std::FILE* errors) {
  bool failed = false;
  bool first = true;
  for (const SummaryArchive& archive : archives) {
    if (const int interrupted = InterruptedExitStatus(); interrupted != 0) return interrupted;
    const Result<SweepPreview> preview = LoadReportedSweep(archive, session);
    Status status = preview.ok() ? Status::Ok() : preview.status();
    std::string text;
    if (preview.ok()) {
      // The kind an archive names is carried to the next ones, as in a conversion.
      if (preview->kindNamedByArchive) session.SetCurrentInstrumentKind(preview->kind);
      const SweepReflections sweep = ReflectionsOf(*preview, line);
      const Result<DistanceResponse> response = ComputeDistanceResponse(sweep.frequenciesHz, sweep.s11, options);
      if (response.ok()) {
        text = form == DistanceForm::Csv ? DistanceCsv(*response)
                                         : (first ? "" : "\n") + DistanceTextBlock(archive.name, *response, options);
      } else {
        status = response.status();
      }
    }
    if (!status.ok()) {
      std::fprintf(errors, "%s%s: %s\n", kDiagnosticPrefix, QuoteIfUnprintable(archive.name).c_str(),
                   Message(status).c_str());
      std::fflush(errors);
      failed = true;
      continue;
    }
    std::fwrite(text.data(), 1, text.size(), out);
    std::fflush(out);
    first = false;
  }
  return failed ? 1 : 0;
}

}  // namespace lobeset::cli
