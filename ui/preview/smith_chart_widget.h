#pragma once
// A Smith chart of S11: the reflection plane inside the unit circle, with
// circles of constant normalised resistance and arcs of constant normalised
// reactance, the SWR = 2 circle, the sweep's trace and the minimum-SWR point.

#include <QList>
#include <QPointF>
#include <QWidget>
#include <optional>

namespace lobeset::ui {

class SmithChartWidget : public QWidget {
  Q_OBJECT

 public:
  explicit SmithChartWidget(QWidget* parent = nullptr);

  // `trace` holds S11 as (re, im), in sweep order.
  void setTrace(QList<QPointF> trace, std::optional<QPointF> marker);
  void clearTrace();

  [[nodiscard]] QSize sizeHint() const override { return {280, 280}; }
  [[nodiscard]] QSize minimumSizeHint() const override { return {110, 110}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<QPointF> m_trace;
  std::optional<QPointF> m_marker;
};

}  // namespace lobeset::ui
