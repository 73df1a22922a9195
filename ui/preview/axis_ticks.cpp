#include "axis_ticks.h"

#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace lobeset::ui {

double TickInterval(double span) {
  if (!(span > 0) || !std::isfinite(span)) return 1;
  const double rough = span / 5;
  const double decade = std::pow(10.0, std::floor(std::log10(rough)));
  for (double step : {1.0, 2.0, 5.0})
    if (step * decade >= rough) return step * decade;
  return 10 * decade;
}

int TickDecimals(double interval) {
  if (!(interval > 0) || !std::isfinite(interval)) return 0;
  // The tolerance keeps 0.1 (stored a little above) at one decimal.
  return std::clamp(static_cast<int>(std::ceil(-std::log10(interval) - 1e-9)), 0, 12);
}

void SetAxisRange(QValueAxis* axis, const AxisRange& range) {
  const double interval = TickInterval(range.high - range.low);
  // Fixed ticks (the axis's tick count, five) while range, interval and
  // anchor change one by one: in between, the old interval over the new
  // range could ask for any number of dynamic ticks.
  axis->setTickType(QValueAxis::TicksFixed);
  axis->setRange(range.low, range.high);
  axis->setTickInterval(interval);
  axis->setTickAnchor(std::ceil(range.low / interval) * interval);
  axis->setLabelFormat(QStringLiteral("%.%1f").arg(TickDecimals(interval)));
  axis->setTickType(QValueAxis::TicksDynamic);
}

double TicksAsked(const QValueAxis& axis) {
  if (axis.tickType() == QValueAxis::TicksFixed) return axis.tickCount();
  if (!(axis.tickInterval() > 0)) return INFINITY;
  return (axis.max() - axis.min()) / axis.tickInterval() + 1;
}

}  // namespace lobeset::ui
