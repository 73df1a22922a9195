// How long the preview of a 100,000-point archive takes to appear: from the
// request to the plots painted on screen (reading and computing on the
// worker, building the curves, handing them to the charts, one full paint),
// and for a long sweep, to its first picture painted.
// Run it under a display: xvfb-run -a bench/preview_appear_bench [points] [runs]
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "desktop/preview/sweep_preview_widget.h"
#include "preview/sweep_preview.h"
#include "tests/support/archive_writer.h"

int main(int argc, char** argv) {
  using namespace lobeset;
  QApplication app(argc, argv);
  const auto points = static_cast<std::uint32_t>(argc > 1 ? std::atol(argv[1]) : 100'000);
  const int runs = argc > 2 ? std::atoi(argv[2]) : 10;

  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("sweep.lobeset"));
  tools::ArchiveContents contents;
  contents.points = tools::SyntheticSweep(2, points, 1'000'000, 30'000'000);
  contents.description = tools::DescriptionNaming(2);
  if (!folder.isValid() || !tools::WriteFile(QFile::encodeName(path).toStdString(), tools::EncodeArchive(contents))) {
    std::fprintf(stderr, "cannot write the archive\n");
    return 1;
  }

  ui::SweepPreviewWidget widget;
  widget.resize(900, 700);
  widget.show();
  QApplication::processEvents();

  std::vector<double> millis;
  std::vector<double> firstMillis;  // the first picture, or the whole preview when it came first
  for (int run = 0; run < runs; ++run) {
    widget.clearPreview();
    widget.repaint();
    QEventLoop loop;
    QObject::connect(&widget, &ui::SweepPreviewWidget::previewShown, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    double first = -1;
    QObject::connect(&widget, &ui::SweepPreviewWidget::draftShown, &loop, [&] {
      widget.repaint();
      if (first < 0) first = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    });
    timer.start();
    widget.showArchive(QFile::encodeName(path).toStdString(), 0, EffectiveDefaults());
    loop.exec();
    widget.repaint();  // synchronous: the charts and the Smith chart are drawn
    millis.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    firstMillis.push_back(first < 0 ? millis.back() : first);
    if (!widget.isShowingPlots() || !widget.preview() || widget.preview()->points.size() != points) {
      std::fprintf(stderr, "the preview did not show the archive: %s\n", qPrintable(widget.messageText()));
      return 1;
    }
  }
  std::sort(millis.begin(), millis.end());
  std::sort(firstMillis.begin(), firstMillis.end());
  std::printf("preview of %u points, %d runs: min %.1f ms, median %.1f ms, max %.1f ms\n", points, runs, millis.front(),
              millis[millis.size() / 2], millis.back());
  std::printf("first picture: min %.1f ms, median %.1f ms, max %.1f ms\n", firstMillis.front(),
              firstMillis[firstMillis.size() / 2], firstMillis.back());
  return 0;
}
