// The program as the user meets it: starting with an archive, the window's
// title and status texts, Ctrl+O, Ctrl+N and Ctrl+C, dropped files, the
// window fitted to the form by Ctrl+N, and the About box.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "conversion/document.h"
#include "desktop/app/about_dlg.h"
#include "desktop/app/convert_lobeset_app.h"
#include "desktop/app/main_frame.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/scratch_folder.h"
#if defined(LOBESET_HAVE_X11)
#include "tests/desktop/app/x11_keyboard.h"
#endif
#include "desktop/form/convert_lobeset_view.h"

namespace lobeset::ui {
namespace {

using testing::ScratchFolder;
using testing::ScriptedPrompts;

CconvertLobesetApp& App() { return *static_cast<CconvertLobesetApp*>(qApp); }

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App().setPrompts(prompts.Make());
    testing::WriteGoodArchive(folder / "good.lobeset", 11);
    testing::WriteGoodArchive(folder / "other.lobeset", 23);
    testing::WriteTruncatedArchive(folder / "broken.lobeset");
  }

  // Starts the program as the command line would, and waits for its window.
  CMainFrame& Start(const std::string& fileToOpen = {}) {
    EXPECT_TRUE(App().startWith(fileToOpen));
    CMainFrame& frame = *App().mainFrame();
    EXPECT_TRUE(testing::ActivateWindow(frame));
    return frame;
  }

  std::size_t LoadedPoints() const { return App().document()->m_points.size(); }

  ScratchFolder folder;
  ScriptedPrompts prompts;
};

TEST_F(AppTest, AnArchiveThatCannotBeReadEndsTheStartBeforeTheForm) {
  const struct {
    std::string file;
    QString message;
  } cases[] = {
      {folder / "broken.lobeset", "Unexpected file format."},
      {folder / "missing.lobeset", QString::fromStdString(folder / "missing.lobeset") + " was not found."},
  };
  for (const auto& c : cases) {
    prompts.warnings.clear();
    EXPECT_FALSE(App().startWith(c.file)) << c.file;
    EXPECT_EQ(prompts.warnings, QStringList{c.message});
    EXPECT_FALSE(App().mainFrame()->isVisible());
  }
}

TEST_F(AppTest, AnArchiveOnTheCommandLineIsOpenedBehindTheSameEmptyForm) {
  CMainFrame& frame = Start(folder / "good.lobeset");
  EXPECT_EQ(LoadedPoints(), 11u);
  EXPECT_TRUE(prompts.warnings.isEmpty());
  EXPECT_EQ(frame.windowTitle(), "convertLobeset");
  EXPECT_EQ(frame.findChild<QListView*>("IDC_FILE_LIST")->model()->rowCount(), 0);
  EXPECT_TRUE(frame.findChild<QLineEdit*>("IDC_INPUT_FOLDER")->text().isEmpty());
}

TEST_F(AppTest, TitleStaysAndStatusPaneFollowsOpenMenusAndBatches) {
  CMainFrame& frame = Start();
  EXPECT_EQ(frame.messageText(), "Ready");

  prompts.archives.push_back(QString::fromStdString(folder / "other.lobeset"));
  QTest::keyClick(&frame, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(LoadedPoints(), 23u);
  EXPECT_EQ(frame.windowTitle(), "convertLobeset");

  prompts.folders.push_back(QString::fromStdString(folder / "").chopped(1));
  frame.findChild<QPushButton*>("IDC_BROWSE_INPUT")->click();
  frame.findChild<QListView*>("IDC_FILE_LIST")->selectAll();
  frame.findChild<QPushButton*>("IDC_CONVERT")->click();
  EXPECT_EQ(frame.messageText(), "Something went wrong");  // broken.lobeset
  EXPECT_EQ(prompts.warnings, QStringList{"Unexpected file format."});
  EXPECT_EQ(frame.windowTitle(), "convertLobeset");

  // A highlighted menu item shows its prompt; closing the menu brings back
  // the idle text.
  auto* exit = frame.findChild<QAction*>("ID_APP_EXIT");
  auto* about = frame.findChild<QAction*>("ID_APP_ABOUT");
  ASSERT_TRUE(exit && about);
  exit->showStatusText(&frame);
  EXPECT_EQ(frame.messageText(), "Quit the application; prompts to save documents");
  about->showStatusText(&frame);
  EXPECT_EQ(frame.messageText(), "Display program information, version number and copyright");
  auto* fileMenu = frame.findChild<QMenu*>("FileMenu");
  fileMenu->popup(frame.mapToGlobal(QPoint(0, 0)));
  fileMenu->hide();
  QStatusTipEvent none{QString()};
  QApplication::sendEvent(&frame, &none);
  EXPECT_EQ(frame.messageText(), "Ready");
}

// A real file-size limit (ulimit -f) makes a write fail instead of killing
// the program: the archive is reported with the disk-full text, and the
// batch goes on.
TEST_F(AppTest, AFileSizeLimitIsReportedAndTheBatchGoesOn) {
  ScratchFolder input;
  ScratchFolder output;
  testing::WriteGoodArchive(input / "a-small.lobeset", 5);
  testing::WriteGoodArchive(input / "b-big.lobeset", 5000);
  testing::WriteGoodArchive(input / "c-small.lobeset", 5);
  CMainFrame& frame = Start();
  prompts.folders.push_back(QString::fromStdString(input / "").chopped(1));
  frame.findChild<QPushButton*>("IDC_BROWSE_INPUT")->click();
  frame.findChild<QLineEdit*>("IDC_OUTPUT_FOLDER")->setText(QString::fromStdString(output / "").chopped(1));
  frame.findChild<QListView*>("IDC_FILE_LIST")->selectAll();

  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  const rlimit limited{20000, before.rlim_max};
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  frame.findChild<QPushButton*>("IDC_CONVERT")->click();
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);

  EXPECT_EQ(prompts.warnings,
            QStringList{"Disk full while accessing " + QString::fromStdString(output / "b-big.s1p") + "."});
  EXPECT_EQ(frame.messageText(), "Something went wrong");
  EXPECT_TRUE(std::filesystem::exists(output / "a-small.s1p"));
  EXPECT_TRUE(std::filesystem::exists(output / "c-small.s1p"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(output / ""), {}), 2) << "no temporary file left";
}

// Calibration values that cannot make a valid file, and a profile that is
// no settings file at all, are told once in the status bar at start.
TEST_F(AppTest, UnusableCalibrationValuesAreShownInTheStatusBarAtStart) {
  const std::string profile = QDir(qEnvironmentVariable("XDG_CONFIG_HOME"))
                                  .filePath("Local AppWizard-Generated Applications/convertLobeset.conf")
                                  .toStdString();
  std::filesystem::create_directories(std::filesystem::path(profile).parent_path());
  const struct {
    std::string text;
    QString message;
  } cases[] = {
      {"[Params]\nRswr=-50\n", "Rswr = -50 cannot make a valid Touchstone file."},
      {"[Params]\nRswr=1e999\nUopen=abc\n", "Rswr = 1e999 cannot make a valid Touchstone file."},
      {"{\"Params\": {\"Rswr\": 75}}\n", QString::fromStdString(profile) + " is not a valid settings file."},
      {"[Params]\nRswr=75\n", "Ready"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::ofstream(profile, std::ios::binary) << c.text;
    CMainFrame& frame = Start();
    EXPECT_EQ(frame.messageText(), c.message);
  }
  std::filesystem::remove(profile);
}

TEST_F(AppTest, ClipboardKeysWorkInTheFolderFields) {
  CMainFrame& frame = Start();
  auto* input = frame.findChild<QLineEdit*>("IDC_INPUT_FOLDER");
  auto* output = frame.findChild<QLineEdit*>("IDC_OUTPUT_FOLDER");
  input->setFocus();
  input->setText("/home/user/sweeps");
  input->selectAll();
  QTest::keyClick(input, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "/home/user/sweeps");
  EXPECT_EQ(input->text(), "/home/user/sweeps");

  output->setFocus();
  QTest::keyClick(output, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(output->text(), "/home/user/sweeps");
}

TEST_F(AppTest, DroppedArchivesAreOpenedOneAfterTheOther) {
  CMainFrame& frame = Start();
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder / "other.lobeset")),
                QUrl::fromLocalFile(QString::fromStdString(folder / "broken.lobeset")),
                QUrl::fromLocalFile(QString::fromStdString(folder / "good.lobeset"))});
  const QPointF at(frame.width() / 2.0, frame.height() / 2.0);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&frame, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&frame, &drop);

  EXPECT_EQ(prompts.warnings, QStringList{"Unexpected file format."});
  EXPECT_EQ(LoadedPoints(), 11u) << "the last archive stays loaded";
  EXPECT_EQ(frame.windowTitle(), "convertLobeset");
}

TEST_F(AppTest, TheWindowFitsTheFormAndOnlyEverShrinks) {
  CMainFrame& frame = Start();
  CconvertLobesetView& view = *frame.view();
  // The first start is sized for the plots; Ctrl+N fits the window to the form.
  QTest::keyClick(&frame, Qt::Key_N, Qt::ControlModifier);
  QApplication::processEvents();
  const QSize form = view.widget()->size();
  EXPECT_EQ(view.viewport()->size(), form);
  EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
  EXPECT_FALSE(view.verticalScrollBar()->isVisible());
  const QSize fitted = frame.size();

  // Ctrl+N fits the window again: a larger one shrinks...
  frame.resize(fitted + QSize(300, 200));
  QTest::keyClick(&frame, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(frame.size(), fitted);

  // ...and Open leaves a smaller one as it is, the form scrolling.
  const QSize small = fitted - QSize(120, 150);
  frame.resize(small);
  prompts.archives.push_back(QString::fromStdString(folder / "good.lobeset"));
  QTest::keyClick(&frame, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(LoadedPoints(), 11u);
  QApplication::processEvents();
  EXPECT_EQ(frame.size(), small);
  EXPECT_TRUE(view.verticalScrollBar()->isVisible());
  EXPECT_TRUE(view.horizontalScrollBar()->isVisible());
}

#if defined(LOBESET_HAVE_X11)
// Caps Lock is switched on the X server itself; the pane follows at the next
// key that reaches the window.
TEST_F(AppTest, CapsLockPaneFollowsTheKeyboardOnX11) {
  CMainFrame& frame = Start();
  auto* caps = frame.findChild<QLabel*>("ID_INDICATOR_CAPS");
  ASSERT_NE(caps, nullptr);
  for (const bool on : {true, false}) {
    if (!testing::SetCapsLockOnServer(on)) GTEST_SKIP() << "not running on X11";
    QTest::keyClick(frame.windowHandle(), Qt::Key_CapsLock);
    EXPECT_EQ(caps->text(), on ? "CAP" : "") << "Caps Lock " << on;
  }
  EXPECT_EQ(frame.findChild<QLabel*>("ID_INDICATOR_NUM")->text(), "");
}
#endif

// The windows carry the drawn icon (not an empty one, as when the SVG is
// missing from the program's resources) and name the desktop entry the
// package installs, by which the desktop finds that icon too.
TEST_F(AppTest, WindowsCarryTheIconAndNameTheInstalledDesktopEntry) {
  EXPECT_EQ(QGuiApplication::desktopFileName(), "org.convertlobeset.convertlobeset");
  for (int size : {16, 32, 64}) {
    const QImage icon = App().windowIcon().pixmap(size).toImage();
    ASSERT_EQ(icon.width(), size);
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << "a corner outside the rounded tile, at " << size;
    EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << "the middle of the tile, at " << size;
  }
}

TEST_F(AppTest, AboutBoxShowsVersionAndReleaseDate) {
  CMainFrame& frame = Start();
  QString caption;
  QString line;
  QTimer::singleShot(0, [&] {
    if (auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget())) {
      caption = about->windowTitle();
      line = about->findChild<QLabel*>("IDC_ABOUT_TEXT")->text();
      about->accept();
    }
  });
  frame.findChild<QAction*>("ID_APP_ABOUT")->trigger();
  EXPECT_EQ(caption, "About convertLobeset");
  EXPECT_EQ(line, "convertLobeset 1.0.0.1  (May 27 2020)");
}

}  // namespace
}  // namespace lobeset::ui
