// How much memory the desktop preview of an archive takes: the process's
// resident size before the request and its peak once the preview is shown.
// Write the archive first, so that making it costs this process nothing:
//   make_lobeset --kind 5 --points 8000000 sweep.lobeset
//   xvfb-run -a bench/preview_memory_bench sweep.lobeset
#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <cstdio>
#include <fstream>
#include <string>

#include "desktop/preview/sweep_preview_widget.h"
#include "impedance/calibration.h"

namespace {

// A line of /proc/self/status, in kB.
long StatusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace lobeset;
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: preview_memory_bench ARCHIVE\n");
    return 2;
  }
  ui::SweepPreviewWidget widget;
  widget.resize(900, 700);
  widget.show();
  QApplication::processEvents();
  const long before = StatusKb("VmRSS");
  QSignalSpy shown(&widget, &ui::SweepPreviewWidget::previewShown);
  widget.showArchive(argv[1], 5, EffectiveDefaults());
  if (!shown.wait(600'000) || !widget.preview()) {
    std::fprintf(stderr, "not shown: %s\n", qPrintable(widget.messageText()));
    return 1;
  }
  QApplication::processEvents();
  std::printf("%s: %zu points held; resident before %ld kB, peak %ld kB, now %ld kB\n",
              qPrintable(widget.analyzerText()), widget.preview()->points.size(), before, StatusKb("VmHWM"),
              StatusKb("VmRSS"));
  return 0;
}
