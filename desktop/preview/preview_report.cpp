/*
 * Collects what the preview shows into an HtmlReport and writes it out as HTML. PreviewReport
 * reads the widget for the plots and readouts and its PreviewState for the sweeps, summaries and
 * markers, and measures the drawn sweeps against a band plan when one is given. SavePreviewReport
 * finishes the whole text before it opens the writer, and hands the first failure back as a
 * Status.
 */
#include "preview_report.h"

#include "bands/band_figures.h"
#include "base/atomic_file.h"
#include "base/version_text.h"
#include "desktop/preview/archive_name.h"
#include "desktop/preview/marker_model.h"
#include "desktop/preview/pin_model.h"
#include "desktop/preview/preview_exporter.h"
#include "desktop/preview/preview_loader.h"
#include "desktop/preview/preview_plots.h"
#include "desktop/preview/preview_state.h"
#include "desktop/preview/sweep_preview_widget.h"
#include "preview/sweep_numbers.h"

namespace lobeset::ui {
namespace {

// Empty lines are dropped, so an empty readout gives no lines rather than one blank line.
std::vector<std::string> Lines(const QString& text) {
  std::vector<std::string> lines;
  for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) lines.push_back(line.toStdString());
  return lines;
}

// The table as the marker table shows it: without the remove buttons, and
// with the differences only while a reference marker is chosen.
void AddMarkerTable(const MarkerModel& markers, HtmlReport& report) {
  std::vector<int> columns;
  for (int column = 0; column < MarkerModel::kColumns; ++column) {
    if (column == MarkerModel::kRemove || (column == MarkerModel::kDelta && !markers.reference())) continue;
    columns.push_back(column);
  }
  // Header and rows walk the same column list, so each cell stays under its heading whichever
  // columns were left out.
  for (const int column : columns)
    report.markerHeader.push_back(markers.headerData(column, Qt::Horizontal).toString().toStdString());
  for (int row = 0; row < markers.rowCount(); ++row) {
    std::vector<std::string>& cells = report.markerRows.emplace_back();
    for (const int column : columns) cells.push_back(markers.index(row, column).data().toString().toStdString());
  }
}

// The sweep's numbers are computed once at `limit` and shared by the figures of the bands. Each
// band with figures gives one line, with its trim hint after a semicolon when it has one. Without
// figures the section still has its heading, which is told so.
ReportSection BandSection(const QString& name, const LoadedPreview& sweep, const BandPlan& plan, double limit) {
  const SweepNumbers numbers = ComputeSweepNumbers(sweep.preview, limit);
  const std::vector<BandFigures> figures = FiguresOfBands(sweep.preview, numbers, plan);
  ReportSection section{name.toStdString() + ": " + BandsHeadingText(plan, !figures.empty()), {}};
  for (const BandFigures& band : figures) {
    std::string line = BandCoverageText(band.coverage, limit, sweep.frequencyDecimals);
    if (band.trim) line += "; " + TrimHintText(*band.trim, band.coverage.band, sweep.frequencyDecimals);
    section.lines.push_back(std::move(line));
  }
  return section;
}

}  // namespace

HtmlReport PreviewReport(const SweepPreviewWidget& preview, const BandPlan* plan) {
  const PreviewState& state = *preview.state();
  HtmlReport report;
  report.title = state.shown() ? ArchiveFileName(state.shown()->path).toStdString() : std::string();
  report.subtitle = preview.analyzerText().toStdString();
  // The SVG is taken only while the plots are on show; otherwise plotsSvg keeps its default.
  if (auto* plots = preview.findChild<PreviewPlots*>(); plots && preview.isShowingPlots())
    report.plotsSvg = PreviewExporter::svgOf(plots, QString::fromStdString(report.title)).toStdString();
  report.readout = Lines(preview.readoutText());
  for (const SweepSummary& summary : state.summaries()) report.summary.push_back(SummaryLine(summary).toStdString());
  if (plan) {
    const double limit = state.plotChoices().swrLimit;
    // Pinned sweeps come first, then the previewed one unless it is pinned too. This is the order
    // of PreviewState::drawnSweeps, so the sections follow the summary lines and no sweep is
    // measured twice.
    for (const PinModel::PinnedSweep& pinned : state.pins()->pinned())
      report.bands.push_back(BandSection(pinned.name, *pinned.sweep, *plan, limit));
    if (state.sweep() && !state.isShownPinned())
      report.bands.push_back(BandSection(ArchiveFileName(state.shown()->path), *state.shown(), *plan, limit));
  }
  AddMarkerTable(*state.markers(), report);
  report.generator = std::string("Written by ") + kProgramName + " " + ProgramVersionText();
  return report;
}

Status SavePreviewReport(const SweepPreviewWidget& preview, const BandPlan* plan, const std::string& path) {
  const std::string html = HtmlReportText(PreviewReport(preview, plan));
  Result<AtomicFileWriter> writer = AtomicFileWriter::Create(path);
  if (!writer.ok()) return std::move(writer).status();
  // A failed write returns before Commit, the last step of putting the page at `path`.
  if (Status written = writer->Write(html); !written.ok()) return written;
  return writer->Commit();
}

}  // namespace lobeset::ui
