// Comparing sweeps on the plots, through the mouse and keys: every pinned
// sweep on every plot in its colour, value axes that fit what is visible as
// the window and the pins change, limits and a logarithmic SWR axis chosen
// from a plot's menu, and the SWR limit of a band followed by the shading,
// the Smith chart and every text.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "desktop/preview/pin_colours.h"
#include "desktop/preview/preview_state.h"
#include "desktop/preview/smith_chart_widget.h"
#include "desktop/preview/sweep_charts.h"
#include "desktop/preview/sweep_preview_widget.h"
#include "impedance/calibration.h"
#include "tests/support/archive_writer.h"
#include "tests/support/gui_fixture.h"

namespace lobeset::ui {
namespace {

constexpr InstrumentKind kQz16 = 5;

class PreviewCompare : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    m_widget.resize(1000, 800);
    m_widget.show();
    ASSERT_TRUE(testing::ActivateWindow(m_widget));
    m_swr = m_widget.findChild<SwrChartView*>();
    m_impedance = m_widget.findChild<ImpedanceChartView*>();
    m_smith = m_widget.findChild<SmithChartWidget*>();
    ASSERT_TRUE(m_swr && m_impedance && m_smith);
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

  // 13 MHz to 15 MHz, 201 points of one impedance: an SWR that stays put.
  static std::vector<tools::ArchivePoint> flat(double r, double x) {
    std::vector<tools::ArchivePoint> points;
    for (std::uint32_t i = 0; i <= 200; ++i)
      points.push_back({13'000'000 + 10'000 * i, tools::DirectImpedancePayload(r, x)});
    return points;
  }

  // How many of the plot's visible legend entries name `name`.
  static int legendEntriesNaming(const CursorChartView& plot, const QString& name) {
    const QList<QLegendMarker*> markers = plot.chart()->legend()->markers();
    return static_cast<int>(std::ranges::count_if(
        markers, [&](const QLegendMarker* marker) { return marker->isVisible() && marker->label() == name; }));
  }

  void settle() {
    for (int i = 0; i < 3; ++i) {
      m_widget.repaint();
      QCoreApplication::processEvents();
    }
  }

  // Right click on the plot, then the menu's entry (in a submenu after '/').
  // The click goes to the window, as the desktop's would, which asks for
  // the menu.
  void choose(CursorChartView* chart, const QString& entry) {
    QWidget* window = chart->window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                      chart->viewport()->mapTo(window, chart->positionOf(14.0)));
    for (const QString& text : entry.split(QLatin1Char('/'))) {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_TRUE(menu) << "no menu for " << text.toStdString();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
      QAction* action = nullptr;
      for (QAction* candidate : menu->actions())
        if (candidate->text() == text) action = candidate;
      ASSERT_TRUE(action) << "no entry " << text.toStdString();
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
      if (action->menu())
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == action->menu(); }));
    }
    settle();
  }

  // Types `texts` into the open dialog's line edits, in order, and presses Enter.
  static void answer(const QStringList& texts) {
    QWidget* dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = QApplication::activeModalWidget()) != nullptr; }));
    const QList<QLineEdit*> fields = dialog->findChildren<QLineEdit*>();
    ASSERT_GE(fields.size(), texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
      fields[i]->setFocus();
      QTest::keyClick(fields[i], Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(fields[i], texts[i]);
    }
    QTest::keyClick(fields.front(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
  }

  // The values of every drawn sweep inside the window, as the plots show them.
  AxisRange visible(double PreviewPoint::*value, const std::vector<const SweepPreview*>& sweeps) const {
    const AxisRange window = m_widget.frequencyWindow();
    AxisRange range{INFINITY, -INFINITY};
    for (const SweepPreview* sweep : sweeps)
      for (const PreviewPoint& p : sweep->points)
        if (p.frequencyMHz >= window.low && p.frequencyMHz <= window.high && std::isfinite(p.*value))
          range = {std::min(range.low, p.*value), std::max(range.high, p.*value)};
    return range;
  }

  QTemporaryDir m_folder;
  SweepPreviewWidget m_widget;
  SwrChartView* m_swr = nullptr;
  ImpedanceChartView* m_impedance = nullptr;
  SmithChartWidget* m_smith = nullptr;
};

// A pinned sweep is drawn on the SWR, return loss, R and X plots and the
// Smith chart in the colour it was pinned in, beside the previewed one.
TEST_F(PreviewCompare, EveryPlotDrawsEveryShownSweepInItsColour) {
  preview(QStringLiteral("resonant.lobeset"), tools::SyntheticSweep(kQz16, 201, 13'000'000, 15'000'000));
  QTest::mouseClick(m_widget.findChild<QPushButton*>(QStringLiteral("PreviewPin")), Qt::LeftButton);
  const SweepPreview pinned = *m_widget.preview();
  preview(QStringLiteral("mismatched.lobeset"), flat(150, 30));

  const QColor colour = PinColours::kColours[0];
  ASSERT_EQ(m_swr->overlays().size(), 1);
  ASSERT_EQ(m_impedance->overlays().size(), 1);
  for (const OverlayLines& lines : {m_swr->overlays().front(), m_impedance->overlays().front()}) {
    EXPECT_EQ(lines.first->pen().color(), colour);
    EXPECT_EQ(lines.second->pen().color(), colour);
    EXPECT_EQ(lines.first->count(), static_cast<int>(pinned.points.size()));
    EXPECT_EQ(lines.second->count(), static_cast<int>(pinned.points.size()));
  }
  EXPECT_EQ(m_impedance->overlays().front().first->at(100).y(), pinned.points[100].R);
  EXPECT_EQ(m_impedance->overlays().front().second->at(100).y(), pinned.points[100].X);
  EXPECT_EQ(m_swr->overlays().front().second->at(100).y(), pinned.points[100].returnLossDb);
  EXPECT_EQ(m_smith->legendNames(),
            (QStringList{QStringLiteral("resonant.lobeset"), QStringLiteral("mismatched.lobeset")}));
  // Each plot's legend names the pinned sweep once, beside its solid line,
  // also after Q (one line a sweep) was shown for a while.
  const QString pinnedName = QStringLiteral("resonant.lobeset");
  EXPECT_EQ(legendEntriesNaming(*m_swr, pinnedName), 1);
  EXPECT_EQ(legendEntriesNaming(*m_impedance, pinnedName), 1);
  m_widget.state()->setImpedanceView(ImpedanceView::kQuality);
  settle();
  EXPECT_EQ(legendEntriesNaming(*m_impedance, pinnedName), 1);
  m_widget.state()->setImpedanceView(ImpedanceView::kResistanceReactance);
  settle();
  EXPECT_EQ(legendEntriesNaming(*m_impedance, pinnedName), 1);

  // The pinned sweep's colour is on the impedance plot where its R is.
  const QImage image = m_impedance->viewport()->grab().toImage();
  const QPoint at = m_impedance->positionOf(pinned.points[100].frequencyMHz);
  const double rY =
      m_impedance
          ->mapFromScene(m_impedance->chart()->mapToScene(m_impedance->chart()->mapToPosition(
              QPointF(pinned.points[100].frequencyMHz, pinned.points[100].R), m_impedance->overlays().front().first)))
          .y();
  int tinted = 0;
  for (int dy = -3; dy <= 3; ++dy) {
    const QColor pixel = image.pixelColor(at.x() * image.devicePixelRatio(), (rY + dy) * image.devicePixelRatio());
    if (std::abs(pixel.hue() - colour.hue()) < 20 && pixel.saturation() > 60) ++tinted;
  }
  EXPECT_GT(tinted, 0);

  QTest::mouseClick(m_widget.findChild<QPushButton*>(QStringLiteral("PreviewUnpinAll")), Qt::LeftButton);
  EXPECT_TRUE(m_swr->overlays().isEmpty());
  EXPECT_TRUE(m_impedance->overlays().isEmpty());
}

// The value axes hold what is visible of every drawn sweep, fitted again
// on each zoom, pan and pin: a zoom into the resonance shows the dip and X
// around zero instead of the whole sweep's ranges.
TEST_F(PreviewCompare, AxesFitWhatIsVisibleAsTheWindowAndPinsChange) {
  preview(QStringLiteral("wide.lobeset"), tools::SyntheticSweep(kQz16, 281, 7'000'000, 21'000'000));
  const SweepPreview* wide = m_widget.preview();
  const auto expectFitted = [&](const std::vector<const SweepPreview*>& sweeps, const char* when) {
    const AxisRange swr = visible(&PreviewPoint::swr, sweeps), x = visible(&PreviewPoint::X, sweeps),
                    r = visible(&PreviewPoint::R, sweeps);
    const AxisRange swrAxis = m_swr->swrRange(), rAxis = m_impedance->leftRange(), xAxis = m_impedance->rightRange();
    EXPECT_EQ(swrAxis.low, 1) << when;
    EXPECT_NEAR(swrAxis.high, std::clamp(1.05 * swr.high, 2.5, std::max(10.0, 2 * swr.low)), 1e-9) << when;
    // R and X: their visible range and a small margin.
    for (const auto& [axis, values] : {std::pair(rAxis, r), std::pair(xAxis, x)}) {
      const double margin = std::max(0.05 * (values.high - values.low),
                                     std::max({1e-3 * std::fabs(values.low), 1e-3 * std::fabs(values.high), 2.5}));
      EXPECT_LE(axis.low, values.low) << when;
      EXPECT_GE(axis.high, values.high) << when;
      EXPECT_LE(values.low - axis.low, margin * (1 + 1e-9)) << when;
      EXPECT_LE(axis.high - values.high, margin * (1 + 1e-9)) << when;
    }
  };
  expectFitted({wide}, "whole");
  EXPECT_EQ(m_swr->swrRange().high, 10);  // far off resonance at both ends

  // A box dragged around the resonance.
  const QPoint from = m_swr->positionOf(13.6), to = m_swr->positionOf(14.4);
  QTest::mousePress(m_swr->viewport(), Qt::LeftButton, {}, from);
  for (int step = 1; step <= 8; ++step) QTest::mouseMove(m_swr->viewport(), from + (to - from) * step / 8);
  QTest::mouseRelease(m_swr->viewport(), Qt::LeftButton, {}, to);
  settle();
  ASSERT_TRUE(m_widget.state()->isZoomed());
  expectFitted({wide}, "zoomed");
  EXPECT_LT(m_swr->swrRange().high, 10);
  EXPECT_GT(m_impedance->rightRange().low, -1000);

  QTest::keyClick(m_swr, Qt::Key_Right, Qt::ControlModifier);  // pans by a quarter
  settle();
  expectFitted({wide}, "panned");

  // Pinned, then beside a mismatched sweep: the axes hold both.
  QTest::keyClick(m_swr, Qt::Key_P);
  ASSERT_EQ(m_widget.pinnedNames().size(), 1);
  const SweepPreview pinned = *wide;
  preview(QStringLiteral("mismatched.lobeset"), flat(150, 30));
  expectFitted({&pinned, m_widget.preview()}, "pinned");
  QWheelEvent wheel(m_swr->positionOf(14.0), m_swr->viewport()->mapToGlobal(m_swr->positionOf(14.0)), {}, {0, 3 * 120},
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(m_swr->viewport(), &wheel);
  settle();
  ASSERT_TRUE(m_widget.state()->isZoomed());
  expectFitted({&pinned, m_widget.preview()}, "pinned and zoomed");
}

// Limits typed for an axis hold through zooming until "Fit to visible";
// SWR can be drawn on a logarithmic axis.
TEST_F(PreviewCompare, AxesAreLockedToTypedLimitsFromThePlotMenu) {
  preview(QStringLiteral("wide.lobeset"), tools::SyntheticSweep(kQz16, 281, 7'000'000, 21'000'000));
  const AxisRange fittedSwr = m_swr->swrRange();

  choose(m_swr, QStringLiteral("SWR limits..."));
  answer({QStringLiteral("1.2"), QStringLiteral("4")});
  EXPECT_EQ(m_swr->swrRange().low, 1.2);
  EXPECT_EQ(m_swr->swrRange().high, 4);
  choose(m_impedance, QStringLiteral("X limits..."));
  answer({QStringLiteral("-100"), QStringLiteral("250")});
  EXPECT_EQ(m_impedance->rightRange().low, -100);
  EXPECT_EQ(m_impedance->rightRange().high, 250);

  m_widget.zoomTo(13.5, 14.5);
  settle();
  EXPECT_EQ(m_swr->swrRange().high, 4);
  EXPECT_EQ(m_impedance->rightRange().high, 250);
  m_widget.resetZoom();
  settle();

  choose(m_swr, QStringLiteral("Fit to visible"));
  EXPECT_EQ(m_swr->swrRange().low, fittedSwr.low);
  EXPECT_EQ(m_swr->swrRange().high, fittedSwr.high);
  EXPECT_EQ(m_impedance->rightRange().high, 250);  // the other plot's lock stays

  // An upper limit below the lower one is not taken.
  choose(m_impedance, QStringLiteral("R limits..."));
  QWidget* dialog = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = QApplication::activeModalWidget()) != nullptr; }));
  const QList<QLineEdit*> fields = dialog->findChildren<QLineEdit*>();
  ASSERT_EQ(fields.size(), 2);
  QTest::keyClick(fields[1], Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(fields[1], QStringLiteral("-5"));
  EXPECT_FALSE(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
  QTest::keyClick(fields[1], Qt::Key_Escape);

  choose(m_swr, QStringLiteral("Logarithmic SWR"));
  EXPECT_TRUE(m_swr->isSwrLogarithmic());
  EXPECT_EQ(m_swr->swrRange().high, fittedSwr.high);
  choose(m_swr, QStringLiteral("Logarithmic SWR"));
  EXPECT_FALSE(m_swr->isSwrLogarithmic());
}

// The SWR that bounds a band, from the menu: the shaded bands, the line,
// the Smith chart's circle, the readout and the copied summary follow it.
TEST_F(PreviewCompare, TheBandLimitIsChosenAndEveryTextFollowsIt) {
  preview(QStringLiteral("resonant.lobeset"), tools::SyntheticSweep(kQz16, 201, 13'000'000, 15'000'000));
  const SweepPreview& sweep = *m_widget.preview();
  const auto bandsAt = [&](double limit) {
    QList<AxisRange> bands;
    for (const SwrBand& band : SwrBandsAt(sweep.points, limit)) bands.append({band.lowMHz, band.highMHz});
    return bands;
  };
  const auto sameBands = [](const QList<AxisRange>& a, const QList<AxisRange>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](const AxisRange& x, const AxisRange& y) { return x.low == y.low && x.high == y.high; });
  };
  EXPECT_TRUE(sameBands(m_swr->shadedBands(), bandsAt(2)));
  EXPECT_TRUE(m_widget.readoutText().contains(QStringLiteral("SWR ≤ 2 from ")));

  for (const auto& [entry, limit, typed] :
       {std::tuple(QStringLiteral("Band limit/SWR ≤ 3"), 3.0, QString()),
        std::tuple(QStringLiteral("Band limit/Other..."), 1.25, QStringLiteral("1.25"))}) {
    choose(m_impedance, entry);
    if (!typed.isEmpty()) answer({typed});
    const QString atMost = QStringLiteral("SWR ≤ %1").arg(limit);
    EXPECT_EQ(m_widget.state()->plotChoices().swrLimit, limit);
    EXPECT_TRUE(sameBands(m_swr->shadedBands(), bandsAt(limit))) << limit;
    EXPECT_GT(bandsAt(limit).front().high - bandsAt(limit).front().low, 0);
    EXPECT_EQ(m_smith->swrLimit(), limit);
    EXPECT_TRUE(m_widget.readoutText().contains(atMost + QStringLiteral(" from ")))
        << m_widget.readoutText().toStdString();

    QTest::mouseClick(m_widget.findChild<QPushButton*>(QStringLiteral("PreviewPin")), Qt::LeftButton);
    ASSERT_TRUE(testing::ActivateWindow(m_widget));
    m_swr->setFocus();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(m_swr, Qt::Key_C, Qt::ControlModifier);
    const QStringList rows = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].endsWith(atMost + QStringLiteral(" bands MHz"))) << rows[0].toStdString();
    const SwrBand band = SwrBandsAt(sweep.points, limit).front();
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral("\t%1–%2").arg(band.lowMHz, 0, 'f', 3).arg(band.highMHz, 0, 'f', 3)))
        << rows[1].toStdString();
    EXPECT_TRUE(m_widget.findChild<QLabel*>(QStringLiteral("PreviewSummary"))->text().contains(atMost));
    QTest::mouseClick(m_widget.findChild<QPushButton*>(QStringLiteral("PreviewUnpinAll")), Qt::LeftButton);
  }
}

}  // namespace
}  // namespace lobeset::ui
