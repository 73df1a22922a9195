// Reading a sweep with the mouse and the keys: markers placed by clicks and
// listed under the plots, a box dragged to zoom, panning, the frequency axis
// in the unit of its range, and SWR above its axis marked at the top.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCategoryAxis>
#include <QFile>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QXYSeries>
#include <algorithm>

#include "desktop/preview/marker_model.h"
#include "desktop/preview/preview_curves.h"
#include "desktop/preview/preview_readout.h"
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

class PreviewInteraction : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    m_widget.resize(1000, 800);
    m_widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_widget));
    m_swr = m_widget.findChild<SwrChartView*>();
    m_impedance = m_widget.findChild<ImpedanceChartView*>();
    m_smith = m_widget.findChild<SmithChartWidget*>();
    m_table = m_widget.findChild<QTableView*>(QStringLiteral("MarkerTable"));
    ASSERT_TRUE(m_swr && m_impedance && m_smith && m_table);
  }

  // A QZ-16 sweep of a 45 Ohm antenna resonant in the middle of the span.
  void preview(std::uint32_t points, std::uint32_t startHz, std::uint32_t stopHz) {
    tools::ArchiveContents contents;
    contents.points = tools::SyntheticSweep(kQz16, points, startHz, stopHz);
    contents.description = tools::DescriptionNaming(kQz16);
    const QString path = m_folder.filePath(QStringLiteral("sweep%1.lobeset").arg(++m_archives));
    ASSERT_TRUE(tools::WriteFile(QFile::encodeName(path).toStdString(), tools::EncodeArchive(contents)));
    QSignalSpy shown(&m_widget, &SweepPreviewWidget::previewShown);
    m_widget.showArchive(QFile::encodeName(path).toStdString(), kQz16, EffectiveDefaults());
    ASSERT_TRUE(shown.wait(10'000));
    ASSERT_TRUE(m_widget.isShowingPlots()) << m_widget.messageText().toStdString();
    settle();
  }

  // The charts lay out their plot areas when they paint, and choose their
  // ticks again after that.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      m_widget.repaint();
      QCoreApplication::processEvents();
    }
  }

  int rows() const { return m_table->model()->rowCount(); }

  QStringList row(int r) const {
    QStringList texts;
    const QAbstractItemModel* model = m_table->model();
    for (int c = 0; c < model->columnCount() - 1; ++c) texts << model->index(r, c).data().toString();
    return texts;
  }

  QStringList expectedRow(int number, std::size_t index) const {
    const SweepPreview& sweep = *m_widget.preview();
    const PointReadout r = ReadPoint(sweep, index, FrequencyDecimals(sweep), m_widget.frequencyUnit());
    return {
        QString::number(number), r.frequency, r.swr,    r.returnLoss, r.impedance, r.magnitude, r.element, r.parallel,
        r.parallelElement,       r.q,         QString()};
  }

  static QList<int> numbers(const QList<MarkedPoint>& markers) {
    QList<int> found;
    for (const MarkedPoint& m : markers) found << m.number;
    return found;
  }

  // One plot pixel in frequency, for comparing where a drag ended.
  double pixelMHz() const {
    const AxisRange w = m_swr->frequencyWindow();
    return (w.high - w.low) / m_swr->chart()->plotArea().width();
  }

  void drag(CursorChartView* chart, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double fromMHz,
            double toMHz) {
    const QPoint from = chart->positionOf(fromMHz), to = chart->positionOf(toMHz);
    QTest::mousePress(chart->viewport(), button, modifiers, from);
    for (int step = 1; step <= 8; ++step) QTest::mouseMove(chart->viewport(), from + (to - from) * step / 8);
    QTest::mouseRelease(chart->viewport(), button, modifiers, to);
  }

  QTemporaryDir m_folder;
  int m_archives = 0;
  SweepPreviewWidget m_widget;
  SwrChartView* m_swr = nullptr;
  ImpedanceChartView* m_impedance = nullptr;
  SmithChartWidget* m_smith = nullptr;
  QTableView* m_table = nullptr;
};

// With the marker tool on, clicks on either frequency plot place numbered
// markers on the nearest points, drawn on all three plots and read out in
// the table; the remove button and Delete take them away, freed numbers are
// used again, a double click places none, and another archive keeps those
// inside its span.
TEST_F(PreviewInteraction, MarkersArePlacedByClicksListedAndRemoved) {
  preview(21, 13'000'000, 15'000'000);  // points 100 kHz apart
  const SweepPreview& sweep = *m_widget.preview();
  const AxisRange whole = m_widget.frequencyWindow();
  EXPECT_FALSE(m_table->isVisible());
  auto* tool = m_widget.findChild<QToolButton*>(QStringLiteral("MarkerTool"));
  ASSERT_NE(tool, nullptr);
  QTest::mouseClick(tool, Qt::LeftButton);
  ASSERT_TRUE(tool->isChecked());

  QTest::mouseClick(m_swr->viewport(), Qt::LeftButton, {}, m_swr->positionOf(13.5 + 0.03));
  QTest::mouseClick(m_impedance->viewport(), Qt::LeftButton, {}, m_impedance->positionOf(14.4 - 0.04));
  // Moved by less than the slop between press and release: still a click.
  const QPoint at = m_swr->positionOf(14.8);
  QTest::mousePress(m_swr->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseMove(m_swr->viewport(), at + QPoint(CursorChartView::kClickSlop - 1, 0));
  QTest::mouseRelease(m_swr->viewport(), Qt::LeftButton, {}, at + QPoint(CursorChartView::kClickSlop - 1, 0));

  ASSERT_TRUE(m_table->isVisible());
  ASSERT_EQ(rows(), 3);
  EXPECT_EQ(row(0), expectedRow(1, 5));
  EXPECT_EQ(row(0)[1], QStringLiteral("13.500 MHz"));
  EXPECT_EQ(row(1), expectedRow(2, 14));
  EXPECT_EQ(row(2), expectedRow(3, 18));
  EXPECT_EQ(numbers(m_swr->markers()), (QList<int>{1, 2, 3}));
  EXPECT_EQ(numbers(m_impedance->markers()), (QList<int>{1, 2, 3}));
  EXPECT_EQ(m_impedance->markers()[1].mhz, sweep.points[14].frequencyMHz);
  EXPECT_EQ(m_impedance->markers()[1].reactance, sweep.points[14].X);
  ASSERT_EQ(m_smith->markers().size(), 3);
  EXPECT_EQ(m_smith->markers()[2], qMakePair(3, QPointF(sweep.points[18].s11Re, sweep.points[18].s11Im)));
  EXPECT_EQ(m_widget.frequencyWindow().low, whole.low);  // clicks zoom nothing
  EXPECT_EQ(m_widget.frequencyWindow().high, whole.high);

  // A click on a marked point places no second marker there.
  QTest::mouseClick(m_swr->viewport(), Qt::LeftButton, {}, m_swr->positionOf(14.4));
  EXPECT_EQ(rows(), 3);

  auto* remove1 = m_table->findChild<QToolButton*>(QStringLiteral("RemoveMarker1"));
  ASSERT_NE(remove1, nullptr);
  QTest::mouseClick(remove1, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(numbers(m_swr->markers()), (QList<int>{2, 3}));
  EXPECT_EQ(m_smith->markers().size(), 2);
  QTest::mouseClick(m_swr->viewport(), Qt::LeftButton, {}, m_swr->positionOf(13.0));
  EXPECT_EQ(numbers(m_swr->markers()), (QList<int>{1, 2, 3}));  // the freed number, listed first
  EXPECT_EQ(row(0), expectedRow(1, 0));
  // Every row's remove button is its own marker's, rows inserted above it or not.
  for (int r = 0; r < rows(); ++r) {
    const QWidget* remove = m_table->indexWidget(m_table->model()->index(r, MarkerModel::kRemove));
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->objectName(), QStringLiteral("RemoveMarker") + row(r)[0]);
  }

  // Delete on the selected row.
  const QRect second = m_table->visualRect(m_table->model()->index(1, 1));
  QTest::mouseClick(m_table->viewport(), Qt::LeftButton, {}, second.center());
  QTest::keyClick(m_table, Qt::Key_Delete);
  EXPECT_EQ(numbers(m_impedance->markers()), (QList<int>{1, 3}));
  EXPECT_EQ(row(1), expectedRow(3, 18));

  for (double mhz : {13.1, 13.2, 13.3})
    QTest::mouseClick(m_impedance->viewport(), Qt::LeftButton, {}, m_impedance->positionOf(mhz));
  // M marks the cursor's point, wherever the arrow keys took it.
  m_widget.setCursorIndex(7);
  QTest::keyClick(m_impedance, Qt::Key_Right);
  QTest::keyClick(m_impedance, Qt::Key_M);
  EXPECT_EQ(row(5), expectedRow(6, 8));
  EXPECT_EQ(rows(), 6);
  EXPECT_EQ(numbers(m_swr->markers()), (QList<int>{1, 2, 3, 4, 5, 6}));

  // A double click shows the whole sweep and leaves no marker behind.
  m_widget.state()->markers()->remove(6);
  m_widget.zoomAround(14.0, 3);
  // As a display delivers one: the first click, then the double click.
  const QPoint twice = m_swr->positionOf(14.05);
  QTest::mouseClick(m_swr->viewport(), Qt::LeftButton, {}, twice);
  EXPECT_EQ(rows(), 6);
  QTest::mouseDClick(m_swr->viewport(), Qt::LeftButton, {}, twice);
  QTest::mouseRelease(m_swr->viewport(), Qt::LeftButton, {}, twice);
  EXPECT_EQ(rows(), 5);
  EXPECT_EQ(m_widget.frequencyWindow().low, whole.low);
  EXPECT_EQ(m_widget.frequencyWindow().high, whole.high);

  // A row with wider texts than those shown widens their columns.
  m_widget.state()->markers()->removeAll();
  m_widget.placeMarkerAt(14.0);  // resistive: short texts
  settle();
  m_widget.placeMarkerAt(13.0);
  settle();
  const QFontMetrics metrics(m_table->font());
  for (int c = 0; c < MarkerModel::kDelta; ++c)
    EXPECT_LT(metrics.horizontalAdvance(row(1)[c]), m_table->columnWidth(c)) << row(1)[c].toStdString();

  // Points 200 kHz apart still hold 13 and 14 MHz.
  preview(11, 13'000'000, 15'000'000);
  EXPECT_EQ(rows(), 2);
  EXPECT_TRUE(m_table->isVisible());
  EXPECT_EQ(numbers(m_swr->markers()), (QList<int>{1, 2}));
  EXPECT_EQ(m_smith->markers().size(), 2);
}

// A box dragged over a plot zooms every plot to it and the Smith chart
// emphasises that part of the trace; a drag with Shift or the middle button
// and Ctrl+Left/Right pan without leaving the sweep; Escape shows it all.
TEST_F(PreviewInteraction, DraggedBoxZoomsAndDragsAndKeysPan) {
  preview(201, 13'000'000, 15'000'000);
  m_widget.state()->markers()->setClickPlaces(true);  // so that a drag taken for a click would show
  const AxisRange whole = m_widget.frequencyWindow();
  EXPECT_EQ(m_smith->highlight(), std::nullopt);

  drag(m_swr, Qt::LeftButton, {}, 13.5, 14.5);
  settle();
  const double pixel = pixelMHz();
  AxisRange window = m_widget.frequencyWindow();
  EXPECT_NEAR(window.low, 13.5, 2 * pixel);
  EXPECT_NEAR(window.high, 14.5, 2 * pixel);
  EXPECT_EQ(m_impedance->frequencyWindow().low, window.low);
  EXPECT_EQ(m_impedance->frequencyWindow().high, window.high);
  ASSERT_TRUE(m_smith->highlight());
  EXPECT_EQ(m_smith->highlight()->low, window.low);
  EXPECT_EQ(rows(), 0);  // a drag places no marker

  // Dragged right to left over the other plot: the same box.
  drag(m_impedance, Qt::LeftButton, {}, 14.2, 13.8);
  settle();
  window = m_widget.frequencyWindow();
  EXPECT_NEAR(window.low, 13.8, 2 * pixelMHz());
  EXPECT_NEAR(window.high, 14.2, 2 * pixelMHz());

  // The frequency under the pointer follows it.
  const double span = window.high - window.low;
  drag(m_swr, Qt::LeftButton, Qt::ShiftModifier, 14.1, 13.9);
  settle();
  EXPECT_NEAR(m_widget.frequencyWindow().low, window.low + 0.2, 2 * pixelMHz());
  EXPECT_NEAR(m_widget.frequencyWindow().high - m_widget.frequencyWindow().low, span, 1e-9);
  window = m_widget.frequencyWindow();
  drag(m_impedance, Qt::MiddleButton, {}, window.low + 0.2, window.low + 0.3);
  settle();
  EXPECT_NEAR(m_widget.frequencyWindow().low, window.low - 0.1, 2 * pixelMHz());
  EXPECT_EQ(rows(), 0);

  window = m_widget.frequencyWindow();
  const std::optional<std::size_t> cursor = m_widget.cursorIndex();
  QTest::keyClick(m_swr, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_NEAR(m_widget.frequencyWindow().low, window.low + span / 4, 1e-9);
  EXPECT_EQ(m_widget.cursorIndex(), cursor);  // Ctrl moves the window, not the cursor
  for (int i = 0; i < 40; ++i) QTest::keyClick(m_swr, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(m_widget.frequencyWindow().high, whole.high);  // the sweep's end stops it
  EXPECT_NEAR(m_widget.frequencyWindow().high - m_widget.frequencyWindow().low, span, 1e-9);
  QTest::keyClick(m_swr, Qt::Key_Left, Qt::ControlModifier);
  EXPECT_NEAR(m_widget.frequencyWindow().high, whole.high - span / 4, 1e-9);

  QTest::keyClick(m_swr, Qt::Key_Escape);
  EXPECT_EQ(m_widget.frequencyWindow().low, whole.low);
  EXPECT_EQ(m_widget.frequencyWindow().high, whole.high);
  EXPECT_EQ(m_smith->highlight(), std::nullopt);
}

// Zoomed into a sweep longer than the plots have slices, the curves show
// the measured points inside the window, not the whole sweep's envelope;
// shown whole again, they are the envelope.
TEST_F(PreviewInteraction, ZoomIntoALongSweepShowsItsPoints) {
  preview(40'001, 13'000'000, 15'000'000);  // 50 Hz apart
  const auto reactance = [&] {
    for (QAbstractSeries* series : m_impedance->chart()->series())
      if (series->name() == QStringLiteral("X")) return static_cast<QXYSeries*>(series)->points();
    return QList<QPointF>{};
  };
  const QList<QPointF> envelope = reactance();
  EXPECT_LE(envelope.size(), 2 * kCurveSlices);

  drag(m_swr, Qt::LeftButton, {}, 14.0, 14.05);
  settle();
  const AxisRange window = m_widget.frequencyWindow();
  const QList<QPointF> zoomed = reactance();
  const std::vector<PreviewPoint>& points = m_widget.preview()->points;
  qsizetype measuredInside = 0;
  for (const PreviewPoint& p : points) measuredInside += p.frequencyMHz >= window.low && p.frequencyMHz <= window.high;
  ASSERT_GT(measuredInside, 500);
  EXPECT_EQ(zoomed.size(), measuredInside + 2);  // and one beyond each edge
  for (const QPointF& p : zoomed) {
    const auto at = std::lower_bound(points.begin(), points.end(), p.x(),
                                     [](const PreviewPoint& q, double mhz) { return q.frequencyMHz < mhz; });
    ASSERT_NE(at, points.end());
    EXPECT_EQ(p, QPointF(at->frequencyMHz, at->X));
  }

  QTest::keyClick(m_swr, Qt::Key_Escape);
  EXPECT_EQ(reactance(), envelope);
}

// The frequency axis reads in the unit of its range, as do the readouts,
// and at any width its tick labels keep apart.
TEST_F(PreviewInteraction, FrequencyAxisIsInTheUnitOfItsRangeWithLabelsApart) {
  const struct {
    std::uint32_t startHz, stopHz;
    const char* unit;
    const char* minimumAt;
  } spans[] = {
      {50, 950, "Hz", "at 500 Hz"},
      {135'700, 137'800, "kHz", "at 136.750 kHz"},
      {7'100'000, 7'110'000, "MHz", "at 7.10500 MHz"},
      {1'000, 4'294'967'295u, "GHz", "at 2.147484 GHz"},
  };
  for (const auto& span : spans) {
    SCOPED_TRACE(span.unit);
    m_widget.resize(1000, 800);
    preview(101, span.startHz, span.stopHz);
    const QString title = QStringLiteral("Frequency (%1)").arg(QLatin1String(span.unit));
    EXPECT_EQ(m_swr->frequencyAxis()->titleText(), title);
    EXPECT_EQ(m_impedance->frequencyAxis()->titleText(), title);
    EXPECT_TRUE(m_widget.readoutText().contains(QLatin1String(span.minimumAt))) << m_widget.readoutText().toStdString();
    EXPECT_TRUE(m_widget.cursorText().contains(QStringLiteral(" %1 · SWR ").arg(QLatin1String(span.unit))))
        << m_widget.cursorText().toStdString();

    for (int width : {1000, 560, 330}) {
      SCOPED_TRACE(width);
      m_widget.resize(width, 800);
      settle();
      for (CursorChartView* chart :
           {static_cast<CursorChartView*>(m_swr), static_cast<CursorChartView*>(m_impedance)}) {
        QCategoryAxis* axis = chart->frequencyAxis();
        const QStringList labels = axis->categoriesLabels();
        const QFontMetricsF metrics(axis->labelsFont());
        // A plot too narrow for two labels shows the one nearest the middle
        // (the preview can be that narrow: its buttons wrap into two rows).
        EXPECT_GE(labels.size(), width > 330 ? 2 : 1) << width << " " << chart->objectName().toStdString();
        for (qsizetype i = 1; i < labels.size(); ++i) {
          const double apart =
              chart->positionOf(axis->endValue(labels[i])).x() - chart->positionOf(axis->endValue(labels[i - 1])).x();
          const double needed = (metrics.horizontalAdvance(labels[i]) + metrics.horizontalAdvance(labels[i - 1])) / 2;
          EXPECT_GT(apart, needed) << labels[i - 1].toStdString() << " and " << labels[i].toStdString();
        }
      }
    }
  }

  // Zoomed into the first few hundred kilohertz of a sweep read in MHz.
  m_widget.resize(1000, 800);
  preview(301, 100'000, 30'000'000);
  EXPECT_EQ(m_swr->frequencyAxis()->titleText(), QStringLiteral("Frequency (MHz)"));
  m_widget.setCursorIndex(1);
  EXPECT_TRUE(m_widget.cursorText().startsWith(QStringLiteral("0.200 MHz · "))) << m_widget.cursorText().toStdString();
  drag(m_swr, Qt::LeftButton, {}, 0.15, 0.75);
  EXPECT_EQ(m_swr->frequencyAxis()->titleText(), QStringLiteral("Frequency (kHz)"));
  EXPECT_EQ(m_impedance->frequencyAxis()->titleText(), QStringLiteral("Frequency (kHz)"));
  m_widget.setCursorIndex(1);  // the drag took the cursor along
  EXPECT_TRUE(m_widget.cursorText().startsWith(QStringLiteral("200 kHz · "))) << m_widget.cursorText().toStdString();
  EXPECT_TRUE(m_widget.readoutText().contains(QStringLiteral(" kHz (return loss ")))
      << m_widget.readoutText().toStdString();
}

// Where the SWR runs above the top of its axis, a strip in the SWR curve's
// colour runs along the top edge; nowhere else.
TEST_F(PreviewInteraction, SwrOffTheAxisIsShadedAtTheTop) {
  preview(201, 13'000'000, 15'000'000);  // SWR stays on the axis
  EXPECT_TRUE(m_swr->offScale().isEmpty());

  preview(281, 7'000'000, 21'000'000);  // far off resonance at both ends
  const QList<AxisRange> off = m_swr->offScale();
  ASSERT_EQ(off.size(), 2);
  EXPECT_EQ(off.front().low, 7.0);
  EXPECT_EQ(off.back().high, 21.0);

  const QImage image = m_swr->viewport()->grab().toImage();
  const QRectF area = m_swr->chart()->plotArea();
  const int y = m_swr->mapFromScene(m_swr->chart()->mapToScene(area.topLeft())).y() + 4;
  const auto tinted = [&](double mhz) {
    const QColor pixel =
        image.pixelColor(m_swr->positionOf(mhz).x() * image.devicePixelRatio(), y * image.devicePixelRatio());
    const QColor plain =
        image.pixelColor(m_swr->positionOf(14.3).x() * image.devicePixelRatio(), y * image.devicePixelRatio());
    return pixel != plain && pixel.blue() > pixel.red();
  };
  EXPECT_TRUE(tinted((off.front().low + off.front().high) / 2));
  EXPECT_TRUE(tinted((off.back().low + off.back().high) / 2));
}

}  // namespace
}  // namespace lobeset::ui
