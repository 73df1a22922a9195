#pragma once
// The two frequency plots of a preview: SWR with return loss, and R with X.

#include <QChartView>
#include <optional>

#include "ui/preview/preview_curves.h"
#include "ui/preview/sweep_overlay.h"

class QAbstractSeries;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace lobeset::ui {

// A frequency plot with the preview's cursor: a vertical line at the
// cursor's frequency, and the frequency under the pointer reported as it
// moves over the plot area.
class CursorChartView : public QChartView {
  Q_OBJECT

 public:
  explicit CursorChartView(QChart* chart, QWidget* parent = nullptr);

  void setCursorFrequency(std::optional<double> mhz);
  [[nodiscard]] std::optional<double> cursorFrequency() const { return m_cursor; }
  // Where `mhz` is drawn, in the view's coordinates; for the tests and the
  // benchmark, which move the pointer there.
  [[nodiscard]] QPoint positionOf(double mhz) const;

  // The frequencies shown; zooming changes them for every plot at once.
  void setFrequencyWindow(const AxisRange& mhz);
  [[nodiscard]] AxisRange frequencyWindow() const;

 signals:
  void pointerAt(double mhz);
  // The wheel turned over the plot area at `mhz`: notches up (> 0) zoom in.
  void zoomAt(double mhz, double notches);
  // A double click asks for the whole sweep again.
  void zoomReset();

 protected:
  void setCursorSeries(QAbstractSeries* series) { m_series = series; }
  void drawForeground(QPainter* painter, const QRectF& rect) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  [[nodiscard]] std::optional<double> frequencyAt(QPoint position) const;

  QAbstractSeries* m_series = nullptr;  // whose axes map frequency to x
  std::optional<double> m_cursor;
};

// SWR (left axis) and return loss in dB (right axis) against MHz, with the
// SWR = 2 line and the minimum-SWR point marked.
class SwrChartView : public CursorChartView {
  Q_OBJECT

 public:
  explicit SwrChartView(QWidget* parent = nullptr);
  void showCurves(const PreviewCurves& curves);
  // Pinned sweeps, drawn as SWR lines in their colours on the same axes.
  // With any shown, the previewed sweep's SWR line is named `currentName`.
  void setOverlays(const QList<SweepOverlay>& overlays, const QString& currentName);

  [[nodiscard]] QPointF marker() const;  // (0, 0) when there is none

 private:
  QList<QLineSeries*> m_overlays;
  QLineSeries* m_swr;
  QLineSeries* m_returnLoss;
  QLineSeries* m_swr2;
  QScatterSeries* m_minimum;
  QValueAxis* m_frequency;
  QValueAxis* m_swrAxis;
  QValueAxis* m_lossAxis;
};

// Resistance (left axis) and reactance (right axis) in ohms against MHz.
class ImpedanceChartView : public CursorChartView {
  Q_OBJECT

 public:
  explicit ImpedanceChartView(QWidget* parent = nullptr);
  void showCurves(const PreviewCurves& curves);

 private:
  QLineSeries* m_resistance;
  QLineSeries* m_reactance;
  QValueAxis* m_frequency;
  QValueAxis* m_resistanceAxis;
  QValueAxis* m_reactanceAxis;
};

}  // namespace lobeset::ui
