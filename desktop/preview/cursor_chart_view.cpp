#include "cursor_chart_view.h"

#include <QCategoryAxis>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "desktop/preview/axis_ticks.h"

namespace lobeset::ui {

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
  connect(
      chart, &QChart::plotAreaChanged, this,
      [this](const QRectF& area) {
        if (std::fabs(area.width() - m_tickedWidth) >= 1) applyWindow();
      },
      Qt::QueuedConnection);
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

void CursorChartView::setPlanBands(QList<PlanBand> bands) {
  m_planBands = std::move(bands);
  viewport()->update();
}

void CursorChartView::changeEvent(QEvent* event) {
  QChartView::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) applyPalette();
}

void CursorChartView::drawForeground(QPainter* painter, const QRectF&) {
  if (!m_series) return;
  const QRectF area = plotAreaInScene();
  const auto xOf = [this](double mhz) { return sceneX(mhz); };
  DrawPlanBands(*painter, area, m_planBands, xOf, palette());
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
      emit clickedAt(*mhz, event->modifiers());
    }
  } else if (drag == Drag::Box) {
    viewport()->update();
    const QRectF area = plotAreaInScene();
    const auto inArea = [&](QPoint p) { return std::clamp(mapToScene(p).x(), area.left(), area.right()); };
    const double from = inArea(m_pressedAt), to = inArea(at);
    if (std::fabs(to - from) > kClickSlop) {
      const auto mhz = [&](double x) {
        return chart()->mapToValue(chart()->mapFromScene(QPointF(x, 0)), m_series).x();
      };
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

void CursorChartView::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  emit menuAsked(event->globalPos());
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

}  // namespace lobeset::ui
