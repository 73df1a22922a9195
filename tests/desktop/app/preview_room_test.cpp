// The preview's plots keep their room in a window of 1180×780 with three
// sweeps drawn (two pinned), markers placed and every sweep listed at the
// cursor: what is read off the plots scrolls under them, behind a handle,
// and a saved picture still holds all of it. The impedance plot's view is
// kept in the profile between runs.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>

#include "desktop/app/convert_lobeset_app.h"
#include "desktop/app/main_frame.h"
#include "desktop/preview/button_rows.h"
#include "desktop/preview/feed_line_panel.h"
#include "desktop/preview/preview_plots.h"
#include "desktop/preview/preview_state.h"
#include "desktop/preview/sweep_charts.h"
#include "desktop/preview/sweep_preview_widget.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/user_profile.h"

namespace lobeset::ui {
namespace {

// What each frequency plot keeps at least, and the plots together.
constexpr int kLeastChartHeight = 150;
constexpr int kLeastPlotsHeight = 360;

CconvertLobesetApp& App() { return *static_cast<CconvertLobesetApp*>(qApp); }

class PreviewRoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App().setPrompts(prompts.Make());
    for (const char* name : {"first.lobeset", "second.lobeset", "third.lobeset"})
      testing::WriteGoodArchive(folder / name, 201);
  }

  CMainFrame& Start() {
    EXPECT_TRUE(App().startWith({}));
    CMainFrame& frame = *App().mainFrame();
    EXPECT_TRUE(testing::ActivateWindow(frame));
    return frame;
  }

  void open(CMainFrame& frame, const char* name) {
    QSignalSpy shown(frame.preview(), &SweepPreviewWidget::previewShown);
    ASSERT_TRUE(frame.openDocumentFile(folder / name));
    ASSERT_TRUE(shown.wait(10'000));
    QApplication::processEvents();
  }

  testing::ScratchFolder folder;
  testing::ScriptedPrompts prompts;
};

TEST_F(PreviewRoomTest, ThreeSweepsAndMarkersLeaveThePlotsTheirRoomAndAreSavedWhole) {
  CMainFrame& frame = Start();
  frame.resize(1180, 780);
  SweepPreviewWidget& preview = *frame.preview();
  auto* pin = frame.findChild<QPushButton*>(QStringLiteral("PreviewPin"));
  ASSERT_TRUE(pin);
  open(frame, "first.lobeset");
  QTest::mouseClick(pin, Qt::LeftButton);
  open(frame, "second.lobeset");
  QTest::mouseClick(pin, Qt::LeftButton);
  open(frame, "third.lobeset");
  auto* swr = frame.findChild<SwrChartView*>();
  ASSERT_TRUE(swr);
  for (const double mhz : {5.0, 12.0, 20.0, 27.0}) {
    testing::MovePointer(*swr->viewport(), swr->positionOf(mhz));
    QTest::keyClick(swr, Qt::Key_M);
  }
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  ASSERT_EQ(preview.pinnedNames().size(), 2);

  const auto* plots = frame.findChild<PreviewPlots*>();
  const auto* impedance = frame.findChild<ImpedanceChartView*>();
  ASSERT_TRUE(plots && impedance);
  SCOPED_TRACE("window " + std::to_string(frame.width()) + "x" + std::to_string(frame.height()));
  EXPECT_GE(plots->height(), kLeastPlotsHeight);
  EXPECT_GE(swr->height(), kLeastChartHeight);
  EXPECT_GE(impedance->height(), kLeastChartHeight);

  // The information scrolls under the plots: the summary, last of all, is
  // out of its view, yet a saved picture holds it.
  auto* info = frame.findChild<QScrollArea*>(QStringLiteral("PreviewInfoArea"));
  auto* summary = frame.findChild<QLabel*>(QStringLiteral("PreviewSummary"));
  ASSERT_TRUE(info && summary);
  ASSERT_GT(info->verticalScrollBar()->maximum(), 0);
  ASSERT_GT(summary->mapTo(info->widget(), QPoint(0, 0)).y(), info->viewport()->height());
  const QWidget* picture = plots->parentWidget()->parentWidget()->parentWidget();  // pages, splitter, picture
  const int sheetHeight = picture->height() + info->verticalScrollBar()->maximum();

  const std::string svgPath = folder / "picture.svg";
  ASSERT_TRUE(preview.saveSvg(QString::fromStdString(svgPath)));
  QFile svg(QString::fromStdString(svgPath));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(svg.readAll());
  for (const char* name : {"first.lobeset: ", "second.lobeset: ", "third.lobeset: "})
    EXPECT_TRUE(text.contains(QString::fromLatin1(name) + "QZ-18")) << name << " has no summary line in the SVG";
  EXPECT_TRUE(text.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(picture->width()).arg(sheetHeight)));

  const std::string pngPath = folder / "picture.png";
  ASSERT_TRUE(preview.saveImage(QString::fromStdString(pngPath)));
  EXPECT_EQ(QImage(QString::fromStdString(pngPath)).size(), QSize(picture->width(), sheetHeight));
  frame.close();
}

// The feed line panel, opened in the same window, lays its controls out
// two groups a row: stacked a group a row, it took the plots' room.
TEST_F(PreviewRoomTest, TheFeedLinePanelTakesThreeRowsInThisWindow) {
  CMainFrame& frame = Start();
  frame.resize(1180, 780);
  open(frame, "first.lobeset");
  auto* toggle = frame.findChild<QPushButton*>(QStringLiteral("FeedLineToggle"));
  auto* panel = frame.findChild<FeedLinePanel*>();
  ASSERT_TRUE(toggle && panel);
  QTest::mouseClick(toggle, Qt::LeftButton);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  ASSERT_TRUE(panel->isVisible());
  const QList<ButtonRows*> rows = panel->findChildren<ButtonRows*>();
  ASSERT_EQ(rows.size(), 3);
  for (const ButtonRows* row : rows) EXPECT_FALSE(row->isStacked());
  frame.close();
}

TEST_F(PreviewRoomTest, TheImpedanceViewIsKeptBetweenRuns) {
  CMainFrame& frame = Start();
  auto* chooser = frame.findChild<QComboBox*>(QStringLiteral("ImpedanceViewChooser"));
  ASSERT_TRUE(chooser);
  chooser->setFocus();
  QTest::keyClick(chooser, Qt::Key_Down);
  QTest::keyClick(chooser, Qt::Key_Down);
  ASSERT_EQ(frame.preview()->state()->plotChoices().impedanceView, ImpedanceView::kQuality);
  frame.close();
  EXPECT_EQ(testing::OpenUserProfile()->value("PreviewView/impedance-plot").toString(), QStringLiteral("q"));

  CMainFrame& again = Start();
  EXPECT_EQ(again.preview()->state()->plotChoices().impedanceView, ImpedanceView::kQuality);
  EXPECT_EQ(again.findChild<QComboBox*>(QStringLiteral("ImpedanceViewChooser"))->currentText(), QStringLiteral("Q"));
  again.close();
  testing::OpenUserProfile()->remove("PreviewView");
}

}  // namespace
}  // namespace lobeset::ui
