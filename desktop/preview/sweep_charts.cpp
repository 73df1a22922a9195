#include "sweep_charts.h"

#include <QCategoryAxis>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>

#include "desktop/preview/axis_ticks.h"
#include "desktop/preview/chart_palette.h"

namespace lobeset::ui {
namespace {

QChart* NewChart(const QString& title) {
  auto* chart = new QChart;
  chart->setTitle(title);
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setMargins(QMargins(4, 4, 4, 4));
  chart->setBackgroundRoundness(0);
  return chart;
}

QValueAxis* NewAxis(QChart* chart, const QString& title, Qt::Alignment side) {
  auto* axis = new QValueAxis;
  axis->setTitleText(title);
  chart->addAxis(axis, side);
  return axis;
}

void SetLineColour(QLineSeries* series, const QColor& colour) {
  QPen pen = series->pen();
  if (pen.color() == colour) return;
  pen.setColor(colour);
  series->setPen(pen);
}

// The colour is set with the palette (applyPalette).
QLineSeries* NewLine(QChart* chart, const QString& name, QValueAxis* x, QValueAxis* y,
                     Qt::PenStyle style = Qt::SolidLine) {
  auto* series = new QLineSeries;
  series->setName(name);
  series->setPen(QPen(Qt::black, style == Qt::SolidLine ? 1.5 : 1, style));
  chart->addSeries(series);
  series->attachAxis(x);
  series->attachAxis(y);
  return series;
}

void HideFromLegend(QChart* chart, QAbstractSeries* series) {
  for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
}

}  // namespace

// The chart goes to the base constructor: setChart() would leave the view's
// own default chart undeleted.
SwrChartView::SwrChartView(QWidget* parent) : CursorChartView(NewChart(tr("SWR and return loss")), parent) {
  setObjectName(QStringLiteral("SwrChart"));
  QChart* chart = this->chart();
  QCategoryAxis* frequency = frequencyAxis();
  m_swrAxis = NewAxis(chart, tr("SWR"), Qt::AlignLeft);
  m_lossAxis = NewAxis(chart, tr("dB"), Qt::AlignRight);
  m_swr = NewLine(chart, tr("SWR"), frequency, m_swrAxis);
  m_returnLoss = NewLine(chart, tr("Return loss"), frequency, m_lossAxis);
  m_swr2 = NewLine(chart, tr("SWR 2"), frequency, m_swrAxis, Qt::DashLine);
  HideFromLegend(chart, m_swr2);
  setCursorSeries(m_swr);
  setMarkerCurves({{m_swr, &MarkedPoint::swr}});

  m_minimum = new QScatterSeries;
  m_minimum->setName(tr("Minimum SWR"));
  m_minimum->setMarkerSize(10);
  chart->addSeries(m_minimum);
  m_minimum->attachAxis(frequency);
  m_minimum->attachAxis(m_swrAxis);

  setRenderHint(QPainter::Antialiasing);
  applyPalette();
}

void SwrChartView::applyPalette() {
  const ChartPalette colours = ChartPaletteFor(palette());
  ApplyChartPalette(*chart(), colours);
  SetLineColour(m_swr, colours.swr);
  SetLineColour(m_returnLoss, colours.returnLoss);
  SetLineColour(m_swr2, colours.swr2);
  if (m_minimum->color() != colours.minimum) {
    m_minimum->setColor(colours.minimum);
    m_minimum->setBorderColor(colours.minimum);
  }
  for (qsizetype i = 0; i < m_overlays.size(); ++i)
    SetLineColour(m_overlays[i], CurveColour(m_overlayColours[i], colours));
}

void SwrChartView::showCurves(const PreviewCurves& curves) {
  setFrequencyWindow(curves.frequencyMHz);
  SetAxisRange(m_swrAxis, curves.swrAxis);
  SetAxisRange(m_lossAxis, curves.returnLossAxis);
  showLines(curves.swr, curves.returnLoss);
  m_swr2->replace({{curves.frequencyMHz.low, 2}, {curves.frequencyMHz.high, 2}});
  m_minimum->clear();
  if (curves.minimumSwr) m_minimum->append(*curves.minimumSwr);
  m_offScale = curves.swrOffScale;
}

void SwrChartView::showLines(const QList<QPointF>& swr, const QList<QPointF>& returnLoss) {
  m_swr->replace(swr);
  m_returnLoss->replace(returnLoss);
}

// A strip along the top edge where the SWR is off the axis, in the SWR
// curve's colour, with an arrow pointing up over each stretch.
void SwrChartView::drawForeground(QPainter* painter, const QRectF& rect) {
  const QRectF area = plotAreaInScene();
  if (!m_offScale.isEmpty()) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QColor colour = m_swr->pen().color();
    painter->setPen(Qt::NoPen);
    const double strip = 6;
    for (const AxisRange& range : m_offScale) {
      double left = sceneX(range.low), right = sceneX(range.high);
      if (right < area.left() || left > area.right()) continue;
      left = std::max(left, area.left());
      right = std::min(right, area.right());
      if (right - left < 3) left -= 1.5, right += 1.5;  // a single point stays visible
      colour.setAlpha(90);
      painter->setBrush(colour);
      painter->drawRect(QRectF(left, area.top(), right - left, strip));
      if (right - left >= 10) {
        const double middle = (left + right) / 2;
        colour.setAlpha(255);
        painter->setBrush(colour);
        painter->drawPolygon(QPolygonF{QPointF(middle - 4, area.top() + strip + 6),
                                       QPointF(middle + 4, area.top() + strip + 6),
                                       QPointF(middle, area.top() + strip)});
      }
    }
    painter->restore();
  }
  CursorChartView::drawForeground(painter, rect);
}

void SwrChartView::setOverlays(const QList<SweepOverlay>& overlays, const QString& currentName) {
  // Touching the series or their names lays the legend and the plot area
  // out again: nothing is touched when nothing changes.
  const QString swrName = overlays.isEmpty() ? tr("SWR") : currentName;
  if (overlays.isEmpty() && m_overlays.isEmpty() && m_swr->name() == swrName) return;
  QChart* chart = this->chart();
  for (QLineSeries* series : m_overlays) {
    chart->removeSeries(series);
    delete series;
  }
  m_overlays.clear();
  m_overlayColours.clear();
  for (const SweepOverlay& overlay : overlays) {
    QLineSeries* series = NewLine(chart, overlay.name, frequencyAxis(), m_swrAxis);
    series->replace(overlay.swr);
    m_overlays.append(series);
    m_overlayColours.append(overlay.colour);
  }
  if (m_swr->name() != swrName) m_swr->setName(swrName);
  applyPalette();
}

QPointF SwrChartView::marker() const { return m_minimum->count() ? m_minimum->at(0) : QPointF(); }

ImpedanceChartView::ImpedanceChartView(QWidget* parent) : CursorChartView(NewChart(tr("Impedance")), parent) {
  setObjectName(QStringLiteral("ImpedanceChart"));
  QChart* chart = this->chart();
  QCategoryAxis* frequency = frequencyAxis();
  m_resistanceAxis = NewAxis(chart, tr("R (Ohm)"), Qt::AlignLeft);
  m_reactanceAxis = NewAxis(chart, tr("X (Ohm)"), Qt::AlignRight);
  m_resistance = NewLine(chart, tr("R"), frequency, m_resistanceAxis);
  m_reactance = NewLine(chart, tr("X"), frequency, m_reactanceAxis);
  setCursorSeries(m_resistance);
  setMarkerCurves({{m_resistance, &MarkedPoint::resistance}, {m_reactance, &MarkedPoint::reactance}});
  setRenderHint(QPainter::Antialiasing);
  applyPalette();
}

void ImpedanceChartView::applyPalette() {
  const ChartPalette colours = ChartPaletteFor(palette());
  ApplyChartPalette(*chart(), colours);
  // Each side's labels in its curve's colour: which axis is R's shows at a glance.
  m_resistanceAxis->setLabelsColor(colours.resistance);
  m_reactanceAxis->setLabelsColor(colours.reactance);
  SetLineColour(m_resistance, colours.resistance);
  SetLineColour(m_reactance, colours.reactance);
}

void ImpedanceChartView::showCurves(const PreviewCurves& curves) {
  setFrequencyWindow(curves.frequencyMHz);
  SetAxisRange(m_resistanceAxis, curves.resistanceAxis);
  SetAxisRange(m_reactanceAxis, curves.reactanceAxis);
  showLines(curves.resistance, curves.reactance);
}

void ImpedanceChartView::showLines(const QList<QPointF>& resistance, const QList<QPointF>& reactance) {
  m_resistance->replace(resistance);
  m_reactance->replace(reactance);
}

}  // namespace lobeset::ui
