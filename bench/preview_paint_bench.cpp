// The desktop preview of a 10^6-point sweep, on a display (xvfb-run -a):
//   PreviewAppears: from the request (a click on the list) to the plots
//     painted: reading and computing on the worker, curves to the charts,
//     one full paint.
//   CursorRedraw: the pointer moving over the SWR plot; each iteration is
//     one move to the next place and the repaint it causes, so the rate is
//     the crosshair's frames per second.
//   WheelZoom: one wheel notch over the SWR plot, ten in and ten back out;
//     each iteration is a new frequency window, its curves and the repaint.
//   The same two with /3: beside two more such sweeps pinned, so that every
//     plot draws three and fits its axes to all of them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "desktop/preview/sweep_charts.h"
#include "desktop/preview/sweep_preview_widget.h"
#include "impedance/calibration.h"
#include "tests/support/archive_writer.h"

namespace {

using namespace lobeset;

constexpr std::uint32_t kPoints = 1'000'000;

// Archives written with the project's writer, each once for all
// benchmarks: the first is the one previewed, the others pinned beside it.
const std::string& ArchivePath(int which = 0) {
  static QTemporaryDir folder;
  static std::string paths[3];
  std::string& path = paths[which];
  if (path.empty() && folder.isValid()) {
    const std::string file =
        QFile::encodeName(folder.filePath(QStringLiteral("sweep%1.lobeset").arg(which))).toStdString();
    tools::ArchiveContents contents;
    // Shifted a little each, so that the curves lie apart.
    contents.points = tools::SyntheticSweep(2, kPoints, 1'000'000 + 200'000 * which, 30'000'000 + 200'000 * which);
    contents.description = tools::DescriptionNaming(2);
    if (tools::WriteFile(file, tools::EncodeArchive(contents))) path = file;
  }
  return path;
}

bool ShowAndPaint(ui::SweepPreviewWidget& widget, int which = 0) {
  QEventLoop loop;
  QObject::connect(&widget, &ui::SweepPreviewWidget::previewShown, &loop, &QEventLoop::quit);
  widget.showArchive(ArchivePath(which), 0, EffectiveDefaults());
  loop.exec();
  widget.repaint();  // synchronous: every plot is drawn
  return widget.isShowingPlots() && widget.preview() && widget.preview()->points.size() == kPoints;
}

// The sweeps benchmarked: the first alone, or beside the others pinned.
bool ShowSweeps(ui::SweepPreviewWidget& widget, int sweeps) {
  for (int which = sweeps - 1; which >= 0; --which) {
    if (ArchivePath(which).empty() || !ShowAndPaint(widget, which)) return false;
    if (which > 0 && !widget.pinCurrent()) return false;
  }
  return true;
}

void PreviewAppears(benchmark::State& state) {
  if (ArchivePath().empty()) return state.SkipWithError("cannot write the archive");
  ui::SweepPreviewWidget widget;
  widget.resize(1000, 760);
  widget.show();
  QApplication::processEvents();
  for (auto _ : state) {
    state.PauseTiming();
    widget.clearPreview();
    widget.repaint();
    state.ResumeTiming();
    if (!ShowAndPaint(widget)) return state.SkipWithError("the preview did not show the archive");
  }
  state.counters["points"] = kPoints;
}
BENCHMARK(PreviewAppears)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5)->Repetitions(3);

void CursorRedraw(benchmark::State& state) {
  ui::SweepPreviewWidget widget;
  widget.resize(1000, 760);
  widget.show();
  if (!ShowSweeps(widget, static_cast<int>(state.range(0))))
    return state.SkipWithError("the preview did not show the archives");
  auto* chart = widget.findChild<ui::SwrChartView*>();
  const std::size_t before = widget.cursorIndex().value_or(0);
  int step = 0;
  for (auto _ : state) {
    // Back and forth across the band, a new point each time.
    const double mhz = 2 + 26 * ((step++ % 200) / 200.0);
    QTest::mouseMove(chart->viewport(), chart->positionOf(mhz));
    QApplication::processEvents();  // the update requests: the plots are repainted
  }
  if (widget.cursorIndex().value_or(0) == before) state.SkipWithError("the cursor did not move");
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(CursorRedraw)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void WheelZoom(benchmark::State& state) {
  ui::SweepPreviewWidget widget;
  widget.resize(1000, 760);
  widget.show();
  if (!ShowSweeps(widget, static_cast<int>(state.range(0))))
    return state.SkipWithError("the preview did not show the archives");
  auto* chart = widget.findChild<ui::SwrChartView*>();
  int step = 0;
  for (auto _ : state) {
    emit chart->zoomAt(14.0, step++ % 20 < 10 ? 1.0 : -1.0);
    widget.repaint();
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(WheelZoom)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
