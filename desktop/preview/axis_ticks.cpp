#include "axis_ticks.h"

#include <QCategoryAxis>
#include <QFontMetricsF>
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
  if (const auto* categories = qobject_cast<const QCategoryAxis*>(&axis)) return categories->count();
  if (axis.tickType() == QValueAxis::TicksFixed) return axis.tickCount();
  if (!(axis.tickInterval() > 0)) return INFINITY;
  return (axis.max() - axis.min()) / axis.tickInterval() + 1;
}

}  // namespace lobeset::ui

namespace lobeset::ui {
namespace {

constexpr int kMostFrequencyTicks = 10;  // more only crowds the plot

// The next smaller round interval: 5 after 10, 2 after 5, 1 after 2.
double Finer(double interval) {
  const double decade = std::pow(10.0, std::floor(std::log10(interval) + 1e-9));
  const double step = interval / decade;
  if (step > 4.5) return 2 * decade;
  if (step > 1.5) return decade;
  return decade / 2;
}

// The smallest round interval not below `span`.
double CoarsestInterval(double span) {
  const double decade = std::pow(10.0, std::floor(std::log10(span)));
  for (double step : {1.0, 2.0, 5.0, 10.0})
    if (step * decade >= span * (1 - 1e-12)) return step * decade;
  return 10 * decade;
}

FrequencyTicks TicksEvery(const AxisRange& mhz, const FrequencyUnit& unit, double interval) {
  FrequencyTicks ticks{unit, {}, {}};
  const double low = unit.fromMHz(mhz.low), high = unit.fromMHz(mhz.high);
  const int decimals = TickDecimals(interval);
  const double first = std::ceil(low / interval - 1e-9), last = std::floor(high / interval + 1e-9);
  for (double k = first; k <= last && ticks.mhz.size() <= kMostTicks; ++k) {
    const double value = k * interval;
    ticks.mhz << value / unit.perMHz();
    ticks.labels << QString::number(value == 0 ? 0.0 : value, 'f', decimals);
  }
  return ticks;
}

}  // namespace

FrequencyTicks ChooseFrequencyTicks(const AxisRange& mhz, double pixels,
                                    const std::function<double(const QString&)>& labelWidth) {
  const FrequencyUnit unit = FrequencyUnitFor(mhz);
  const double span = unit.fromMHz(mhz.high - mhz.low);
  if (!(span > 0) || !std::isfinite(span) || !(pixels > 0)) return {unit, {}, {}};
  const double gap = std::max(labelWidth(QStringLiteral("00")), 8.0);
  const auto fits = [&](const FrequencyTicks& ticks, double interval) {
    if (ticks.mhz.size() > kMostFrequencyTicks) return false;
    double widest = 0;
    for (const QString& label : ticks.labels) widest = std::max(widest, labelWidth(label));
    return interval / span * pixels >= widest + gap;
  };
  double interval = CoarsestInterval(span);
  FrequencyTicks chosen = TicksEvery(mhz, unit, interval);
  if (!fits(chosen, interval)) {
    // Not even two labels fit: the one nearest the middle, if any.
    while (chosen.mhz.size() > 1) {
      const double middle = (mhz.low + mhz.high) / 2;
      const qsizetype far =
          std::fabs(chosen.mhz.front() - middle) > std::fabs(chosen.mhz.back() - middle) ? 0 : chosen.mhz.size() - 1;
      chosen.mhz.removeAt(far);
      chosen.labels.removeAt(far);
    }
    return chosen;
  }
  for (;;) {
    const double finer = Finer(interval);
    FrequencyTicks candidate = TicksEvery(mhz, unit, finer);
    if (!fits(candidate, finer)) return chosen;
    chosen = std::move(candidate);
    interval = finer;
  }
}

FrequencyTicks SetFrequencyAxis(QCategoryAxis* axis, const AxisRange& mhz, double pixels) {
  const QFontMetricsF metrics(axis->labelsFont());
  FrequencyTicks ticks =
      ChooseFrequencyTicks(mhz, pixels, [&metrics](const QString& label) { return metrics.horizontalAdvance(label); });
  const QString title = QStringLiteral("Frequency (%1)").arg(ticks.unit.text());
  if (axis->titleText() != title) axis->setTitleText(title);
  // Nothing to do when the same ticks are asked for again (a resize that
  // keeps them): every change lays the chart out anew.
  if (axis->min() == mhz.low && axis->max() == mhz.high && axis->categoriesLabels() == ticks.labels) return ticks;
  for (const QString& label : axis->categoriesLabels()) axis->remove(label);
  axis->setRange(mhz.low, mhz.high);
  axis->setStartValue(mhz.low);
  for (qsizetype i = 0; i < ticks.mhz.size(); ++i) axis->append(ticks.labels[i], ticks.mhz[i]);
  return ticks;
}

}  // namespace lobeset::ui
