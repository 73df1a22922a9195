// Touchstone files beside archives, through real input: chosen with Open,
// given on the command line or dropped on the window, each is previewed like
// an archive and never loaded into the document; it is pinned beside an
// archive under its own name and remembered among the recent files, and one
// the reader refuses shows the reader's message in place of the plots.

#include <gtest/gtest.h>

#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <fstream>

#include "conversion/document.h"
#include "desktop/app/convert_lobeset_app.h"
#include "desktop/app/main_frame.h"
#include "desktop/preview/preview_loader.h"
#include "desktop/preview/sweep_preview_widget.h"
#include "desktop/preview/touchstone_loading.h"
#include "preview/sweep_preview.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/user_profile.h"

namespace lobeset::ui {
namespace {

using testing::ScratchFolder;
using testing::ScriptedPrompts;

CconvertLobesetApp& App() { return *static_cast<CconvertLobesetApp*>(qApp); }
QString Q(const std::string& bytes) { return QString::fromStdString(bytes); }

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct Impedance {
  double R, X;
};

class TouchstoneOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App().setPrompts(prompts.Make());
    testing::OpenUserProfile()->remove("RecentFiles");
    testing::WriteGoodArchive(folder / "good.lobeset", 11);
    testing::WriteGoodArchive(folder / "other.lobeset", 23);
    // An antenna model's export: impedances in kHz, against 75 Ohm.
    WriteText(folder / "model.s1p", "! dipole model\n# kHz Z RI R 75\n7000 1.2 0\n7100 0.8 0.4\n7200 2 -1\n");
    // Another analyzer's two-port sweep: only S11, the first pair, is read.
    WriteText(folder / "vna.S2P", "# GHz S MA R 50\n0.014 0.5 90 0.9 0 0.9 0 0.1 0\n0.0141 0.2 0 0.9 0 0.9 0 0 0\n");
    WriteText(folder / "broken.s1p", "# MHz S RI R 50\n7 0.1 0\n7.1 0.2\n");
  }
  void TearDown() override {
    if (App().mainFrame()) App().mainFrame()->close();
  }

  CMainFrame& Start(const std::string& fileToOpen = {}) {
    EXPECT_TRUE(App().startWith(fileToOpen));
    CMainFrame& frame = *App().mainFrame();
    EXPECT_TRUE(testing::ActivateWindow(frame));
    return frame;
  }
  void Open(CMainFrame& frame, const std::string& path) {
    prompts.archives.push_back(Q(path));
    QTest::keyClick(&frame, Qt::Key_O, Qt::ControlModifier);
  }
  void Drop(CMainFrame& frame, const std::vector<std::string>& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const std::string& path : paths) urls << QUrl::fromLocalFile(Q(path));
    mime.setUrls(urls);
    const QPointF at(frame.width() / 2.0, frame.height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &drop);
  }
  // Until the file asked for last is shown, as plots or as its failure.
  static bool WaitForPreview(const CMainFrame& frame) {
    return QTest::qWaitFor(
        [&frame] {
          const SweepPreviewWidget& preview = *frame.preview();
          return preview.isShowingPlots() || !preview.messageText().startsWith("Reading ");
        },
        10'000);
  }
  static QString Title(const CMainFrame& frame) { return frame.findChild<QLabel*>("PreviewTitle")->text(); }
  static void Pin(const CMainFrame& frame) {
    QTest::mouseClick(frame.findChild<QPushButton*>("PreviewPin"), Qt::LeftButton);
  }
  static void ExpectImpedances(const CMainFrame& frame, const std::vector<Impedance>& expected) {
    const SweepPreview* shown = frame.preview()->preview();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(shown->points[i].R, expected[i].R, 1e-9) << i;
      EXPECT_NEAR(shown->points[i].X, expected[i].X, 1e-9) << i;
    }
  }
  std::size_t LoadedPoints() const { return App().document()->m_points.size(); }
  static QStringList RecentFiles() { return testing::OpenUserProfile()->value("RecentFiles/files").toStringList(); }

  ScratchFolder folder;
  ScriptedPrompts prompts;
};

TEST_F(TouchstoneOpenTest, OpenPreviewsAFileThatIsPinnedBesideAnArchiveUnderItsName) {
  CMainFrame& frame = Start();
  Open(frame, folder / "good.lobeset");
  ASSERT_TRUE(WaitForPreview(frame));
  Pin(frame);

  Open(frame, folder / "model.s1p");
  ASSERT_TRUE(WaitForPreview(frame));
  EXPECT_TRUE(frame.preview()->isShowingPlots());
  EXPECT_EQ(Title(frame), "model.s1p");
  EXPECT_TRUE(frame.preview()->analyzerText().startsWith("Touchstone file · 3 points · Z0 75 Ohm"))
      << frame.preview()->analyzerText().toStdString();
  ExpectImpedances(frame, {{90, 0}, {60, 30}, {150, -75}});
  EXPECT_EQ(frame.preview()->readoutText().section('\n', 0, 0), "Minimum SWR 1.20 at 7.0000 MHz (return loss 20.8 dB)");
  EXPECT_EQ(LoadedPoints(), 11u) << "the document keeps its archive";
  EXPECT_EQ(frame.findChild<QListView*>("IDC_FILE_LIST")->model()->rowCount(), 0);
  EXPECT_TRUE(prompts.warnings.isEmpty());

  Pin(frame);
  Open(frame, folder / "other.lobeset");
  ASSERT_TRUE(WaitForPreview(frame));
  EXPECT_EQ(frame.preview()->pinnedNames(), (QStringList{"good.lobeset", "model.s1p"}));
  const QStringList rows = frame.preview()->summaryText().split('\n');
  ASSERT_GE(rows.size(), 4);
  EXPECT_TRUE(rows[1].startsWith("good.lobeset\tQZ-18\t11\t")) << rows[1].toStdString();
  EXPECT_EQ(rows[2], "model.s1p\tTouchstone file\t3\t7.0000\t7.2000\t1.20\t7.0000\t7.0000–7.1000");
  EXPECT_TRUE(rows[3].startsWith("other.lobeset\tQZ-18\t23\t")) << rows[3].toStdString();
  EXPECT_EQ(RecentFiles(),
            (QStringList{Q(folder / "other.lobeset"), Q(folder / "model.s1p"), Q(folder / "good.lobeset")}));
}

TEST_F(TouchstoneOpenTest, DroppedFilesArePreviewedAndARefusedOneShowsTheReadersMessage) {
  CMainFrame& frame = Start();
  // One after the other: the archive is loaded, the last file previewed.
  Drop(frame, {folder / "good.lobeset", folder / "vna.S2P"});
  ASSERT_TRUE(WaitForPreview(frame));
  EXPECT_EQ(LoadedPoints(), 11u);
  EXPECT_EQ(Title(frame), "vna.S2P");
  EXPECT_TRUE(frame.preview()->analyzerText().startsWith("Touchstone file · 2 points · Z0 50 Ohm"))
      << frame.preview()->analyzerText().toStdString();
  // S11 = 0.5 at 90 degrees is z = 0.6 + j0.8; 0.2 is z = 1.5.
  ExpectImpedances(frame, {{30, 40}, {75, 0}});

  Drop(frame, {folder / "broken.s1p"});
  ASSERT_TRUE(WaitForPreview(frame));
  EXPECT_FALSE(frame.preview()->isShowingPlots());
  EXPECT_EQ(frame.preview()->messageText(), "Line 3: expected 3 numbers, found 2.");
  EXPECT_EQ(Title(frame), "broken.s1p");
  EXPECT_TRUE(prompts.warnings.isEmpty()) << "the preview says it, no box";
  EXPECT_EQ(LoadedPoints(), 11u);
}

TEST_F(TouchstoneOpenTest, AFileOnTheCommandLineOpensTheWindowWithItsPreview) {
  const struct {
    std::string file;
    QString message;  // empty: plots
    bool remembered;
  } cases[] = {
      {folder / "model.s1p", "", true},
      {folder / "broken.s1p", "Line 3: expected 3 numbers, found 2.", true},
      {folder / "missing.s1p", Q(folder / "missing.s1p") + " was not found.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    testing::OpenUserProfile()->remove("RecentFiles");
    CMainFrame& frame = Start(c.file);
    EXPECT_TRUE(frame.isVisible());
    ASSERT_TRUE(WaitForPreview(frame));
    EXPECT_EQ(frame.preview()->isShowingPlots(), c.message.isEmpty());
    EXPECT_EQ(frame.preview()->messageText(), c.message);
    EXPECT_EQ(RecentFiles(), c.remembered ? QStringList{Q(c.file)} : QStringList());
    EXPECT_TRUE(prompts.warnings.isEmpty());
    EXPECT_EQ(LoadedPoints(), 0u);
    frame.close();
  }
}

// The whole file is held, so a sweep that would not fit the memory left is
// refused before its preview is built.
TEST(TouchstoneLoading, ALongSweepIsRefusedWhenItsPreviewWouldNotFit) {
  const std::uint64_t points = 3'000'000;
  const std::uint64_t needed = points * kPreviewBytesPerPoint;
  EXPECT_EQ(TouchstoneTooLongText(points, needed), std::nullopt);
  const std::optional<QString> refused = TouchstoneTooLongText(points, needed - 1);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(*refused, QStringLiteral("This file's 3000000 points need about %1 MB of memory to preview, more than "
                                     "the %2 MB this program can still take.")
                          .arg((needed + (1 << 20) - 1) >> 20)
                          .arg((needed - 1) >> 20));
}

}  // namespace
}  // namespace lobeset::ui
