#include "sweep_charts.h"

#include <QCategoryAxis>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "desktop/preview/axis_ticks.h"
#include "desktop/preview/chart_palette.h"

namespace lobeset::ui {
namespace {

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

void SetLineColour(QLineSeries* series, const QColor& colour) {
  QPen pen = series->pen();
  if (pen.color() == colour) return;
  pen.setColor(colour);
  series->setPen(pen);
}

// The colour is set with the palette (applyPalette).
QLineSeries* NewLine(QChart* chart, const QString& name, QValueAxis* x, QValueAxis* y,
                     Qt::PenStyle style = Qt::SolidLine) {
  auto* series = new QLineSeries;
  series->setName(name);
  series->setPen(QPen(Qt::black, style == Qt::SolidLine ? 1.5 : 1, style));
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
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);  // a click lets the arrow keys step the cursor
  m_frequency = new QCategoryAxis;
  m_frequency->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  m_frequency->setTruncateLabels(false);
  chart->addAxis(m_frequency, Qt::AlignBottom);
  // The ticks suit the plot's width: chosen again once the chart is laid
  // out at another width (queued: not from inside the chart's layout).
  connect(chart, &QChart::plotAreaChanged, this, [this](const QRectF& area) {
    if (std::fabs(area.width() - m_tickedWidth) >= 1) applyWindow();
  }, Qt::QueuedConnection);
}

void CursorChartView::setCursorFrequency(std::optional<double> mhz) {
  if (mhz == m_cursor) return;
  m_cursor = mhz;
  viewport()->update();
}

QPoint CursorChartView::positionOf(double mhz) const {
  const QPointF inChart = chart()->mapToPosition(QPointF(mhz, 0), m_series);
  const QPointF middle = chart()->plotArea().center();
  return mapFromScene(chart()->mapToScene(QPointF(inChart.x(), middle.y())));
}

QRectF CursorChartView::plotAreaInScene() const { return chart()->mapRectToScene(chart()->plotArea()); }

double CursorChartView::sceneX(double mhz) const {
  return chart()->mapToScene(chart()->mapToPosition(QPointF(mhz, 0), m_series)).x();
}

void CursorChartView::changeEvent(QEvent* event) {
  QChartView::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) applyPalette();
}

void CursorChartView::drawForeground(QPainter* painter, const QRectF&) {
  if (!m_series) return;
  const QRectF area = plotAreaInScene();
  drawBox(painter, area);
  drawMarkers(painter, area);
  if (!m_cursor) return;
  const double x = sceneX(*m_cursor);
  if (x < area.left() - 0.5 || x > area.right() + 0.5) return;
  painter->save();
  painter->setPen(QPen(palette().text().color(), 0, Qt::DotLine));
  painter->drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
  painter->restore();
}

// Each marker: a ring on every curve it is drawn on (at the edge when the
// value is off the axis) and its number in a flag at the top of the plot.
void CursorChartView::drawMarkers(QPainter* painter, const QRectF& area) const {
  if (m_markers.isEmpty()) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QColor fill = palette().highlight().color();
  const QColor text = palette().highlightedText().color();
  const QFontMetricsF metrics(font());
  for (const MarkedPoint& marker : m_markers) {
    const double x = sceneX(marker.mhz);
    if (x < area.left() - 0.5 || x > area.right() + 0.5) continue;
    painter->setPen(QPen(fill, 2));
    painter->setBrush(Qt::NoBrush);
    for (const MarkerCurve& curve : m_markerCurves) {
      const double value = marker.*(curve.second);
      if (std::isnan(value)) continue;
      const double y = chart()->mapToScene(chart()->mapToPosition(QPointF(marker.mhz, value), curve.first)).y();
      painter->drawEllipse(QPointF(x, std::clamp(y, area.top(), area.bottom())), 4, 4);
    }
    const QString number = QString::number(marker.number);
    const double width = metrics.horizontalAdvance(number) + 6;
    const QRectF flag(x - width / 2, area.top(), width, metrics.height());
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawRoundedRect(flag, 3, 3);
    painter->setPen(text);
    painter->drawText(flag, Qt::AlignCenter, number);
  }
  painter->restore();
}

void CursorChartView::drawBox(QPainter* painter, const QRectF& area) const {
  if (m_drag != Drag::Box) return;
  const double from = mapToScene(m_pressedAt).x(), to = mapToScene(m_draggedTo).x();
  const double left = std::clamp(std::min(from, to), area.left(), area.right());
  const double right = std::clamp(std::max(from, to), area.left(), area.right());
  QColor colour = palette().highlight().color();
  painter->save();
  painter->setPen(QPen(colour, 0));
  colour.setAlpha(50);
  painter->setBrush(colour);
  painter->drawRect(QRectF(QPointF(left, area.top()), QPointF(right, area.bottom())));
  painter->restore();
}

void CursorChartView::setMarkers(QList<MarkedPoint> markers) {
  m_markers = std::move(markers);
  viewport()->update();
}

std::optional<double> CursorChartView::frequencyAt(QPoint position) const {
  if (!m_series) return std::nullopt;
  const QPointF inChart = chart()->mapFromScene(mapToScene(position));
  if (!chart()->plotArea().contains(inChart)) return std::nullopt;
  return chart()->mapToValue(inChart, m_series).x();
}

double CursorChartView::frequencyAtX(double viewX) const {
  const QPointF inChart = chart()->mapFromScene(mapToScene(QPoint(qRound(viewX), 0)));
  return chart()->mapToValue(inChart, m_series).x();
}

void CursorChartView::mousePressEvent(QMouseEvent* event) {
  m_lastPressClicked = false;
  const QPoint at = event->position().toPoint();
  const bool pan = event->button() == Qt::MiddleButton ||
                   (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier));
  if (!frequencyAt(at) || (event->button() != Qt::LeftButton && !pan)) {
    // Past QChartView's own handling, which pans on other buttons and
    // dereferences the item under the pointer without looking for one.
    if (event->button() != Qt::LeftButton) return QGraphicsView::mousePressEvent(event);
    return QChartView::mousePressEvent(event);
  }
  event->accept();
  setFocus(Qt::MouseFocusReason);
  m_drag = pan ? Drag::Pan : Drag::Pending;
  m_pressedAt = m_draggedTo = at;
}

void CursorChartView::mouseMoveEvent(QMouseEvent* event) {
  QChartView::mouseMoveEvent(event);
  const QPoint at = event->position().toPoint();
  if (m_drag == Drag::Pan && m_series) {
    // The frequency that was under the pointer follows it.
    const double moved = frequencyAtX(m_draggedTo.x()) - frequencyAtX(at.x());
    m_draggedTo = at;
    if (moved != 0) emit panBy(moved);
    return;
  }
  if (m_drag == Drag::Pending && (at - m_pressedAt).manhattanLength() > kClickSlop) m_drag = Drag::Box;
  if (m_drag == Drag::Box) {
    m_draggedTo = at;
    viewport()->update();
  }
  if (const auto mhz = frequencyAt(at)) emit pointerAt(*mhz);
}

void CursorChartView::mouseReleaseEvent(QMouseEvent* event) {
  const Drag drag = std::exchange(m_drag, Drag::None);
  if (drag == Drag::None) return QChartView::mouseReleaseEvent(event);
  event->accept();
  const QPoint at = event->position().toPoint();
  if (drag == Drag::Pending) {
    if (const auto mhz = frequencyAt(m_pressedAt)) {
      m_lastPressClicked = true;
      emit clickedAt(*mhz);
    }
  } else if (drag == Drag::Box) {
    viewport()->update();
    const QRectF area = plotAreaInScene();
    const auto inArea = [&](QPoint p) {
      return std::clamp(mapToScene(p).x(), area.left(), area.right());
    };
    const double from = inArea(m_pressedAt), to = inArea(at);
    if (std::fabs(to - from) > kClickSlop) {
      const auto mhz = [&](double x) { return chart()->mapToValue(chart()->mapFromScene(QPointF(x, 0)), m_series).x(); };
      emit zoomTo(mhz(std::min(from, to)), mhz(std::max(from, to)));
    }
  }
}

void CursorChartView::wheelEvent(QWheelEvent* event) {
  const auto mhz = frequencyAt(event->position().toPoint());
  if (!mhz || event->angleDelta().y() == 0) return QChartView::wheelEvent(event);
  event->accept();
  emit zoomAt(*mhz, event->angleDelta().y() / 120.0);
}

void CursorChartView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!frequencyAt(event->position().toPoint())) return QChartView::mouseDoubleClickEvent(event);
  event->accept();
  m_drag = Drag::None;  // the release that follows is no click
  if (std::exchange(m_lastPressClicked, false)) emit clickTakenBack();
  emit zoomReset();
}

void CursorChartView::setFrequencyWindow(const AxisRange& mhz) {
  m_window = mhz;
  applyWindow();
  viewport()->update();
}

void CursorChartView::applyWindow() {
  // Before the first layout the plot area is empty: the view's width stands in.
  const double plotWidth = chart()->plotArea().width();
  m_tickedWidth = plotWidth;
  SetFrequencyAxis(m_frequency, m_window, plotWidth >= 1 ? plotWidth : 0.8 * width());
}

// The chart goes to the base constructor: setChart() would leave the view's
// own default chart undeleted.
SwrChartView::SwrChartView(QWidget* parent) : CursorChartView(NewChart(tr("SWR and return loss")), parent) {
  setObjectName(QStringLiteral("SwrChart"));
  QChart* chart = this->chart();
  QCategoryAxis* frequency = frequencyAxis();
  m_swrAxis = NewAxis(chart, tr("SWR"), Qt::AlignLeft);
  m_lossAxis = NewAxis(chart, tr("dB"), Qt::AlignRight);
  m_swr = NewLine(chart, tr("SWR"), frequency, m_swrAxis);
  m_returnLoss = NewLine(chart, tr("Return loss"), frequency, m_lossAxis);
  m_swr2 = NewLine(chart, tr("SWR 2"), frequency, m_swrAxis, Qt::DashLine);
  HideFromLegend(chart, m_swr2);
  setCursorSeries(m_swr);
  setMarkerCurves({{m_swr, &MarkedPoint::swr}});

  m_minimum = new QScatterSeries;
  m_minimum->setName(tr("Minimum SWR"));
  m_minimum->setMarkerSize(10);
  chart->addSeries(m_minimum);
  m_minimum->attachAxis(frequency);
  m_minimum->attachAxis(m_swrAxis);

  setRenderHint(QPainter::Antialiasing);
  applyPalette();
}

void SwrChartView::applyPalette() {
  const ChartPalette colours = ChartPaletteFor(palette());
  ApplyChartPalette(*chart(), colours);
  SetLineColour(m_swr, colours.swr);
  SetLineColour(m_returnLoss, colours.returnLoss);
  SetLineColour(m_swr2, colours.swr2);
  if (m_minimum->color() != colours.minimum) {
    m_minimum->setColor(colours.minimum);
    m_minimum->setBorderColor(colours.minimum);
  }
  for (qsizetype i = 0; i < m_overlays.size(); ++i)
    SetLineColour(m_overlays[i], CurveColour(m_overlayColours[i], colours));
}

void SwrChartView::showCurves(const PreviewCurves& curves) {
  setFrequencyWindow(curves.frequencyMHz);
  SetAxisRange(m_swrAxis, curves.swrAxis);
  SetAxisRange(m_lossAxis, curves.returnLossAxis);
  showLines(curves.swr, curves.returnLoss);
  m_swr2->replace({{curves.frequencyMHz.low, 2}, {curves.frequencyMHz.high, 2}});
  m_minimum->clear();
  if (curves.minimumSwr) m_minimum->append(*curves.minimumSwr);
  m_offScale = curves.swrOffScale;
}

void SwrChartView::showLines(const QList<QPointF>& swr, const QList<QPointF>& returnLoss) {
  m_swr->replace(swr);
  m_returnLoss->replace(returnLoss);
}

// A strip along the top edge where the SWR is off the axis, in the SWR
// curve's colour, with an arrow pointing up over each stretch.
void SwrChartView::drawForeground(QPainter* painter, const QRectF& rect) {
  const QRectF area = plotAreaInScene();
  if (!m_offScale.isEmpty()) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QColor colour = m_swr->pen().color();
    painter->setPen(Qt::NoPen);
    const double strip = 6;
    for (const AxisRange& range : m_offScale) {
      double left = sceneX(range.low), right = sceneX(range.high);
      if (right < area.left() || left > area.right()) continue;
      left = std::max(left, area.left());
      right = std::min(right, area.right());
      if (right - left < 3) left -= 1.5, right += 1.5;  // a single point stays visible
      colour.setAlpha(90);
      painter->setBrush(colour);
      painter->drawRect(QRectF(left, area.top(), right - left, strip));
      if (right - left >= 10) {
        const double middle = (left + right) / 2;
        colour.setAlpha(255);
        painter->setBrush(colour);
        painter->drawPolygon(QPolygonF{QPointF(middle - 4, area.top() + strip + 6), QPointF(middle + 4, area.top() + strip + 6),
                                       QPointF(middle, area.top() + strip)});
      }
    }
    painter->restore();
  }
  CursorChartView::drawForeground(painter, rect);
}

void SwrChartView::setOverlays(const QList<SweepOverlay>& overlays, const QString& currentName) {
  // Touching the series or their names lays the legend and the plot area
  // out again: nothing is touched when nothing changes.
  const QString swrName = overlays.isEmpty() ? tr("SWR") : currentName;
  if (overlays.isEmpty() && m_overlays.isEmpty() && m_swr->name() == swrName) return;
  QChart* chart = this->chart();
  for (QLineSeries* series : m_overlays) {
    chart->removeSeries(series);
    delete series;
  }
  m_overlays.clear();
  m_overlayColours.clear();
  for (const SweepOverlay& overlay : overlays) {
    QLineSeries* series = NewLine(chart, overlay.name, frequencyAxis(), m_swrAxis);
    series->replace(overlay.swr);
    m_overlays.append(series);
    m_overlayColours.append(overlay.colour);
  }
  if (m_swr->name() != swrName) m_swr->setName(swrName);
  applyPalette();
}

QPointF SwrChartView::marker() const { return m_minimum->count() ? m_minimum->at(0) : QPointF(); }

ImpedanceChartView::ImpedanceChartView(QWidget* parent) : CursorChartView(NewChart(tr("Impedance")), parent) {
  setObjectName(QStringLiteral("ImpedanceChart"));
  QChart* chart = this->chart();
  QCategoryAxis* frequency = frequencyAxis();
  m_resistanceAxis = NewAxis(chart, tr("R (Ohm)"), Qt::AlignLeft);
  m_reactanceAxis = NewAxis(chart, tr("X (Ohm)"), Qt::AlignRight);
  m_resistance = NewLine(chart, tr("R"), frequency, m_resistanceAxis);
  m_reactance = NewLine(chart, tr("X"), frequency, m_reactanceAxis);
  setCursorSeries(m_resistance);
  setMarkerCurves({{m_resistance, &MarkedPoint::resistance}, {m_reactance, &MarkedPoint::reactance}});
  setRenderHint(QPainter::Antialiasing);
  applyPalette();
}

void ImpedanceChartView::applyPalette() {
  const ChartPalette colours = ChartPaletteFor(palette());
  ApplyChartPalette(*chart(), colours);
  // Each side's labels in its curve's colour: which axis is R's shows at a glance.
  m_resistanceAxis->setLabelsColor(colours.resistance);
  m_reactanceAxis->setLabelsColor(colours.reactance);
  SetLineColour(m_resistance, colours.resistance);
  SetLineColour(m_reactance, colours.reactance);
}

void ImpedanceChartView::showCurves(const PreviewCurves& curves) {
  setFrequencyWindow(curves.frequencyMHz);
  SetAxisRange(m_resistanceAxis, curves.resistanceAxis);
  SetAxisRange(m_reactanceAxis, curves.reactanceAxis);
  showLines(curves.resistance, curves.reactance);
}

void ImpedanceChartView::showLines(const QList<QPointF>& resistance, const QList<QPointF>& reactance) {
  m_resistance->replace(resistance);
  m_reactance->replace(reactance);
}

}  // namespace lobeset::ui
