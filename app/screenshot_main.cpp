// Saves a picture of the main window with a folder listed, for the README:
//   convertLobeset_screenshot INPUT_FOLDER OUTPUT.png
// The folder is chosen as if with Browse..., and one entry selected, so that
// the preview beside the form shows its sweep with the cursor's readout.
#include <QApplication>
#include <QCheckBox>
#include <QListView>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "app/app_icon.h"
#include "app/main_frame.h"
#include "batch/document.h"
#include "batch/session.h"
#include "batch/sweep_preview.h"
#include "ui/convert_lobeset_view.h"
#include "ui/preview/sweep_preview_widget.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: convertLobeset_screenshot INPUT_FOLDER OUTPUT.png\n");
    return 2;
  }
  app.setWindowIcon(lobeset::AppIcon());
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const QString output = QString::fromLocal8Bit(argv[2]);

  // Default calibration values: the picture does not depend on a profile.
  lobeset::ConversionSession session;
  lobeset::CconvertLobesetDoc document(session);
  lobeset::CMainFrame frame(document);
  lobeset::ui::Prompts prompts;
  prompts.chooseFolder = [&](QWidget*, const QString&, const QString&) { return folder; };
  prompts.warn = [](QWidget*, const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); };
  frame.SetPrompts(prompts);
  frame.resize(2000, 2000);
  frame.View()->OnInitialUpdate();
  frame.resize(frame.size().expandedTo(QSize(1180, 780)));  // room for the plots
  frame.show();

  QMetaObject::invokeMethod(frame.View(), "OnBrowseInput");
  auto* list = frame.findChild<QListView*>(QStringLiteral("IDC_FILE_LIST"));
  const QModelIndexList shown =
      list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("dipole 20m.lobeset"));
  list->selectionModel()->select(shown.value(0, list->model()->index(0, 0)), QItemSelectionModel::Select);

  // Once the preview has been read and drawn (or after a while regardless).
  int status = 1;
  QEventLoop waitForPreview;
  QObject::connect(frame.Preview(), &lobeset::ui::SweepPreviewWidget::previewShown, &waitForPreview,
                   &QEventLoop::quit);
  QTimer::singleShot(5000, &waitForPreview, &QEventLoop::quit);
  waitForPreview.exec();
  // The cursor a little above the dip, as if the pointer rested there.
  if (const lobeset::SweepPreview* sweep = frame.Preview()->preview(); sweep && sweep->minimumSwrIndex)
    frame.Preview()->setCursorIndex(std::min(*sweep->minimumSwrIndex + 25, sweep->points.size() - 1));
  QTimer::singleShot(500, &app, [&] {
    status = frame.grab().save(output, "PNG") ? 0 : 1;
    if (status != 0) std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
    app.quit();
  });
  app.exec();
  return status;
}
