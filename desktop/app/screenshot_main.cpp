// Saves the pictures of the main window that the README and docs/ show:
//   convertLobeset_screenshot INPUT_FOLDER OUTPUT_FOLDER
// writes into OUTPUT_FOLDER
//   screenshot.png          three sweeps of one antenna compared: a band plan,
//                           markers on the last one's dips, the cursor's readout
//   screenshot-readout.png  one sweep with the cursor's readout
//   screenshot-dark.png     the overlay in a dark desktop palette
//   screenshot-feed-line.png, screenshot-distance.png, screenshot-matching.png
//                           one sweep with the feed line panel open, its
//                           distance view, and the matching helper at its
//                           resonance
// The folder is chosen as if with Browse..., and its entries selected one at
// a time as a click would, so the preview beside the form shows each sweep.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QListView>
#include <QPalette>
#include <QPushButton>
#include <QStyleFactory>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string>

#include "conversion/document.h"
#include "conversion/session.h"
#include "desktop/app/app_icon.h"
#include "desktop/app/main_frame.h"
#include "desktop/form/convert_lobeset_view.h"
#include "desktop/preview/band_plan_choice.h"
#include "desktop/preview/distance_window.h"
#include "desktop/preview/marker_model.h"
#include "desktop/preview/match_dialog.h"
#include "desktop/preview/measure_windows.h"
#include "desktop/preview/preview_state.h"
#include "desktop/preview/sweep_preview_widget.h"
#include "preview/sweep_preview.h"
#include "settings/profile_store.h"

namespace {

using lobeset::ui::CMainFrame;
using lobeset::ui::PreviewState;
using lobeset::ui::SweepPreviewWidget;

// A dark desktop theme, as a dark GTK or Plasma theme hands it to Qt.
QPalette DarkPalette() {
  QPalette dark;
  const QColor window(45, 45, 48), base(30, 30, 32), text(225, 225, 225);
  dark.setColor(QPalette::Window, window);
  dark.setColor(QPalette::WindowText, text);
  dark.setColor(QPalette::Base, base);
  dark.setColor(QPalette::AlternateBase, window);
  dark.setColor(QPalette::Text, text);
  dark.setColor(QPalette::Button, window);
  dark.setColor(QPalette::ButtonText, text);
  dark.setColor(QPalette::ToolTipBase, base);
  dark.setColor(QPalette::ToolTipText, text);
  dark.setColor(QPalette::Highlight, QColor(60, 110, 190));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  dark.setColor(QPalette::Light, QColor(75, 75, 80));
  dark.setColor(QPalette::Midlight, QColor(60, 60, 64));
  dark.setColor(QPalette::Mid, QColor(40, 40, 42));
  dark.setColor(QPalette::Dark, QColor(20, 20, 22));
  dark.setColor(QPalette::Shadow, Qt::black);
  dark.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
  dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
  dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
  return dark;
}

// Waits, without a nested loop lasting longer than needed, for `ms`.
void Settle(int ms) {
  QEventLoop wait;
  QTimer::singleShot(ms, &wait, &QEventLoop::quit);
  wait.exec();
}

// Selects the entry `name` alone, as a click on it would, and waits until
// its preview has been read and drawn (or a while has passed regardless).
bool Preview(CMainFrame& frame, const QString& name) {
  auto* list = frame.findChild<QListView*>(QStringLiteral("IDC_FILE_LIST"));
  const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, name);
  if (found.isEmpty()) {
    std::fprintf(stderr, "no entry %s in the folder\n", qPrintable(name));
    return false;
  }
  QEventLoop waitForPreview;
  QObject::connect(frame.preview(), &SweepPreviewWidget::previewShown, &waitForPreview, &QEventLoop::quit);
  QTimer::singleShot(5000, &waitForPreview, &QEventLoop::quit);
  list->selectionModel()->select(found.front(), QItemSelectionModel::ClearAndSelect);
  waitForPreview.exec();
  return frame.preview()->isShowingPlots();
}

// The cursor a little above the dip, as if the pointer rested there.
void PlaceCursor(SweepPreviewWidget& preview) {
  if (const lobeset::SweepPreview* sweep = preview.preview(); sweep && sweep->minimumSwrIndex)
    preview.setCursorIndex(std::min(*sweep->minimumSwrIndex + sweep->points.size() / 16, sweep->points.size() - 1));
}

bool Save(QWidget& window, const QDir& folder, const QString& name) {
  Settle(300);
  const QString path = folder.filePath(name);
  if (window.grab().save(path, "PNG")) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

// Waits until `window` has shown what it computes (or a while has passed).
template <typename Window>
void WaitForResult(const Window* window) {
  for (int waited = 0; window && window->isComputing() && waited < 10000; waited += 50) Settle(50);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: convertLobeset_screenshot INPUT_FOLDER OUTPUT_FOLDER\n");
    return 2;
  }
  // One style on every machine, so that the pictures do not depend on it.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  const QPalette light = QApplication::style()->standardPalette();
  QApplication::setPalette(light);
  app.setWindowIcon(lobeset::ui::AppIcon());
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const QDir output(QString::fromLocal8Bit(argv[2]));

  // Default calibration values: the pictures do not depend on a profile.
  lobeset::ConversionSession session;
  lobeset::CconvertLobesetDoc document(session);
  // No file: nothing is read from a profile and the window keeps nothing.
  lobeset::ProfileStore noProfile = lobeset::ProfileStore::OpenFile({}, lobeset::ProfileStore::Access::ReadOnly);
  CMainFrame frame(document, noProfile);
  lobeset::ui::Prompts prompts;
  prompts.chooseFolder = [&](QWidget*, const QString&, const QString&) { return folder; };
  prompts.warn = [](QWidget*, const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); };
  frame.setPrompts(prompts);
  frame.resize(2000, 2000);
  frame.view()->OnInitialUpdate();
  frame.resize(frame.size().expandedTo(QSize(1180, 780)));  // room for the plots
  frame.show();
  QMetaObject::invokeMethod(frame.view(), "OnBrowseInput");
  SweepPreviewWidget& preview = *frame.preview();

  bool saved = Preview(frame, QStringLiteral("dipole 20m.lobeset"));
  PlaceCursor(preview);
  saved = saved && Save(frame, output, QStringLiteral("screenshot-readout.png"));

  // Before and after trimming pinned, the sweep with a balun previewed over
  // them, measured against the bands of IARU Region 1, its resonance marked.
  preview.unpinAll();
  saved = saved && Preview(frame, QStringLiteral("dipole 20m before trim.lobeset")) && preview.pinCurrent() &&
          Preview(frame, QStringLiteral("dipole 20m trimmed.lobeset")) && preview.pinCurrent() &&
          Preview(frame, QStringLiteral("dipole 20m balun.lobeset"));
  PreviewState& state = *preview.state();
  state.bandPlan()->choose(std::string("iaru1"));
  if (const lobeset::SweepPreview* sweep = preview.preview(); sweep && sweep->minimumSwrIndex)
    state.markers()->place(*sweep->minimumSwrIndex);
  PlaceCursor(preview);
  saved = saved && Save(frame, output, QStringLiteral("screenshot.png"));

  QApplication::setPalette(DarkPalette());
  saved = saved && Save(frame, output, QStringLiteral("screenshot-dark.png"));

  // The sweep with a balun alone: the feed line panel, the distance view
  // and the matching helper at the marked resonance.
  QApplication::setPalette(light);
  preview.unpinAll();
  // The panel takes its room from the plots: a taller window keeps them readable.
  frame.resize(frame.width(), 1000);
  if (auto* toggle = preview.findChild<QPushButton*>(QStringLiteral("FeedLineToggle"))) toggle->setChecked(true);
  saved = saved && Save(frame, output, QStringLiteral("screenshot-feed-line.png"));
  auto* measures = preview.findChild<lobeset::ui::MeasureWindows*>();
  if (!measures) return 1;
  measures->showDistance();
  WaitForResult(measures->distanceWindow());
  saved = saved && measures->distanceWindow() &&
          Save(*measures->distanceWindow(), output, QStringLiteral("screenshot-distance.png"));
  measures->distanceWindow()->hide();
  if (!state.markers()->rowCount()) return 1;
  measures->showMatching(1);
  WaitForResult(measures->matchDialog());
  saved = saved && measures->matchDialog() &&
          Save(*measures->matchDialog(), output, QStringLiteral("screenshot-matching.png"));
  return saved ? 0 : 1;
}
