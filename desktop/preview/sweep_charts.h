#pragma once
// The two frequency plots of a preview: SWR with return loss, and R with X.

#include <QList>
#include <QPair>
#include <optional>

#include "desktop/preview/cursor_chart_view.h"
#include "desktop/preview/preview_curves.h"
#include "desktop/preview/sweep_overlay.h"

class QAbstractSeries;
class QCategoryAxis;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace lobeset::ui {

// SWR (left axis) and return loss in dB (right axis) against MHz, with the
// SWR = 2 line and the minimum-SWR point marked.
class SwrChartView : public CursorChartView {
  Q_OBJECT

 public:
  explicit SwrChartView(QWidget* parent = nullptr);
  void showCurves(const PreviewCurves& curves);
  // Replaces the SWR and return loss lines, keeping the axes.
  void showLines(const QList<QPointF>& swr, const QList<QPointF>& returnLoss);
  // Pinned sweeps, drawn as SWR lines in their colours on the same axes.
  // With any shown, the previewed sweep's SWR line is named `currentName`.
  void setOverlays(const QList<SweepOverlay>& overlays, const QString& currentName);

  [[nodiscard]] QPointF marker() const;  // (0, 0) when there is none
  // Where the SWR goes above the top of its axis (MHz), shaded along the
  // top edge with an arrow.
  [[nodiscard]] const QList<AxisRange>& offScale() const { return m_offScale; }

 protected:
  void drawForeground(QPainter* painter, const QRectF& rect) override;
  void applyPalette() override;

 private:
  QList<QLineSeries*> m_overlays;
  QList<AxisRange> m_offScale;
  QList<QColor> m_overlayColours;  // as chosen; drawn through the palette
  QLineSeries* m_swr;
  QLineSeries* m_returnLoss;
  QLineSeries* m_swr2;
  QScatterSeries* m_minimum;
  QValueAxis* m_swrAxis;
  QValueAxis* m_lossAxis;
};

// Resistance (left axis) and reactance (right axis) in ohms against MHz.
class ImpedanceChartView : public CursorChartView {
  Q_OBJECT

 public:
  explicit ImpedanceChartView(QWidget* parent = nullptr);
  void showCurves(const PreviewCurves& curves);
  // Replaces the R and X lines, keeping the axes.
  void showLines(const QList<QPointF>& resistance, const QList<QPointF>& reactance);

 protected:
  void applyPalette() override;

 private:
  QLineSeries* m_resistance;
  QLineSeries* m_reactance;
  QValueAxis* m_resistanceAxis;
  QValueAxis* m_reactanceAxis;
};

}  // namespace lobeset::ui
