#pragma once
// A Smith chart of S11: the reflection plane inside the unit circle, with
// circles of constant normalised resistance and arcs of constant normalised
// reactance, the circle of the SWR limit, the sweep's trace and the
// minimum-SWR point.

#include <QList>
#include <QPalette>
#include <QPixmap>
#include <QPointF>
#include <QPolygonF>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "desktop/preview/preview_curves.h"
#include "desktop/preview/sweep_overlay.h"

namespace lobeset::ui {

struct ChartPalette;

class SmithChartWidget : public QWidget {
  Q_OBJECT

 public:
  explicit SmithChartWidget(QWidget* parent = nullptr);

  // `trace` holds S11 as (re, im), in sweep order.
  void setTrace(QList<QPointF> trace, std::optional<QPointF> marker);
  void clearTrace();
  // Pinned sweeps drawn under the trace in their colours, with a legend
  // naming each and the trace's own archive (`currentName`).
  void setOverlays(QList<SweepOverlay> overlays, const QString& currentName);
  [[nodiscard]] QStringList legendNames() const;  // empty without overlays

  // The circle where SWR is `limit` (2 until told).
  void setSwrLimit(double limit);
  [[nodiscard]] double swrLimit() const { return m_swrLimit; }

  // The preview's cursor: S11 of the point it is on, drawn as a ring.
  void setCursorPoint(std::optional<QPointF> gamma);
  [[nodiscard]] std::optional<QPointF> cursorPoint() const { return m_cursor; }
  // The frequency plots' window: the part of the trace inside it (`traceMHz`
  // gives each trace point's frequency) is drawn emphasised, the rest
  // dimmed; nothing dimmed without a window.
  void setHighlight(QList<double> traceMHz, std::optional<AxisRange> window);
  [[nodiscard]] std::optional<AxisRange> highlight() const { return m_highlight; }
  // Numbered markers, drawn as dots with their numbers.
  void setMarkers(QList<QPair<int, QPointF>> markers);
  [[nodiscard]] const QList<QPair<int, QPointF>>& markers() const { return m_markers; }

  // Where `gamma` is drawn, in widget coordinates.
  [[nodiscard]] QPoint positionOf(QPointF gamma) const;

  [[nodiscard]] QSize sizeHint() const override { return {280, 280}; }
  [[nodiscard]] QSize minimumSizeHint() const override { return {110, 110}; }

 signals:
  // The pointer is over the chart at this point of the reflection plane.
  void pointerAt(QPointF gamma);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void drawChart(QPainter& painter) const;
  void drawLegend(QPainter& painter, const ChartPalette& colours) const;
  void paintFromPicture(QPainter& painter);
  void drawCursor(QPainter& painter) const;
  void drawMarkers(QPainter& painter) const;

  QList<SweepOverlay> m_overlays;
  mutable QList<QPolygonF> m_overlayPolygons;  // in widget coordinates, for m_overlayPolygonsSize
  mutable QSize m_overlayPolygonsSize;
  double m_swrLimit = 2;
  QString m_currentName;
  QList<QPointF> m_trace;
  std::optional<QPointF> m_marker;
  std::optional<QPointF> m_cursor;
  QList<double> m_traceMHz;
  std::optional<AxisRange> m_highlight;
  QList<QPair<int, QPointF>> m_markers;
  QPixmap m_picture;  // the chart without the cursor
  QPalette m_picturePalette;
};

}  // namespace lobeset::ui
