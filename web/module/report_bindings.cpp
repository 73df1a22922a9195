// The page's report: the desktop's HTML report (preview/html_report.h) of
// what the page shows. The page hands over what only it has (its plots as
// SVG, the texts beside them and the marker table as shown); the summary
// lines and the band sections the module words from the sweeps themselves.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>
#include <vector>

#include "bands/band_figures.h"
#include "bands/band_plan.h"
#include "base/version_text.h"
#include "page_session.h"
#include "preview/html_report.h"
#include "preview/preview_texts.h"
#include "preview/sweep_numbers.h"

using emscripten::val;

namespace lobeset::web {
namespace {

std::vector<std::string> Strings(const val& array) { return emscripten::vecFromJSArray<std::string>(array); }

ReportSection BandSection(const ViewedSweep& sweep, const BandPlan& plan, double limit) {
  const SweepNumbers numbers = ComputeSweepNumbers(sweep.preview, limit);
  const std::vector<BandFigures> figures = FiguresOfBands(sweep.preview, numbers, plan);
  ReportSection section{sweep.name + ": " + BandsHeadingText(plan, !figures.empty()), {}};
  for (const BandFigures& band : figures) section.lines.push_back(BandLineText(band, limit, sweep.decimals));
  return section;
}

// The report's HTML of `shown`: {previewed (id), drawn (ids, pinned first),
// subtitle, plotsSvg, readout (lines), limit, plan (a built-in plan's key or
// ""), markerHeader, markerRows}; "" when the previewed sweep is not kept.
std::string ReportHtml(const val& shown) {
  const PageSession& session = TheSession();
  const ViewedSweep* previewed = session.viewed.Find(shown["previewed"].as<int>());
  if (!previewed) return {};
  const double limit = shown["limit"].as<double>();
  const std::optional<IaruRegion> region = BuiltInPlanKey(shown["plan"].as<std::string>());
  const std::optional<BandPlan> plan = region ? std::optional(BuiltInBandPlan(*region)) : std::nullopt;
  HtmlReport report;
  report.title = previewed->name;
  report.subtitle = shown["subtitle"].as<std::string>();
  report.plotsSvg = shown["plotsSvg"].as<std::string>();
  report.readout = Strings(shown["readout"]);
  for (const int id : emscripten::vecFromJSArray<int>(shown["drawn"])) {
    const ViewedSweep* sweep = session.viewed.Find(id);
    if (!sweep) continue;
    report.summary.push_back(texts::SummaryLine(texts::SummariseSweep(sweep->name, sweep->preview, limit)));
    if (plan) report.bands.push_back(BandSection(*sweep, *plan, limit));
  }
  report.markerHeader = Strings(shown["markerHeader"]);
  const val rows = shown["markerRows"];
  for (unsigned i = 0; i < rows["length"].as<unsigned>(); ++i) report.markerRows.push_back(Strings(rows[i]));
  report.generator = std::string("Written by ") + kProgramName + " " + ProgramVersionText();
  return HtmlReportText(report);
}

}  // namespace
}  // namespace lobeset::web

EMSCRIPTEN_BINDINGS(lobeset_report) { emscripten::function("reportHtml", &lobeset::web::ReportHtml); }
