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
#include "preview/impedance_views.h"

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

// The impedance against MHz in the view chosen (impedance_views.h): R
// (left axis) and X (right axis) in ohms, |Z| in ohms and its phase in
// degrees, or Q alone.
class ImpedanceChartView : public CursorChartView {
  Q_OBJECT

 public:
  explicit ImpedanceChartView(QWidget* parent = nullptr);
  // Names the axes and lines for `view`; the lines are drawn again by
  // whoever chose it.
  void setView(ImpedanceView view);
  [[nodiscard]] ImpedanceView view() const { return m_view; }
  void showCurves(const PreviewCurves& curves);
  // Replaces the lines of the view's two values (the second is left empty
  // for Q), keeping the axes.
  void showLines(const QList<QPointF>& first, const QList<QPointF>& second);
  // Pinned sweeps, each drawn as a solid line and a dashed one in its
  // colour; their lines come with showOverlayLines. With any shown, the
  // previewed sweep's first line is named after `currentName`.
  void setOverlays(const QList<SweepOverlay>& overlays, const QString& currentName);
  void showOverlayLines(qsizetype overlay, const QList<QPointF>& first, const QList<QPointF>& second);
  [[nodiscard]] const QList<OverlayLines>& overlays() const { return m_overlays; }

  // The right range is ignored for a view of one value.
  void setValueAxes(const AxisRange& left, const AxisRange& right);
  [[nodiscard]] AxisRange leftRange() const;
  [[nodiscard]] AxisRange rightRange() const;

 protected:
  void applyPalette() override;

 private:
  void nameLines();

  ImpedanceView m_view = ImpedanceView::kResistanceReactance;
  QString m_currentName;  // empty while no sweep is pinned
  QList<OverlayLines> m_overlays;
  QLineSeries* m_first;
  QLineSeries* m_second;
  QValueAxis* m_leftAxis;
  QValueAxis* m_rightAxis;
};

}  // namespace lobeset::ui
