#pragma once
// The two frequency plots of a preview: SWR with return loss, and R with X.
// Each draws the previewed sweep and every pinned one; its value axes are
// set from outside (fitted to what is visible, or locked by the user).

#include <QList>
#include <QPair>
#include <optional>

#include "desktop/preview/cursor_chart_view.h"
#include "desktop/preview/preview_curves.h"
#include "desktop/preview/sweep_overlay.h"

class QAbstractAxis;
class QAbstractSeries;
class QCategoryAxis;
class QLineSeries;
class QLogValueAxis;
class QScatterSeries;
class QValueAxis;

namespace lobeset::ui {

struct ChartPalette;

// A pinned sweep's two lines on a plot, both in its colour: the first solid
// and named in the legend, the second dashed.
struct OverlayLines {
  QLineSeries* first = nullptr;
  QLineSeries* second = nullptr;
  QColor colour;  // as chosen; drawn through the palette
};

// SWR (left axis, linear or logarithmic) and return loss in dB (right axis)
// against MHz, with the line at the SWR limit, the bands at or below it
// shaded, and the minimum-SWR point marked.
class SwrChartView : public CursorChartView {
  Q_OBJECT

 public:
  explicit SwrChartView(QWidget* parent = nullptr);
  void showCurves(const PreviewCurves& curves);
  // Replaces the SWR and return loss lines, keeping the axes.
  void showLines(const QList<QPointF>& swr, const QList<QPointF>& returnLoss);
  // Pinned sweeps, each drawn as an SWR line and a dashed return loss line
  // in its colour. With any shown, the previewed sweep's SWR line is named
  // `currentName`.
  void setOverlays(const QList<SweepOverlay>& overlays, const QString& currentName);
  void showOverlayLines(qsizetype overlay, const QList<QPointF>& swr, const QList<QPointF>& returnLoss);
  [[nodiscard]] const QList<OverlayLines>& overlays() const { return m_overlays; }

  void setValueAxes(const AxisRange& swr, const AxisRange& returnLoss, bool logarithmicSwr);
  [[nodiscard]] AxisRange swrRange() const;
  [[nodiscard]] AxisRange returnLossRange() const;
  [[nodiscard]] bool isSwrLogarithmic() const;
  // The SWR limit's line across `window`, and the previewed sweep's bands
  // at that limit (MHz), shaded.
  void setSwrLimit(double limit, const AxisRange& window, QList<AxisRange> bands);
  [[nodiscard]] const QList<AxisRange>& shadedBands() const { return m_bands; }

  [[nodiscard]] QPointF marker() const;  // (0, 0) when there is none
  // Where the previewed sweep's SWR goes above the top of its axis (MHz),
  // shaded along the top edge with an arrow.
  [[nodiscard]] const QList<AxisRange>& offScale() const { return m_offScale; }

 protected:
  void drawForeground(QPainter* painter, const QRectF& rect) override;
  void applyPalette() override;

 private:
  void useSwrAxis(QAbstractAxis* axis);
  void findOffScale();
  void drawOffScale(QPainter* painter, const QRectF& area) const;
  void drawBands(QPainter* painter, const QRectF& area) const;

  QList<OverlayLines> m_overlays;
  QList<AxisRange> m_offScale;
  QList<AxisRange> m_bands;
  QList<QPointF> m_swrLine;  // as drawn, for finding where it is off the axis
  QLineSeries* m_swr;
  QLineSeries* m_returnLoss;
  QLineSeries* m_swrLimit;
  QScatterSeries* m_minimum;
  QValueAxis* m_linearSwrAxis;
  QLogValueAxis* m_logSwrAxis;
  QAbstractAxis* m_swrAxis;  // whichever of the two is on the chart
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
  // Pinned sweeps, each drawn as an R line and a dashed X line in its
  // colour; with any shown, the previewed sweep's R line is named
  // `currentName`.
  void setOverlays(const QList<SweepOverlay>& overlays, const QString& currentName);
  void showOverlayLines(qsizetype overlay, const QList<QPointF>& resistance, const QList<QPointF>& reactance);
  [[nodiscard]] const QList<OverlayLines>& overlays() const { return m_overlays; }

  void setValueAxes(const AxisRange& resistance, const AxisRange& reactance);
  [[nodiscard]] AxisRange resistanceRange() const;
  [[nodiscard]] AxisRange reactanceRange() const;

 protected:
  void applyPalette() override;

 private:
  QList<OverlayLines> m_overlays;
  QLineSeries* m_resistance;
  QLineSeries* m_reactance;
  QValueAxis* m_resistanceAxis;
  QValueAxis* m_reactanceAxis;
};

}  // namespace lobeset::ui
