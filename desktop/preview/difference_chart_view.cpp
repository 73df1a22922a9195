#include "difference_chart_view.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "desktop/preview/axis_ticks.h"
#include "desktop/preview/chart_palette.h"
#include "desktop/preview/value_axes.h"

namespace lobeset::ui {
namespace {

QChart* NewChart() {
  auto* chart = new QChart;
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setMargins(QMargins(4, 4, 4, 4));
  chart->setBackgroundRoundness(0);
  return chart;
}

QLineSeries* NewLine(QChart* chart, const QString& name, QAbstractAxis* x, QAbstractAxis* y, const QPen& pen) {
  auto* series = new QLineSeries;
  series->setName(name);
  series->setPen(pen);
  chart->addSeries(series);
  series->attachAxis(x);
  series->attachAxis(y);
  return series;
}

void SetLineColour(QLineSeries* series, const QColor& colour) {
  QPen pen = series->pen();
  if (pen.color() == colour) return;
  pen.setColor(colour);
  series->setPen(pen);
}

}  // namespace

DifferenceChartView::DifferenceChartView(QWidget* parent) : CursorChartView(NewChart(), parent) {
  setObjectName(QStringLiteral("DifferenceChart"));
  QChart* chart = this->chart();
  m_values = new QValueAxis;
  chart->addAxis(m_values, Qt::AlignLeft);
  m_zero = NewLine(chart, QString(), frequencyAxis(), m_values, QPen(Qt::gray, 1, Qt::DashLine));
  for (QLegendMarker* marker : chart->legend()->markers(m_zero)) marker->setVisible(false);
  setCursorSeries(m_zero);
  setRenderHint(QPainter::Antialiasing);
  applyPalette();
}

void DifferenceChartView::applyPalette() {
  const ChartPalette colours = ChartPaletteFor(palette());
  ApplyChartPalette(*chart(), colours);
  SetLineColour(m_zero, colours.frame);
  for (qsizetype i = 0; i < m_lines.size(); ++i) SetLineColour(m_lines[i], CurveColour(m_colours[i], colours));
}

void DifferenceChartView::setTraces(const QString& title, const QString& axisTitle, const QList<Trace>& traces) {
  QChart* chart = this->chart();
  for (QLineSeries* line : m_lines) {
    chart->removeSeries(line);
    delete line;
  }
  m_lines.clear();
  m_colours.clear();
  for (const Trace& trace : traces) {
    QLineSeries* line = NewLine(chart, trace.name, frequencyAxis(), m_values, QPen(trace.colour, 1.5));
    line->replace(trace.points);
    m_lines.append(line);
    m_colours.append(trace.colour);
  }
  chart->setTitle(title);
  m_values->setTitleText(axisTitle);
  applyPalette();
  fitValueAxis();
}

void DifferenceChartView::setWindow(const AxisRange& mhz) {
  setFrequencyWindow(mhz);
  m_zero->replace({QPointF(mhz.low, 0), QPointF(mhz.high, 0)});
  fitValueAxis();
}

AxisRange DifferenceChartView::valueRange() const { return {m_values->min(), m_values->max()}; }

// What is visible of every line, and zero, with a margin of 5 % of the span
// at each end; at least a thousandth either side of zero when all is zero.
void DifferenceChartView::fitValueAxis() {
  VisibleRange visible(frequencyWindow());
  for (const QLineSeries* line : m_lines) visible.include(line->points());
  AxisRange range{0, 0};
  if (const std::optional<AxisRange>& seen = visible.range())
    range = {std::min(seen->low, 0.0), std::max(seen->high, 0.0)};
  const double margin = std::max(0.05 * (range.high - range.low), 1e-3);
  range = {range.low - margin, range.high + margin};
  if (IsDrawableRange(range) && (m_values->min() != range.low || m_values->max() != range.high))
    SetAxisRange(m_values, range);
}

}  // namespace lobeset::ui
