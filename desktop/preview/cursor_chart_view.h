#pragma once
// A frequency plot of the preview with its cursor, markers and the mouse
// gestures that zoom and pan; the SWR and impedance plots build on it.

#include <QChartView>
#include <QList>
#include <QPair>
#include <optional>

#include "desktop/preview/band_plan_shading.h"
#include "desktop/preview/preview_curves.h"

class QAbstractSeries;
class QCategoryAxis;

namespace lobeset::ui {

// A numbered marker on a measured point, as the plots draw it.
struct MarkedPoint {
  int number = 0;
  double mhz = 0;
  double swr = 0;
  double resistance = 0;
  double reactance = 0;
  double magnitude = 0;  // |Z|
  double phase = 0;      // of Z, degrees
  double quality = 0;    // Q; NaN where R is not above 0
};

// A frequency plot with the preview's cursor: a vertical line at the
// cursor's frequency, and the frequency under the pointer reported as it
// moves over the plot area. A click, a dragged box, a drag with the middle
// button or with Shift held are reported for the preview to act on; the
// view changes nothing by itself.
class CursorChartView : public QChartView {
  Q_OBJECT

 public:
  explicit CursorChartView(QChart* chart, QWidget* parent = nullptr);

  // Farther than this between press and release, the pointer was dragged.
  static constexpr int kClickSlop = 4;

  void setCursorFrequency(std::optional<double> mhz);
  [[nodiscard]] std::optional<double> cursorFrequency() const { return m_cursor; }
  // Where `mhz` is drawn, in the view's coordinates; for the tests and the
  // benchmark, which move the pointer there.
  [[nodiscard]] QPoint positionOf(double mhz) const;

  // The frequencies shown; zooming changes them for every plot at once.
  // The axis is labelled in the unit that suits them, with as many ticks
  // as its width holds apart.
  void setFrequencyWindow(const AxisRange& mhz);
  [[nodiscard]] AxisRange frequencyWindow() const { return m_window; }
  [[nodiscard]] QCategoryAxis* frequencyAxis() const { return m_frequency; }

  // Numbered markers, drawn on the plot's curves with their numbers.
  void setMarkers(QList<MarkedPoint> markers);
  [[nodiscard]] const QList<MarkedPoint>& markers() const { return m_markers; }

  // The bands of the chosen plan, shaded across the plot (ShadeBandPlan).
  void setPlanBands(QList<PlanBand> bands);
  [[nodiscard]] const QList<PlanBand>& planBands() const { return m_planBands; }

 signals:
  void pointerAt(double mhz);
  // The wheel turned over the plot area at `mhz`: notches up (> 0) zoom in.
  void zoomAt(double mhz, double notches);
  // A double click asks for the whole sweep again.
  void zoomReset();
  // A left click (press and release in one place) on the plot area, with
  // the keys held at the release, and that click found to be the first of
  // a double click.
  void clickedAt(double mhz, Qt::KeyboardModifiers modifiers);
  void clickTakenBack();
  // A box dragged with the left button from one frequency to another.
  void zoomTo(double fromMHz, double toMHz);
  // A drag with the middle button or with Shift: the plot should move by
  // `mhz` (> 0: towards higher frequencies).
  void panBy(double mhz);
  // A right click or the menu key asks for the plot's menu, at `global`.
  void menuAsked(QPoint global);

 protected:
  void setCursorSeries(QAbstractSeries* series) { m_series = series; }
  // Which curves a marker is drawn on, and its value on each.
  using MarkerCurve = QPair<QAbstractSeries*, double MarkedPoint::*>;
  void setMarkerCurves(QList<MarkerCurve> curves) { m_markerCurves = std::move(curves); }
  // The plot area in scene coordinates, and x of `mhz` there.
  [[nodiscard]] QRectF plotAreaInScene() const;
  [[nodiscard]] double sceneX(double mhz) const;

  // The chart's and the curves' colours from the widget's palette; again
  // whenever the palette (the desktop's theme) changes.
  virtual void applyPalette() = 0;
  void changeEvent(QEvent* event) override;
  void drawForeground(QPainter* painter, const QRectF& rect) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  enum class Drag { None, Pending, Box, Pan };
  [[nodiscard]] std::optional<double> frequencyAt(QPoint position) const;
  [[nodiscard]] double frequencyAtX(double viewX) const;
  void applyWindow();
  void drawMarkers(QPainter* painter, const QRectF& area) const;
  void drawBox(QPainter* painter, const QRectF& area) const;

  QAbstractSeries* m_series = nullptr;  // whose axes map frequency to x
  QCategoryAxis* m_frequency = nullptr;
  AxisRange m_window;
  double m_tickedWidth = -1;  // plot width the ticks were chosen for
  std::optional<double> m_cursor;
  QList<MarkerCurve> m_markerCurves;
  QList<MarkedPoint> m_markers;
  QList<PlanBand> m_planBands;
  Drag m_drag = Drag::None;
  bool m_lastPressClicked = false;
  QPoint m_pressedAt;
  QPoint m_draggedTo;
};

}  // namespace lobeset::ui
