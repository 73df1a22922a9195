#pragma once
// The plain plot of the measuring windows (distance view, matching helper):
// one curve against one axis, a few marked points on it, a dashed level
// across it, in the preview's colours.

#include <QChartView>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace lobeset::ui {

class MeasureChart : public QChartView {
  Q_OBJECT

 public:
  explicit MeasureChart(QWidget* parent = nullptr);

  void setTitles(const QString& x, const QString& y);
  // The curve (points in order of x), the marked points and the level
  // (nothing: none); the axes span the curve, or `yRange` when given.
  void show(const std::vector<QPointF>& curve, const std::vector<QPointF>& marked = {},
            std::optional<double> level = std::nullopt, std::optional<QPointF> yRange = std::nullopt);
  [[nodiscard]] const QLineSeries* curve() const { return m_curve; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void applyPalette();

  QLineSeries* m_curve;
  QScatterSeries* m_marked;
  QLineSeries* m_level;
  QValueAxis* m_x;
  QValueAxis* m_y;
};

}  // namespace lobeset::ui
