// Comparing sweeps at the cursor through the mouse and keys: two pinned
// sweeps and a previewed one, a row each in the table under the plots as
// the pointer moves (one of them read between its points, one outside its
// span), Ctrl+C and the table's menu copying it, and the difference plot
// switched on from its list.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QIcon>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "desktop/preview/chart_palette.h"
#include "desktop/preview/cursor_sweeps_model.h"
#include "desktop/preview/cursor_sweeps_view.h"
#include "desktop/preview/difference_chart_view.h"
#include "desktop/preview/pin_colours.h"
#include "desktop/preview/sweep_charts.h"
#include "desktop/preview/sweep_preview_widget.h"
#include "impedance/calibration.h"
#include "preview/preview_texts.h"
#include "tests/support/archive_writer.h"
#include "tests/support/gui_fixture.h"

namespace lobeset::ui {
namespace {

constexpr InstrumentKind kQz16 = 5;

class SweepComparisonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    m_widget.resize(1000, 900);
    m_widget.show();
    ASSERT_TRUE(testing::ActivateWindow(m_widget));
    m_swr = m_widget.findChild<SwrChartView*>();
    m_table = m_widget.findChild<CursorSweepsView*>();
    ASSERT_TRUE(m_swr && m_table);
    m_rows = qobject_cast<CursorSweepsModel*>(m_table->model());
    ASSERT_TRUE(m_rows);
  }

  void preview(const QString& name, const std::vector<tools::ArchivePoint>& points) {
    tools::ArchiveContents contents;
    contents.points = points;
    contents.description = tools::DescriptionNaming(kQz16);
    const QString path = m_folder.filePath(name);
    ASSERT_TRUE(tools::WriteFile(QFile::encodeName(path).toStdString(), tools::EncodeArchive(contents)));
    QSignalSpy shown(&m_widget, &SweepPreviewWidget::previewShown);
    m_widget.showArchive(QFile::encodeName(path).toStdString(), kQz16, EffectiveDefaults());
    ASSERT_TRUE(shown.wait(10'000));
    ASSERT_TRUE(m_widget.isShowingPlots()) << m_widget.messageText().toStdString();
    settle();
  }

  void pin() {
    QTest::mouseClick(m_widget.findChild<QPushButton*>(QStringLiteral("PreviewPin")), Qt::LeftButton);
    settle();
  }

  // `count` points of one impedance every `stepHz` from `startHz`: an SWR that stays put.
  static std::vector<tools::ArchivePoint> flat(double r, double x, std::uint32_t startHz, std::uint32_t stepHz,
                                               std::uint32_t count) {
    std::vector<tools::ArchivePoint> points;
    for (std::uint32_t i = 0; i < count; ++i)
      points.push_back({startHz + stepHz * i, tools::DirectImpedancePayload(r, x)});
    return points;
  }

  void pointAt(double mhz) {
    QTest::mouseMove(m_swr->viewport(), m_swr->positionOf(mhz));
    settle();
  }

  void settle() {
    for (int i = 0; i < 3; ++i) {
      m_widget.repaint();
      QCoreApplication::processEvents();
    }
  }

  [[nodiscard]] QString cell(int row, int column) const { return m_rows->index(row, column).data().toString(); }

  QTemporaryDir m_folder;
  SweepPreviewWidget m_widget;
  SwrChartView* m_swr = nullptr;
  CursorSweepsView* m_table = nullptr;
  CursorSweepsModel* m_rows = nullptr;
};

TEST_F(SweepComparisonTest, RowsFollowThePointerAndCopyAsATable) {
  // Resonant from 13 to 15 MHz; 150 + j30 Ohm from 14.005 to 16.005 MHz
  // (between each other's points, and beyond the first's span); 75 Ohm on
  // the first's own points.
  preview(QStringLiteral("resonant.lobeset"), tools::SyntheticSweep(kQz16, 201, 13'000'000, 15'000'000));
  const SweepPreview resonant = *m_widget.preview();
  pin();
  EXPECT_FALSE(m_table->isVisible()) << "one sweep alone has the cursor's line";
  preview(QStringLiteral("offset.lobeset"), flat(150, 30, 14'005'000, 10'000, 201));
  const SweepPreview offset = *m_widget.preview();
  pin();
  preview(QStringLiteral("matched.lobeset"), flat(75, 0, 13'000'000, 10'000, 201));
  const SweepPreview matched = *m_widget.preview();

  // At 13.5 MHz the offset sweep was not measured.
  pointAt(13.5);
  ASSERT_TRUE(m_table->isVisible());
  ASSERT_EQ(m_rows->rowCount(), 3);
  ASSERT_TRUE(m_widget.cursorIndex());
  const std::size_t at = *m_widget.cursorIndex();
  const double mhz = matched.points[at].frequencyMHz;
  EXPECT_NEAR(mhz, 13.5, 0.006);
  const QString frequency = QString::fromStdString(texts::FrequencyText(mhz, 3));
  EXPECT_EQ(m_rows->headerData(CursorSweepsModel::kSweep, Qt::Horizontal).toString(), "Sweep at " + frequency);
  EXPECT_EQ(cell(0, CursorSweepsModel::kSweep), "resonant.lobeset");
  EXPECT_EQ(cell(1, CursorSweepsModel::kSweep), "offset.lobeset");
  EXPECT_EQ(cell(2, CursorSweepsModel::kSweep), "matched.lobeset");
  // The resonant and matched sweeps share the cursor's point; each row as its own readout.
  for (const auto& [row, sweep] : {std::pair(0, &resonant), std::pair(2, &matched)}) {
    const texts::PointReadout expected = texts::ReadPoint(sweep->points[at], 3);
    EXPECT_EQ(cell(row, CursorSweepsModel::kSwr), QString::fromStdString(expected.swr)) << row;
    EXPECT_EQ(cell(row, CursorSweepsModel::kImpedance), QString::fromStdString(expected.impedance)) << row;
    EXPECT_EQ(cell(row, CursorSweepsModel::kQ), QString::fromStdString(expected.q)) << row;
  }
  EXPECT_EQ(cell(2, CursorSweepsModel::kSwr), "1.50");
  EXPECT_EQ(cell(1, CursorSweepsModel::kSwr), "outside its span (14.005–16.005 MHz)");
  EXPECT_EQ(m_table->columnSpan(1, CursorSweepsModel::kSwr), CursorSweepsModel::kColumns - CursorSweepsModel::kSwr);
  // Each swatch is the colour of its curves: the pinned ones', and the previewed sweep's SWR line.
  const auto swatch = [&](int row) {
    return m_rows->index(row, 0).data(Qt::DecorationRole).value<QIcon>().pixmap(12, 12).toImage().pixelColor(6, 6);
  };
  EXPECT_EQ(swatch(0), m_swr->overlays()[0].first->pen().color());
  EXPECT_EQ(swatch(1), m_swr->overlays()[1].first->pen().color());
  EXPECT_EQ(swatch(2), ChartPaletteFor(m_swr->palette()).swr);

  // At 14.5 MHz it is read between its points 14.495 and 14.505: the same 150 + j30 Ohm.
  pointAt(14.5);
  EXPECT_EQ(cell(1, CursorSweepsModel::kSwr), QString::fromStdString(texts::SwrText(offset.points[0].swr)));
  EXPECT_EQ(cell(1, CursorSweepsModel::kImpedance), "150.00 + j30.00 Ohm");
  EXPECT_EQ(cell(1, CursorSweepsModel::kElement),
            QString::fromStdString(texts::ReadPoint({.frequencyMHz = 14.5, .R = 150, .X = 30}, 3).element));

  // Ctrl+C on the table copies all of it; the table's menu does the same.
  const QString expected = m_rows->tableText();
  const QStringList lines = expected.split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 5);  // the header, three rows and the end of the last
  EXPECT_EQ(lines[0], "Sweep at " + m_rows->frequencyText() + "\tSWR\tRL\tZ\t|Z|\tL/C\tQ");
  EXPECT_TRUE(lines[2].startsWith("offset.lobeset\t" + cell(1, CursorSweepsModel::kSwr) + "\t"))
      << lines[2].toStdString();
  EXPECT_EQ(lines[2].count(QLatin1Char('\t')), 6);
  QApplication::clipboard()->clear();
  QTest::mouseClick(m_table->viewport(), Qt::LeftButton, {}, m_table->visualRect(m_rows->index(1, 1)).center());
  QTest::keyClick(m_table, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), expected);

  QApplication::clipboard()->clear();
  QTimer::singleShot(0, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().front()).center());
  });
  // A right click as the window system delivers it, which asks for the menu.
  QWidget* window = m_table->window();
  QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                    m_table->viewport()->mapTo(window, m_table->visualRect(m_rows->index(0, 1)).center()));
  EXPECT_EQ(QApplication::clipboard()->text(), expected);

  // Away from the table, Ctrl+C still copies the sweeps' summary.
  m_swr->setFocus();
  QTest::keyClick(m_swr, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), m_widget.summaryText());
}

TEST_F(SweepComparisonTest, DifferencePlotDrawsEachSweepAgainstTheReference) {
  preview(QStringLiteral("resonant.lobeset"), tools::SyntheticSweep(kQz16, 201, 13'000'000, 15'000'000));
  const SweepPreview resonant = *m_widget.preview();
  pin();
  preview(QStringLiteral("matched.lobeset"), flat(75, 0, 13'000'000, 10'000, 201));
  const SweepPreview matched = *m_widget.preview();
  auto* chart = m_widget.findChild<DifferenceChartView*>();
  auto* quantity = m_widget.findChild<QComboBox*>(QStringLiteral("DifferenceQuantity"));
  auto* reference = m_widget.findChild<QComboBox*>(QStringLiteral("DifferenceReference"));
  ASSERT_TRUE(chart && quantity && reference);
  EXPECT_FALSE(chart->isVisible());
  EXPECT_EQ(reference->currentText(), "resonant.lobeset");

  // ΔSWR, picked with the keyboard: the matched sweep less the resonant one, point by point.
  quantity->setFocus();
  QTest::keyClick(quantity, Qt::Key_Down);
  settle();
  ASSERT_EQ(quantity->currentText(), "ΔSWR");
  ASSERT_TRUE(chart->isVisible());
  ASSERT_EQ(chart->lines().size(), 1);
  const QLineSeries* line = chart->lines().front();
  EXPECT_EQ(line->name(), "matched.lobeset");
  ASSERT_EQ(line->count(), 201);
  for (int i : {0, 100, 200}) {
    EXPECT_EQ(line->at(i).x(), matched.points[static_cast<std::size_t>(i)].frequencyMHz);
    EXPECT_NEAR(line->at(i).y(), 1.5 - resonant.points[static_cast<std::size_t>(i)].swr, 1e-9) << i;
  }
  const AxisRange values = chart->valueRange();
  EXPECT_LE(values.low, line->at(100).y());
  EXPECT_GE(values.high, 0);

  // Against the matched sweep instead, the resonant one is drawn, the other way round.
  reference->setFocus();
  QTest::keyClick(reference, Qt::Key_Down);
  settle();
  ASSERT_EQ(chart->lines().size(), 1);
  EXPECT_EQ(chart->lines().front()->name(), "resonant.lobeset");
  EXPECT_NEAR(chart->lines().front()->at(100).y(), resonant.points[100].swr - 1.5, 1e-9);

  // The plot follows the window the other plots show.
  m_widget.zoomTo(13.5, 14.0);
  settle();
  EXPECT_EQ(chart->frequencyWindow().low, m_widget.frequencyWindow().low);
  EXPECT_EQ(chart->frequencyWindow().high, m_widget.frequencyWindow().high);

  // Off again: no plot.
  quantity->setFocus();
  QTest::keyClick(quantity, Qt::Key_Home);
  settle();
  EXPECT_FALSE(chart->isVisible());
}

}  // namespace
}  // namespace lobeset::ui
