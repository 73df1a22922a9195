#include "measure_chart.h"

#include <QChart>
#include <QEvent>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "desktop/preview/axis_ticks.h"
#include "desktop/preview/chart_palette.h"

namespace lobeset::ui {

// Built with its chart: a view made without one makes a default chart of its
// own, which setChart would release rather than delete.
MeasureChart::MeasureChart(QWidget* parent)
    : QChartView(new QChart, parent),
      m_curve(new QLineSeries),
      m_marked(new QScatterSeries),
      m_level(new QLineSeries),
      m_x(new QValueAxis),
      m_y(new QValueAxis) {
  QChart* plot = chart();
  plot->legend()->hide();
  plot->setMargins(QMargins(4, 4, 4, 4));
  plot->addAxis(m_x, Qt::AlignBottom);
  plot->addAxis(m_y, Qt::AlignLeft);
  for (QXYSeries* series :
       {static_cast<QXYSeries*>(m_curve), static_cast<QXYSeries*>(m_level), static_cast<QXYSeries*>(m_marked)}) {
    plot->addSeries(series);
    series->attachAxis(m_x);
    series->attachAxis(m_y);
  }
  m_marked->setMarkerSize(8);
  setRenderHint(QPainter::Antialiasing);
  setMinimumSize(320, 200);
  applyPalette();
}

void MeasureChart::setTitles(const QString& x, const QString& y) {
  m_x->setTitleText(x);
  m_y->setTitleText(y);
}

void MeasureChart::show(const std::vector<QPointF>& curve, const std::vector<QPointF>& marked,
                        std::optional<double> level, std::optional<QPointF> yRange) {
  m_curve->replace(QList<QPointF>(curve.begin(), curve.end()));
  m_marked->replace(QList<QPointF>(marked.begin(), marked.end()));
  if (curve.empty()) {
    m_level->clear();
    return;
  }
  const double left = curve.front().x();
  const double right = std::max(curve.back().x(), left + 1e-9);
  double low = yRange ? yRange->x() : curve.front().y();
  double high = yRange ? yRange->y() : low;
  if (!yRange) {
    for (const QPointF& point : curve) {
      low = std::min(low, point.y());
      high = std::max(high, point.y());
    }
    const double room = std::max((high - low) * 0.05, 1e-6);
    low -= room;
    high += room;
  }
  // Ticks on round distances or frequencies, the range kept as it is.
  SetAxisRange(m_x, {left, right});
  m_y->setRange(low, high);
  if (!yRange) m_y->applyNiceNumbers();
  if (level) {
    m_level->replace(QList<QPointF>{{left, *level}, {right, *level}});
  } else {
    m_level->clear();
  }
}

void MeasureChart::changeEvent(QEvent* event) {
  QChartView::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) applyPalette();
}

void MeasureChart::applyPalette() {
  const ChartPalette colours = ChartPaletteFor(palette());
  ApplyChartPalette(*chart(), colours);
  m_curve->setPen(QPen(colours.swr, 1.5));
  m_marked->setColor(colours.minimum);
  m_marked->setBorderColor(colours.minimum);
  m_level->setPen(QPen(colours.swr2, 1, Qt::DashLine));
}

}  // namespace lobeset::ui
