#include "smith_chart_widget.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <climits>
#include <cmath>

#include "desktop/preview/chart_palette.h"

namespace lobeset::ui {
namespace {

constexpr double kGridResistances[] = {0.2, 0.5, 1, 2, 5};
constexpr double kGridReactances[] = {0.2, 0.5, 1, 2, 5};
// |S11| where the SWR is `swr`.
double ReflectionAt(double swr) { return (swr - 1) / (swr + 1); }

// Maps the reflection plane (unit circle) onto the widget's square.
class PlaneToWidget {
 public:
  explicit PlaneToWidget(const QRectF& area)
      : m_centre(area.center()), m_radius(std::min(area.width(), area.height()) / 2) {}
  QPointF toPlane(QPointF widget) const {
    return {(widget.x() - m_centre.x()) / m_radius, (m_centre.y() - widget.y()) / m_radius};
  }
  QPointF operator()(QPointF gamma) const {
    return {m_centre.x() + gamma.x() * m_radius, m_centre.y() - gamma.y() * m_radius};
  }
  QRectF circle(QPointF centre, double radius) const {
    const QPointF c = (*this)(centre);
    const double r = radius * m_radius;
    return {c.x() - r, c.y() - r, 2 * r, 2 * r};
  }
  double radius() const { return m_radius; }

 private:
  QPointF m_centre;
  double m_radius;
};

void DrawGrid(QPainter& painter, const PlaneToWidget& map, const ChartPalette& colours, double swrLimit) {
  const QRectF unit = map.circle({0, 0}, 1);
  QPainterPath inside;
  inside.addEllipse(unit);

  painter.setPen(QPen(colours.grid, 0));
  painter.setClipPath(inside);
  // Constant resistance r: centre (r / (r + 1), 0), radius 1 / (r + 1).
  for (double r : kGridResistances) painter.drawEllipse(map.circle({r / (r + 1), 0}, 1 / (r + 1)));
  // Constant reactance x: centre (1, ±1 / x), radius 1 / |x|; only the
  // part inside the unit circle belongs to the chart. Cut as a path, not
  // only clipped: an SVG drawing ignores the clip, and the circles would
  // spill over the plots beside the chart.
  for (double x : kGridReactances) {
    for (double side : {1.0, -1.0}) {
      QPainterPath circle;
      circle.addEllipse(map.circle({1, side / x}, 1 / x));
      painter.drawPath(circle.intersected(inside));
    }
  }
  painter.drawLine(map({-1, 0}), map({1, 0}));
  painter.setClipping(false);

  painter.setPen(QPen(colours.frame, 0));
  painter.drawEllipse(unit);
  painter.setPen(QPen(colours.swr2, 0, Qt::DashLine));
  painter.drawEllipse(map.circle({0, 0}, ReflectionAt(swrLimit)));
}

// The trace as a polyline, leaving out points that land on the pixel of the
// point before: a long sweep draws as fast as a short one.
QPolygonF TracePolygon(const QList<QPointF>& trace, const PlaneToWidget& map) {
  QPolygonF polygon;
  QPoint lastPixel(INT_MIN, INT_MIN);
  for (const QPointF& gamma : trace) {
    const QPointF p = map(gamma);
    const QPoint pixel = p.toPoint();
    if (pixel == lastPixel) continue;
    lastPixel = pixel;
    polygon.append(p);
  }
  return polygon;
}

// The trace, or with a window the part inside it emphasised over the whole
// trace dimmed. Points outside the window split the emphasised part.
void DrawTrace(QPainter& painter, const QList<QPointF>& trace, const QList<double>& traceMHz,
               const std::optional<AxisRange>& window, const PlaneToWidget& map, const QColor& colour) {
  if (!window || traceMHz.size() != trace.size()) {
    painter.setPen(QPen(colour, 1.5));
    painter.drawPolyline(TracePolygon(trace, map));
    return;
  }
  QColor dimmed = colour;
  dimmed.setAlpha(70);
  painter.setPen(QPen(dimmed, 1));
  painter.drawPolyline(TracePolygon(trace, map));
  painter.setPen(QPen(colour, 2.5));
  QList<QPointF> run;
  const auto drawRun = [&] {
    if (run.size() == 1) painter.drawPoint(map(run.front()));
    if (run.size() > 1) painter.drawPolyline(TracePolygon(run, map));
    run.clear();
  };
  for (qsizetype i = 0; i < trace.size(); ++i) {
    if (traceMHz[i] >= window->low && traceMHz[i] <= window->high)
      run.append(trace[i]);
    else
      drawRun();
  }
  drawRun();
}

PlaneToWidget Mapping(const QWidget& widget) {
  const double margin = QFontMetricsF(widget.font()).height() + 4;
  return PlaneToWidget(QRectF(widget.rect()).adjusted(margin, margin, -margin, -margin));
}

}  // namespace

SmithChartWidget::SmithChartWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SmithChart"));
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);  // a click lets the arrow keys step the cursor
}

void SmithChartWidget::drawChart(QPainter& painter) const {
  const ChartPalette colours = ChartPaletteFor(palette());
  painter.fillRect(rect(), colours.background);
  painter.setRenderHint(QPainter::Antialiasing);

  const QFontMetricsF metrics(font());
  const double margin = metrics.height() + 4;
  const PlaneToWidget map = Mapping(*this);
  DrawGrid(painter, map, colours, m_swrLimit);

  painter.setPen(colours.text);
  painter.drawText(QRectF(0, 0, width(), margin), Qt::AlignCenter, QStringLiteral("S11"));
  painter.setPen(colours.swr2);
  painter.drawText(map({0, -ReflectionAt(m_swrLimit)}) + QPointF(4, metrics.ascent()),
                   QStringLiteral("SWR %1").arg(m_swrLimit));

  // The trace may leave the unit circle (|S11| > 1); keep it inside the widget.
  painter.setClipRect(rect());
  // The pinned traces change only with the pins and the size: their
  // polygons are kept, so that zooming redraws a long trace only once.
  if (m_overlayPolygonsSize != size() || m_overlayPolygons.size() != m_overlays.size()) {
    m_overlayPolygons.clear();
    for (const SweepOverlay& overlay : m_overlays) m_overlayPolygons.append(TracePolygon(overlay.reflection, map));
    m_overlayPolygonsSize = size();
  }
  for (qsizetype i = 0; i < m_overlays.size(); ++i) {
    painter.setPen(QPen(CurveColour(m_overlays[i].colour, colours), 1.5));
    painter.drawPolyline(m_overlayPolygons[i]);
  }
  DrawTrace(painter, m_trace, m_traceMHz, m_highlight, map, colours.swr);
  drawLegend(painter, colours);

  if (m_marker) {
    painter.setPen(QPen(colours.minimum, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(map(*m_marker), 5, 5);
  }
}

void SmithChartWidget::setSwrLimit(double limit) {
  if (limit == m_swrLimit) return;
  m_swrLimit = limit;
  m_picture = QPixmap();
  update();
}

void SmithChartWidget::setCursorPoint(std::optional<QPointF> gamma) {
  if (gamma == m_cursor) return;
  m_cursor = gamma;
  update();
}

QPoint SmithChartWidget::positionOf(QPointF gamma) const { return Mapping(*this)(gamma).toPoint(); }

void SmithChartWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPointF gamma = Mapping(*this).toPlane(event->position());
  if (std::hypot(gamma.x(), gamma.y()) <= 1.05) emit pointerAt(gamma);
  QWidget::mouseMoveEvent(event);
}

void SmithChartWidget::setTrace(QList<QPointF> trace, std::optional<QPointF> marker) {
  m_trace = std::move(trace);
  m_marker = marker;
  m_highlight.reset();  // until the window of the new trace is given
  m_picture = QPixmap();
  update();
}

void SmithChartWidget::setHighlight(QList<double> traceMHz, std::optional<AxisRange> window) {
  // The trace is drawn again only when what is emphasised changes.
  const auto same = [](const std::optional<AxisRange>& a, const std::optional<AxisRange>& b) {
    return a.has_value() == b.has_value() && (!a || (a->low == b->low && a->high == b->high));
  };
  if (same(window, m_highlight) && traceMHz.isSharedWith(m_traceMHz)) return;
  m_traceMHz = std::move(traceMHz);
  m_highlight = window;
  m_picture = QPixmap();
  update();
}

void SmithChartWidget::setMarkers(QList<QPair<int, QPointF>> markers) {
  m_markers = std::move(markers);
  update();
}

void SmithChartWidget::setOverlays(QList<SweepOverlay> overlays, const QString& currentName) {
  m_overlays = std::move(overlays);
  m_overlayPolygons.clear();
  m_currentName = currentName;
  m_picture = QPixmap();
  update();
}

QStringList SmithChartWidget::legendNames() const {
  if (m_overlays.isEmpty()) return {};
  QStringList names;
  for (const SweepOverlay& overlay : m_overlays) names << overlay.name;
  names << m_currentName;
  return names;
}

// One short line per sweep in the top left corner, in the sweep's colour;
// the corner outside the unit circle is free.
void SmithChartWidget::drawLegend(QPainter& painter, const ChartPalette& colours) const {
  if (m_overlays.isEmpty()) return;
  const QFontMetricsF metrics(font());
  const double line = metrics.height();
  double y = line;
  const auto entry = [&](const QString& name, const QColor& colour) {
    painter.setPen(QPen(colour, 2));
    painter.drawLine(QPointF(4, y + line / 2), QPointF(16, y + line / 2));
    painter.setPen(colours.text);
    painter.drawText(QRectF(20, y, width() - 24, line), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(name, Qt::ElideMiddle, width() / 3.0));
    y += line;
  };
  for (const SweepOverlay& overlay : m_overlays) entry(overlay.name, CurveColour(overlay.colour, colours));
  entry(m_currentName, colours.swr);
}

void SmithChartWidget::clearTrace() { setTrace({}, std::nullopt); }

void SmithChartWidget::paintEvent(QPaintEvent*) {
  // The chart and its trace are drawn once into a picture; moving the
  // cursor redraws only the ring over it, also over a million points.
  QPainter painter(this);
  if (painter.paintEngine()->type() != QPaintEngine::Raster ||
      painter.deviceTransform().type() > QTransform::TxTranslate) {
    // Rendered into an SVG or a scaled image being saved: drawn as vectors
    // or at the image's resolution, not as the screen's picture scaled up.
    drawChart(painter);
  } else {
    paintFromPicture(painter);
  }
  drawMarkers(painter);
  drawCursor(painter);
}

// Over the picture, like the cursor: placing a marker redraws no trace.
void SmithChartWidget::drawMarkers(QPainter& painter) const {
  if (m_markers.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const PlaneToWidget map = Mapping(*this);
  const QColor fill = palette().highlight().color();
  const QFontMetricsF metrics(font());
  for (const auto& [number, gamma] : m_markers) {
    const QPointF at = map(gamma);
    painter.setPen(QPen(fill, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at, 4, 4);
    const QString text = QString::number(number);
    const double width = metrics.horizontalAdvance(text) + 6;
    const QRectF flag(at.x() + 5, at.y() - 5 - metrics.height(), width, metrics.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(flag, 3, 3);
    painter.setPen(palette().highlightedText().color());
    painter.drawText(flag, Qt::AlignCenter, text);
  }
  painter.restore();
}

void SmithChartWidget::paintFromPicture(QPainter& painter) {
  const qreal ratio = devicePixelRatioF();
  if (m_picture.isNull() || m_picture.size() != size() * ratio || m_picturePalette != palette()) {
    m_picture = QPixmap(size() * ratio);
    m_picture.setDevicePixelRatio(ratio);
    m_picturePalette = palette();
    QPainter picture(&m_picture);
    drawChart(picture);
  }
  painter.drawPixmap(0, 0, m_picture);
}

void SmithChartWidget::drawCursor(QPainter& painter) const {
  painter.setRenderHint(QPainter::Antialiasing);
  const PlaneToWidget map = Mapping(*this);
  if (m_cursor) {
    const QPointF c = map(*m_cursor);
    painter.setPen(QPen(ChartPaletteFor(palette()).text, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(c, 7, 7);
    painter.drawLine(c - QPointF(11, 0), c - QPointF(4, 0));
    painter.drawLine(c + QPointF(4, 0), c + QPointF(11, 0));
    painter.drawLine(c - QPointF(0, 11), c - QPointF(0, 4));
    painter.drawLine(c + QPointF(0, 4), c + QPointF(0, 11));
  }
}

}  // namespace lobeset::ui
