// The window around the form, driven through real input: the preview takes
// the room the form does not need, arrow keys in the list move it, Clear and
// another folder clear it, opening an archive previews it, a dropped folder
// is listed, Enter on Convert converts, the status bar shows a running
// batch, the window's state is kept in its own group of the profile, and
// --help and --version print instead of opening a file.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QUrl>
#include <filesystem>

#include "desktop/app/about_dlg.h"
#include "desktop/app/convert_lobeset_app.h"
#include "desktop/app/main_frame.h"
#include "desktop/form/convert_lobeset_view.h"
#include "desktop/preview/pin_colours.h"
#include "desktop/preview/smith_chart_widget.h"
#include "desktop/preview/sweep_preview_widget.h"
#include "preview/sweep_preview.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/user_profile.h"

namespace lobeset::ui {
namespace {

using testing::OpenUserProfile;
using testing::ScratchFolder;
using testing::ScriptedPrompts;

CconvertLobesetApp& App() { return *static_cast<CconvertLobesetApp*>(qApp); }
QString Q(const std::string& bytes) { return QString::fromStdString(bytes); }

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App().setPrompts(prompts.Make());
    // Points tell the archives apart in the preview.
    testing::WriteGoodArchive(folder / "a.lobeset", 11);
    testing::WriteGoodArchive(folder / "b.lobeset", 23);
    testing::WriteGoodArchive(folder / "c.lobeset", 37);
    testing::WriteGoodArchive(other / "d.lobeset", 41);
  }

  CMainFrame& Start(const std::string& fileToOpen = {}) {
    EXPECT_TRUE(App().startWith(fileToOpen));
    CMainFrame& frame = *App().mainFrame();
    EXPECT_TRUE(testing::ActivateWindow(frame));
    return frame;
  }
  SweepPreviewWidget& Preview() { return *App().mainFrame()->preview(); }
  template <typename T>
  T* Control(const char* id) {
    T* control = App().mainFrame()->findChild<T*>(QString::fromLatin1(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
  }
  QListView* List() { return Control<QListView>("IDC_FILE_LIST"); }

  void Browse(const ScratchFolder& chosen) {
    prompts.folders.push_back(Q(chosen / "").chopped(1));
    QTest::mouseClick(Control<QPushButton>("IDC_BROWSE_INPUT"), Qt::LeftButton);
  }
  void ClickEntry(int row) {
    const QRect place = List()->visualRect(List()->model()->index(row, 0));
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, place.center());
  }
  // Points of the shown preview once it has been read; 0 when none is shown.
  std::size_t ShownPoints() {
    QSignalSpy shown(&Preview(), &SweepPreviewWidget::previewShown);
    if (!Preview().preview() && !shown.wait(10'000)) return 0;
    return Preview().preview() ? Preview().preview()->points.size() : 0;
  }

  ScratchFolder folder, other, output;
  ScriptedPrompts prompts;
};

TEST_F(MainWindowTest, ThePreviewTakesTheRoomTheFormDoesNotNeed) {
  CMainFrame& frame = Start();
  // From the window fitted to the form (the first start is larger).
  QTest::keyClick(&frame, Qt::Key_N, Qt::ControlModifier);
  Browse(folder);
  ClickEntry(0);
  ASSERT_EQ(ShownPoints(), 11u);
  const int formWidth = frame.view()->width();
  auto* smith = frame.findChild<SmithChartWidget*>();
  ASSERT_NE(smith, nullptr);
  const QSize smithBefore = smith->size();

  frame.resize(1260, 960);
  QApplication::processEvents();
  EXPECT_EQ(frame.view()->width(), formWidth);
  EXPECT_GT(smith->height(), smithBefore.height() + 150);
  EXPECT_GT(smith->height(), 300);
  const auto* save = Control<QPushButton>("PreviewSave");
  EXPECT_TRUE(save->isVisible());
  EXPECT_TRUE(frame.rect().contains(QRect(save->mapTo(&frame, QPoint(0, 0)), save->size())));
}

TEST_F(MainWindowTest, ArrowKeysInTheListMoveThePreviewAndLeaveTheSelection) {
  Start();
  Browse(folder);
  ClickEntry(0);
  ASSERT_EQ(ShownPoints(), 11u);
  QTest::keyClick(List(), Qt::Key_Down);
  EXPECT_EQ(ShownPoints(), 23u);
  QTest::keyClick(List(), Qt::Key_End);
  EXPECT_EQ(ShownPoints(), 37u);
  QTest::keyClick(List(), Qt::Key_Up);
  EXPECT_EQ(ShownPoints(), 23u);
  const QModelIndexList selected = List()->selectionModel()->selectedRows();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected.front().row(), 0) << "the keys moved the selection";
}

TEST_F(MainWindowTest, ClearAndAnotherFolderClearThePreview) {
  Start();
  Browse(folder);
  ClickEntry(1);
  ASSERT_EQ(ShownPoints(), 23u);
  QTest::mouseClick(Control<QPushButton>("IDC_CLEAR"), Qt::LeftButton);
  EXPECT_FALSE(Preview().isShowingPlots());
  EXPECT_EQ(Preview().preview(), nullptr);
  EXPECT_EQ(Preview().messageText(), "Select one archive in the list to see its sweep.");

  Browse(folder);
  ClickEntry(2);
  ASSERT_EQ(ShownPoints(), 37u);
  Browse(other);
  EXPECT_EQ(Preview().preview(), nullptr);
  EXPECT_FALSE(Preview().isShowingPlots());
}

TEST_F(MainWindowTest, OpeningAnArchiveShowsItsPreviewAndADroppedFolderIsListed) {
  Start(folder / "b.lobeset");
  EXPECT_EQ(ShownPoints(), 23u) << "the archive on the command line";

  CMainFrame& frame = *App().mainFrame();
  prompts.archives.push_back(Q(folder / "c.lobeset"));
  QTest::keyClick(&frame, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(ShownPoints(), 37u) << "Ctrl+O";

  const auto drop = [&](const std::string& path) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(Q(path))});
    const QPointF at(frame.width() / 2.0, frame.height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &dropped);
  };
  drop(folder / "a.lobeset");
  EXPECT_EQ(ShownPoints(), 11u) << "a dropped archive";
  drop(other / "");
  EXPECT_EQ(List()->model()->rowCount(), 1);
  EXPECT_EQ(Control<QLineEdit>("IDC_INPUT_FOLDER")->text(), Q(other / ""));
  EXPECT_EQ(Control<QLineEdit>("IDC_OUTPUT_FOLDER")->text(), Q(other / ""));
  EXPECT_TRUE(prompts.warnings.isEmpty()) << prompts.warnings.join('\n').toStdString();
}

TEST_F(MainWindowTest, EnterOnConvertConvertsAndTheStatusBarShowsTheRunningBatch) {
  CMainFrame& frame = Start();
  Browse(folder);
  Control<QLineEdit>("IDC_OUTPUT_FOLDER")->setText(Q(output / "").chopped(1));
  List()->selectAll();
  QStringList messagesDuring;
  QString progressText;
  QObject::connect(frame.view(), &CconvertLobesetView::batchProgress, &frame, [&] {
    messagesDuring << frame.messageText();
    progressText = Control<QProgressBar>("BatchProgress")->text();
  });
  auto* convert = Control<QPushButton>("IDC_CONVERT");
  convert->setFocus();
  QTest::keyClick(convert, Qt::Key_Return);
  EXPECT_EQ(frame.messageText(), "Well Done!");
  EXPECT_TRUE(std::filesystem::exists(output / "c.s1p"));
  EXPECT_EQ(messagesDuring, QStringList(3, "Converting…"));
  EXPECT_EQ(progressText, "3 of 3");

  // The next batch does not show the result of this one while it runs.
  messagesDuring.clear();
  Browse(folder);
  List()->selectAll();
  convert->setFocus();
  QTest::keyClick(convert, Qt::Key_Enter);
  EXPECT_EQ(messagesDuring, QStringList(3, "Converting…"));
}

TEST_F(MainWindowTest, SizeAndSplitterAreKeptInTheirOwnGroupOfTheProfile) {
  CMainFrame& frame = Start();
  frame.resize(1200, 820);
  auto* splitter = Control<QSplitter>("FormPreviewSplitter");
  const QList<int> sizes{splitter->sizes()[0] + 40, splitter->sizes()[1] - 40};
  splitter->setSizes(sizes);
  QApplication::processEvents();
  const QList<int> kept = splitter->sizes();
  frame.close();

  const auto profile = OpenUserProfile();
  EXPECT_TRUE(profile->childGroups().contains("Window"));
  profile->beginGroup("Params");
  for (const QString& key : profile->childKeys())
    EXPECT_FALSE(key == "geometry" || key == "splitter") << "Params has " << key.toStdString();
  profile->endGroup();

  CMainFrame& again = Start();
  QApplication::processEvents();
  EXPECT_EQ(again.size(), QSize(1200, 820));
  EXPECT_EQ(Control<QSplitter>("FormPreviewSplitter")->sizes(), kept);
  again.close();
  profile->remove("Window");  // the other tests start as a first start
}

TEST_F(MainWindowTest, FolderDialogsAndPinColoursAreRememberedWhileTheFieldsStartEmpty) {
  const QString folderPath = Q(folder / "").chopped(1), otherPath = Q(other / "").chopped(1),
                outputPath = Q(output / "").chopped(1);
  Start();
  auto* browseInput = Control<QPushButton>("IDC_BROWSE_INPUT");
  auto* browseOutput = Control<QPushButton>("IDC_BROWSE_OUTPUT");
  Browse(folder);
  EXPECT_EQ(prompts.folderStarts.takeLast(), "") << "nothing chosen yet: the working folder";
  auto* input = Control<QLineEdit>("IDC_INPUT_FOLDER");
  input->setText(otherPath);
  QTest::mouseClick(browseInput, Qt::LeftButton);  // cancelled
  EXPECT_EQ(prompts.folderStarts.takeLast(), otherPath) << "the folder in the field";
  input->clear();
  QTest::mouseClick(browseInput, Qt::LeftButton);
  EXPECT_EQ(prompts.folderStarts.takeLast(), folderPath) << "the field empty: the last folder chosen";
  prompts.folders.push_back(outputPath);
  QTest::mouseClick(browseOutput, Qt::LeftButton);
  EXPECT_EQ(prompts.folderStarts.takeLast(), folderPath) << "the output field, filled by Browse";

  // Pinned a, then b: the first two colours.
  auto* pin = Control<QPushButton>("PreviewPin");
  input->setText(folderPath);  // where the listed names are
  ClickEntry(0);
  ASSERT_EQ(ShownPoints(), 11u);
  QTest::mouseClick(pin, Qt::LeftButton);
  QTest::keyClick(List(), Qt::Key_Down);
  ASSERT_EQ(ShownPoints(), 23u);
  QTest::mouseClick(pin, Qt::LeftButton);
  App().mainFrame()->close();

  const auto profile = OpenUserProfile();
  profile->beginGroup("Window");
  EXPECT_EQ(profile->value("lastInputFolder").toString(), folderPath);
  EXPECT_EQ(profile->value("lastOutputFolder").toString(), outputPath);
  EXPECT_EQ(profile->value("pinColours").toStringList().size(), 2);
  profile->endGroup();
  profile->beginGroup("Params");
  for (const QString& key : profile->childKeys())
    EXPECT_FALSE(key.startsWith("last") || key == "pinColours") << "Params has " << key.toStdString();
  profile->endGroup();

  // The next run: empty fields, dialogs where the last run chose. Without
  // the session, which would pin a and b again (session_test): only their
  // colours are kept here.
  profile->remove("Session");
  profile->sync();
  Start();
  EXPECT_EQ(Control<QLineEdit>("IDC_INPUT_FOLDER")->text(), "");
  EXPECT_EQ(Control<QLineEdit>("IDC_OUTPUT_FOLDER")->text(), "");
  QTest::mouseClick(Control<QPushButton>("IDC_BROWSE_OUTPUT"), Qt::LeftButton);
  EXPECT_EQ(prompts.folderStarts.takeLast(), outputPath);
  Browse(folder);
  EXPECT_EQ(prompts.folderStarts.takeLast(), folderPath);
  // b pinned alone keeps its colour from the last run, and c gets the first free.
  ClickEntry(1);
  ASSERT_EQ(ShownPoints(), 23u);
  QTest::mouseClick(Control<QPushButton>("PreviewPin"), Qt::LeftButton);
  QTest::keyClick(List(), Qt::Key_Down);
  ASSERT_EQ(ShownPoints(), 37u);
  QTest::mouseClick(Control<QPushButton>("PreviewPin"), Qt::LeftButton);
  const QStringList colours = Preview().pinColours().toText();
  ASSERT_GE(colours.size(), 2);
  EXPECT_EQ(colours[0], PinColours::kColours[0].name() + " c.lobeset");
  EXPECT_EQ(colours[1], PinColours::kColours[1].name() + " b.lobeset");
  App().mainFrame()->close();
  profile->remove("Window");
}

TEST_F(MainWindowTest, TheAboutBoxShowsItsWholeTextInALargeFont) {
  QFont large = QApplication::font();
  const QFont before = large;
  large.setPointSizeF(large.pointSizeF() * 1.6);
  QApplication::setFont(large);
  CAboutDlg about;
  QApplication::setFont(before);
  const auto* ok = about.findChild<QPushButton*>("IDOK");
  for (QLabel* text : about.findChildren<QLabel*>()) {
    if (text->text().isEmpty()) continue;  // the icon
    EXPECT_GE(text->width(), text->sizeHint().width()) << text->text().toStdString();
    EXPECT_TRUE(about.rect().contains(text->geometry())) << text->text().toStdString();
    EXPECT_FALSE(text->geometry().intersects(ok->geometry())) << text->text().toStdString();
  }
}

TEST(DesktopCommandLine, HelpAndVersionPrintAndEndWithoutADisplay) {
  const char* buildDir = std::getenv("LOBESET_BUILD_DIR");
  ASSERT_NE(buildDir, nullptr) << "LOBESET_BUILD_DIR is not set";
  const QString program = QString::fromLocal8Bit(buildDir) + "/desktop/app/convertLobeset";
  const struct {
    QStringList arguments;
    int exitCode;
    QString out, err;  // what each starts with
  } cases[] = {
      {{"--help"}, 0, "Usage: convertLobeset [options] [file]", ""},
      {{"-h"}, 0, "Usage: convertLobeset [options] [file]", ""},
      {{"--version"}, 0, "convertLobeset 1.0.0.1\n", ""},
      {{"--bogus"}, 2, "", "Unknown option 'bogus'."},
  };
  for (const auto& c : cases) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");  // --bogus gets as far as the application
    environment.remove("DISPLAY");
    process.setProcessEnvironment(environment);
    process.start(program, c.arguments);
    ASSERT_TRUE(process.waitForFinished(20'000)) << c.arguments.join(' ').toStdString();
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), c.exitCode) << c.arguments.join(' ').toStdString();
    const std::string shown = c.arguments.join(' ').toStdString() + ": " + out.toStdString() + err.toStdString();
    if (c.out.isEmpty())
      EXPECT_TRUE(out.isEmpty()) << shown;
    else
      EXPECT_TRUE(out.startsWith(c.out)) << shown;
    EXPECT_TRUE(err.contains(c.err)) << shown;
  }
}

}  // namespace
}  // namespace lobeset::ui
