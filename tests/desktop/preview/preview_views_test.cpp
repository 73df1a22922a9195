// The impedance plot's views through the mouse and keys: |Z| & phase chosen
// from the list with the keys and Q from the plot's menu with the mouse,
// each drawing the previewed and the pinned sweep with the core's numbers,
// the axes fitted to what is visible after a wheel zoom, limits locked and
// fitted again, and the markers and cursor on the chosen curves.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "desktop/preview/preview_state.h"
#include "desktop/preview/sweep_charts.h"
#include "desktop/preview/sweep_preview_widget.h"
#include "impedance/calibration.h"
#include "preview/impedance_views.h"
#include "tests/support/archive_writer.h"
#include "tests/support/gui_fixture.h"

namespace lobeset::ui {
namespace {

constexpr InstrumentKind kQz16 = 5;

class PreviewViews : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    m_widget.resize(1000, 800);
    m_widget.show();
    ASSERT_TRUE(testing::ActivateWindow(m_widget));
    m_impedance = m_widget.findChild<ImpedanceChartView*>();
    m_chooser = m_widget.findChild<QComboBox*>(QStringLiteral("ImpedanceViewChooser"));
    ASSERT_TRUE(m_impedance && m_chooser);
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

  void settle() {
    for (int i = 0; i < 3; ++i) {
      m_widget.repaint();
      QCoreApplication::processEvents();
    }
  }

  // Right click on the plot, then the menu's entry, with the mouse.
  void choose(const QString& entry) {
    QWidget* window = m_impedance->window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                      m_impedance->viewport()->mapTo(window, m_impedance->positionOf(14.0)));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu) << "no menu for " << entry.toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* action = nullptr;
    for (QAction* candidate : menu->actions())
      if (candidate->text() == entry) action = candidate;
    ASSERT_TRUE(action) << "no entry " << entry.toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    settle();
  }

  // Types the two limits into the open dialog and presses Enter.
  static void answer(const QString& lowest, const QString& highest) {
    QWidget* dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = QApplication::activeModalWidget()) != nullptr; }));
    const QList<QLineEdit*> fields = dialog->findChildren<QLineEdit*>();
    ASSERT_EQ(fields.size(), 2);
    for (const auto& [field, text] : {std::pair(fields[0], lowest), std::pair(fields[1], highest)}) {
      field->setFocus();
      QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(field, text);
    }
    QTest::keyClick(fields.front(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
  }

  void wheel(double mhz, int notches) {
    const QPoint at = m_impedance->positionOf(mhz);
    QWheelEvent turn(at, m_impedance->viewport()->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_impedance->viewport(), &turn);
    settle();
  }

  // The previewed sweep's line named `name` on the impedance plot.
  QLineSeries* line(const QString& name) const {
    for (QAbstractSeries* series : m_impedance->chart()->series())
      if (series->name() == name) return qobject_cast<QLineSeries*>(series);
    return nullptr;
  }

  // The range of `value` over the drawn sweeps' points inside the window.
  AxisRange visible(double (*value)(const PreviewPoint&), const std::vector<const SweepPreview*>& sweeps) const {
    const AxisRange window = m_widget.frequencyWindow();
    AxisRange range{INFINITY, -INFINITY};
    for (const SweepPreview* sweep : sweeps)
      for (const PreviewPoint& p : sweep->points)
        if (p.frequencyMHz >= window.low && p.frequencyMHz <= window.high && std::isfinite(value(p)))
          range = {std::min(range.low, value(p)), std::max(range.high, value(p))};
    return range;
  }

  QTemporaryDir m_folder;
  SweepPreviewWidget m_widget;
  ImpedanceChartView* m_impedance = nullptr;
  QComboBox* m_chooser = nullptr;
};

// 13 MHz to 15 MHz, 201 points of one impedance.
std::vector<tools::ArchivePoint> Flat(double r, double x) {
  std::vector<tools::ArchivePoint> points;
  for (std::uint32_t i = 0; i <= 200; ++i)
    points.push_back({13'000'000 + 10'000 * i, tools::DirectImpedancePayload(r, x)});
  return points;
}

TEST_F(PreviewViews, MagnitudeAndPhaseThenQDrawEverySweepFittedToTheWindowOrLocked) {
  preview(QStringLiteral("resonant.lobeset"), tools::SyntheticSweep(kQz16, 201, 13'000'000, 15'000'000));
  QTest::mouseClick(m_widget.findChild<QPushButton*>(QStringLiteral("PreviewPin")), Qt::LeftButton);
  const SweepPreview pinned = *m_widget.preview();
  preview(QStringLiteral("mismatched.lobeset"), Flat(150, 30));
  const SweepPreview* shown = m_widget.preview();
  ASSERT_EQ(m_impedance->overlays().size(), 1);

  // |Z| & phase, one step down the list with the keyboard.
  m_chooser->setFocus();
  QTest::keyClick(m_chooser, Qt::Key_Down);
  settle();
  ASSERT_EQ(m_impedance->view(), ImpedanceView::kMagnitudePhase);
  EXPECT_EQ(m_widget.state()->plotChoices().impedanceView, ImpedanceView::kMagnitudePhase);
  const OverlayLines overlay = m_impedance->overlays().front();
  ASSERT_EQ(overlay.first->count(), 201);
  EXPECT_EQ(overlay.first->at(100).y(), ImpedanceMagnitude(pinned.points[100]));
  EXPECT_EQ(overlay.second->at(100).y(), ImpedancePhaseDegrees(pinned.points[100]));
  QLineSeries* magnitude = line(QStringLiteral("|Z| mismatched.lobeset"));
  ASSERT_TRUE(magnitude);
  EXPECT_DOUBLE_EQ(magnitude->at(7).y(), std::hypot(150.0, 30.0));

  // A wheel zoom into the resonance fits both axes to what is visible of both sweeps.
  wheel(14.0, 4);
  ASSERT_TRUE(m_widget.state()->isZoomed());
  const std::vector<const SweepPreview*> both{&pinned, shown};
  const AxisRange z = visible(&ImpedanceMagnitude, both), phase = visible(&ImpedancePhaseDegrees, both);
  EXPECT_LE(m_impedance->leftRange().low, z.low);
  EXPECT_GE(m_impedance->leftRange().high, z.high);
  EXPECT_LE(m_impedance->leftRange().high - z.high, std::max({0.05 * (z.high - z.low), 1e-3 * z.high, 2.5}) + 1e-9);
  EXPECT_LE(m_impedance->rightRange().low, phase.low);
  EXPECT_GE(m_impedance->rightRange().high, phase.high);
  EXPECT_LE(m_impedance->rightRange().high - phase.high, std::max(0.05 * (phase.high - phase.low), 1.0) + 1e-9);

  // Q from the plot's menu with the mouse: one value, no right axis.
  choose(QStringLiteral("Q"));
  ASSERT_EQ(m_impedance->view(), ImpedanceView::kQuality);
  EXPECT_EQ(m_chooser->currentText(), QStringLiteral("Q"));
  EXPECT_EQ(overlay.first->at(100).y(), QualityFactor(pinned.points[100]));
  EXPECT_FALSE(overlay.second->isVisible());
  ASSERT_TRUE(line(QStringLiteral("Q mismatched.lobeset")));
  EXPECT_DOUBLE_EQ(line(QStringLiteral("Q mismatched.lobeset"))->at(7).y(), 0.2);
  const AxisRange q = visible(&QualityFactor, both);
  EXPECT_EQ(m_impedance->leftRange().low, 0);
  EXPECT_DOUBLE_EQ(m_impedance->leftRange().high, std::max(1.0, 1.05 * q.high));

  // The cursor and a marker are on the Q plot as on the others.
  QTest::mouseMove(m_impedance->viewport(), m_impedance->positionOf(14.0));
  settle();
  ASSERT_TRUE(m_widget.cursorIndex().has_value());
  EXPECT_EQ(m_impedance->cursorFrequency(), shown->points[*m_widget.cursorIndex()].frequencyMHz);
  QTest::keyClick(m_impedance, Qt::Key_M);
  settle();
  ASSERT_EQ(m_impedance->markers().size(), 1);
  EXPECT_DOUBLE_EQ(m_impedance->markers().front().quality, 0.2);

  // Limits typed hold through another zoom until fitted again.
  choose(QStringLiteral("Q limits..."));
  answer(QStringLiteral("0"), QStringLiteral("50"));
  EXPECT_EQ(m_impedance->leftRange().low, 0);
  EXPECT_EQ(m_impedance->leftRange().high, 50);
  wheel(14.0, -2);
  EXPECT_EQ(m_impedance->leftRange().high, 50);
  choose(QStringLiteral("Fit to visible"));
  EXPECT_DOUBLE_EQ(m_impedance->leftRange().high, std::max(1.0, 1.05 * visible(&QualityFactor, both).high));
  EXPECT_NE(m_impedance->leftRange().high, 50);

  // Back to R & X: the lines are R and X again.
  choose(QStringLiteral("R & X"));
  EXPECT_EQ(overlay.first->at(100).y(), pinned.points[100].R);
  EXPECT_EQ(overlay.second->at(100).y(), pinned.points[100].X);
  EXPECT_TRUE(overlay.second->isVisible());
}

}  // namespace
}  // namespace lobeset::ui
