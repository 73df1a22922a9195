/*
 * Draws a sweep against frequency in two chart views that share a base class for the cursor, the
 * pointer and zooming. The base maps between view positions and MHz through one registered series,
 * so a derived constructor has to build its axes and lines and then name that series. Pointer
 * moves, wheel turns and double clicks over the plot area only emit signals; the cursor and the
 * window change when the owner calls the setters. The cursor is painted over the chart and is not
 * a series, so moving it leaves the chart's layout alone.
 */
#include "sweep_charts.h"

#include <QLegendMarker>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <cmath>

#include "ui/preview/axis_ticks.h"

namespace lobeset::ui {
namespace {

// The caller hands the chart to the QChartView constructor, which takes ownership.
QChart* NewChart(const QString& title) {
  auto* chart = new QChart;
  chart->setTitle(title);
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setMargins(QMargins(4, 4, 4, 4));
  chart->setBackgroundRoundness(0);
  return chart;
}

QValueAxis* NewAxis(QChart* chart, const QString& title, Qt::Alignment side) {
  auto* axis = new QValueAxis;
  axis->setTitleText(title);
  chart->addAxis(axis, side);
  return axis;
}

// The axes must already belong to the chart, and the series has to be added before it is attached
// to them: attachAxis works only within one chart. The chart then owns the series.
QLineSeries* NewLine(QChart* chart, const QString& name, const QColor& colour, QValueAxis* x, QValueAxis* y,
                     Qt::PenStyle style = Qt::SolidLine) {
  auto* series = new QLineSeries;
  series->setName(name);
  series->setPen(QPen(colour, style == Qt::SolidLine ? 1.5 : 1, style));
  chart->addSeries(series);
  series->attachAxis(x);
  series->attachAxis(y);
  return series;
}

void HideFromLegend(QChart* chart, QAbstractSeries* series) {
  for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
}

}  // namespace

CursorChartView::CursorChartView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
  // Without tracking, move events come only while a button is held, and the cursor would not
  // follow a hovering pointer. A graphics view gets its mouse events through the viewport, so that
  // needs it as well.
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);  // a click lets the arrow keys step the cursor
}

void CursorChartView::setCursorFrequency(std::optional<double> mhz) {
  // Pointer moves often land on the same sweep point again; these cause no repaint.
  if (mhz == m_cursor) return;
  m_cursor = mhz;
  viewport()->update();
}

QPoint CursorChartView::positionOf(double mhz) const {
  // Only x is taken from this mapping, so the 0 for y is arbitrary; the height comes from the
  // middle of the plot area.
  const QPointF inChart = chart()->mapToPosition(QPointF(mhz, 0), m_series);
  const QPointF middle = chart()->plotArea().center();
  return mapFromScene(chart()->mapToScene(QPointF(inChart.x(), middle.y())));
}

// The painter works in scene coordinates, so both the plot area and the cursor's x are mapped from
// the chart to the scene.
void CursorChartView::drawForeground(QPainter* painter, const QRectF&) {
  if (!m_cursor || !m_series) return;
  const QRectF area = chart()->mapRectToScene(chart()->plotArea());
  const double x = chart()->mapToScene(chart()->mapToPosition(QPointF(*m_cursor, 0), m_series)).x();
  // A zoomed window may leave the cursor outside the plot, where no line is drawn. The half pixel
  // keeps a cursor on the first or last frequency visible despite rounding.
  if (x < area.left() - 0.5 || x > area.right() + 0.5) return;
  painter->save();
  // Width 0 is a cosmetic pen: one pixel wide at any scale.
  painter->setPen(QPen(palette().text().color(), 0, Qt::DotLine));
  painter->drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
  painter->restore();
}

// Goes from view to scene to chart to axis value. Nothing is returned over titles, labels, legend
// or margins, which is how the mouse handlers tell the plot area from the rest.
std::optional<double> CursorChartView::frequencyAt(QPoint position) const {
  if (!m_series) return std::nullopt;
  const QPointF inChart = chart()->mapFromScene(mapToScene(position));
  if (!chart()->plotArea().contains(inChart)) return std::nullopt;
  return chart()->mapToValue(inChart, m_series).x();
}

void CursorChartView::mouseMoveEvent(QMouseEvent* event) {
  QChartView::mouseMoveEvent(event);
  if (const auto mhz = frequencyAt(event->position().toPoint())) emit pointerAt(*mhz);
}

void CursorChartView::wheelEvent(QWheelEvent* event) {
  const auto mhz = frequencyAt(event->position().toPoint());
  // Turns outside the plot area, and purely horizontal ones, keep the default handling.
  if (!mhz || event->angleDelta().y() == 0) return QChartView::wheelEvent(event);
  event->accept();
  // One notch of an ordinary wheel is 120 units; a finer device that sends 60 gives half a notch.
  emit zoomAt(*mhz, event->angleDelta().y() / 120.0);
}

void CursorChartView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!frequencyAt(event->position().toPoint())) return QChartView::mouseDoubleClickEvent(event);
  event->accept();
  emit zoomReset();
}

void CursorChartView::setFrequencyWindow(const AxisRange& mhz) {
  const QList<QAbstractAxis*> axes = chart()->axes(Qt::Horizontal);
  // Goes through SetAxisRange so that the tick interval follows the zoom and the number of ticks
  // stays bounded on the way.
  if (auto* axis = axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.front())) SetAxisRange(axis, mhz);
  viewport()->update();
}

AxisRange CursorChartView::frequencyWindow() const {
  const QList<QAbstractAxis*> axes = chart()->axes(Qt::Horizontal);
  const auto* axis = axes.isEmpty() ? nullptr : qobject_cast<const QValueAxis*>(axes.front());
  return axis ? AxisRange{axis->min(), axis->max()} : AxisRange{};
}

// The chart goes to the base constructor: setChart() would leave the view's
// own default chart undeleted.
SwrChartView::SwrChartView(QWidget* parent) : CursorChartView(NewChart(tr("SWR and return loss")), parent) {
  setObjectName(QStringLiteral("SwrChart"));
  QChart* chart = this->chart();
  m_frequency = NewAxis(chart, tr("MHz"), Qt::AlignBottom);
  m_swrAxis = NewAxis(chart, tr("SWR"), Qt::AlignLeft);
  m_lossAxis = NewAxis(chart, tr("dB"), Qt::AlignRight);
  m_swr = NewLine(chart, tr("SWR"), QColor(30, 90, 200), m_frequency, m_swrAxis);
  m_returnLoss = NewLine(chart, tr("Return loss"), QColor(220, 130, 20), m_frequency, m_lossAxis);
  m_swr2 = NewLine(chart, tr("SWR 2"), QColor(60, 150, 60), m_frequency, m_swrAxis, Qt::DashLine);
  HideFromLegend(chart, m_swr2);
  // Any series on the shared frequency axis would map x alike; this one exists for the whole life
  // of the view, unlike the overlays.
  setCursorSeries(m_swr);

  m_minimum = new QScatterSeries;
  m_minimum->setName(tr("Minimum SWR"));
  m_minimum->setMarkerSize(10);
  m_minimum->setColor(QColor(200, 40, 40));
  m_minimum->setBorderColor(QColor(200, 40, 40));
  chart->addSeries(m_minimum);
  m_minimum->attachAxis(m_frequency);
  m_minimum->attachAxis(m_swrAxis);

  setRenderHint(QPainter::Antialiasing);
}

// Setting the frequency axis to the whole sweep also undoes any zoom. Each replace swaps all
// points of a line in one step, where appending them singly would update the chart for each point.
void SwrChartView::showCurves(const PreviewCurves& curves) {
  SetAxisRange(m_frequency, curves.frequencyMHz);
  SetAxisRange(m_swrAxis, curves.swrAxis);
  SetAxisRange(m_lossAxis, curves.returnLossAxis);
  m_swr->replace(curves.swr);
  m_returnLoss->replace(curves.returnLoss);
  // Two points are enough for the level line, which spans the sweep from end to end.
  m_swr2->replace({{curves.frequencyMHz.low, 2}, {curves.frequencyMHz.high, 2}});
  m_minimum->clear();
  if (curves.minimumSwr) m_minimum->append(*curves.minimumSwr);
}

void SwrChartView::setOverlays(const QList<SweepOverlay>& overlays, const QString& currentName) {
  // Touching the series or their names lays the legend and the plot area
  // out again: nothing is touched when nothing changes.
  const QString swrName = overlays.isEmpty() ? tr("SWR") : currentName;
  // The name is compared too, so that the line gets its plain name back after the last overlay has
  // gone.
  if (overlays.isEmpty() && m_overlays.isEmpty() && m_swr->name() == swrName) return;
  QChart* chart = this->chart();
  for (QLineSeries* series : m_overlays) {
    // removeSeries gives ownership back to the caller, so the series must be deleted here.
    chart->removeSeries(series);
    delete series;
  }
  m_overlays.clear();
  for (const SweepOverlay& overlay : overlays) {
    // Overlays use the existing axes without widening them; the parts of a pinned sweep outside
    // the current ranges are not seen.
    QLineSeries* series = NewLine(chart, overlay.name, overlay.colour, m_frequency, m_swrAxis);
    series->replace(overlay.swr);
    m_overlays.append(series);
  }
  if (m_swr->name() != swrName) m_swr->setName(swrName);
}

QPointF SwrChartView::marker() const { return m_minimum->count() ? m_minimum->at(0) : QPointF(); }

ImpedanceChartView::ImpedanceChartView(QWidget* parent) : CursorChartView(NewChart(tr("Impedance")), parent) {
  setObjectName(QStringLiteral("ImpedanceChart"));
  QChart* chart = this->chart();
  m_frequency = NewAxis(chart, tr("MHz"), Qt::AlignBottom);
  m_resistanceAxis = NewAxis(chart, tr("R (Ohm)"), Qt::AlignLeft);
  m_reactanceAxis = NewAxis(chart, tr("X (Ohm)"), Qt::AlignRight);
  // The labels take the colour of the line they belong to, as the two lines are read on different
  // scales.
  m_resistanceAxis->setLabelsColor(QColor(30, 90, 200));
  m_reactanceAxis->setLabelsColor(QColor(200, 40, 40));
  m_resistance = NewLine(chart, tr("R"), QColor(30, 90, 200), m_frequency, m_resistanceAxis);
  m_reactance = NewLine(chart, tr("X"), QColor(200, 40, 40), m_frequency, m_reactanceAxis);
  setCursorSeries(m_resistance);
  setRenderHint(QPainter::Antialiasing);
}

void ImpedanceChartView::showCurves(const PreviewCurves& curves) {
  SetAxisRange(m_frequency, curves.frequencyMHz);
  SetAxisRange(m_resistanceAxis, curves.resistanceAxis);
  SetAxisRange(m_reactanceAxis, curves.reactanceAxis);
  m_resistance->replace(curves.resistance);
  m_reactance->replace(curves.reactance);
}

}  // namespace lobeset::ui
