#pragma once
// The two frequency plots of a preview: SWR with return loss, and R with X.

#include <QChartView>

#include "ui/preview/preview_curves.h"

class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace lobeset::ui {

// SWR (left axis) and return loss in dB (right axis) against MHz, with the
// SWR = 2 line and the minimum-SWR point marked.
class SwrChartView : public QChartView {
  Q_OBJECT

 public:
  explicit SwrChartView(QWidget* parent = nullptr);
  void showCurves(const PreviewCurves& curves);

  [[nodiscard]] QPointF marker() const;  // (0, 0) when there is none

 private:
  QLineSeries* m_swr;
  QLineSeries* m_returnLoss;
  QLineSeries* m_swr2;
  QScatterSeries* m_minimum;
  QValueAxis* m_frequency;
  QValueAxis* m_swrAxis;
  QValueAxis* m_lossAxis;
};

// Resistance and reactance in ohms against MHz.
class ImpedanceChartView : public QChartView {
  Q_OBJECT

 public:
  explicit ImpedanceChartView(QWidget* parent = nullptr);
  void showCurves(const PreviewCurves& curves);

 private:
  QLineSeries* m_resistance;
  QLineSeries* m_reactance;
  QValueAxis* m_frequency;
  QValueAxis* m_ohms;
};

}  // namespace lobeset::ui
