#include "sweep_charts.h"

#include <QCategoryAxis>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>

#include "desktop/preview/axis_ticks.h"
#include "desktop/preview/chart_palette.h"
#include "desktop/preview/value_axes.h"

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
QLineSeries* NewLine(QChart* chart, const QString& name, QAbstractAxis* x, QAbstractAxis* y,
                     Qt::PenStyle style = Qt::SolidLine) {
  auto* series = new QLineSeries;
  series->setName(name);
  series->setPen(QPen(Qt::black, style == Qt::SolidLine ? 1.5 : 1, style));
  chart->addSeries(series);
  series->attachAxis(x);
  series->attachAxis(y);
  return series;
}

// Set whatever the marker reports: it reports hidden while the legend is
// not yet shown, or not yet laid out after its series was added, and would
// then come back when the legend is.
void HideFromLegendWhen(QChart* chart, QAbstractSeries* series, bool hidden) {
  for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(!hidden);
}

void HideFromLegend(QChart* chart, QAbstractSeries* series) { HideFromLegendWhen(chart, series, true); }

// Setting an axis lays the chart out again: nothing is set when nothing changes.
void SetValueAxis(QValueAxis* axis, const AxisRange& range) {
  if (axis->min() == range.low && axis->max() == range.high) return;
  SetAxisRange(axis, range);
}

// Pinned sweeps' lines replace those of the sweeps pinned before; the
// legend names each sweep once, beside its solid line.
void ReplaceOverlays(QChart* chart, QList<OverlayLines>& lines, const QList<SweepOverlay>& overlays, QAbstractAxis* x,
                     QAbstractAxis* firstAxis, QAbstractAxis* secondAxis) {
  for (const OverlayLines& old : lines) {
    for (QLineSeries* series : {old.first, old.second}) {
      chart->removeSeries(series);
      delete series;
    }
  }
  lines.clear();
  for (const SweepOverlay& overlay : overlays) {
    OverlayLines added{NewLine(chart, overlay.name, x, firstAxis),
                       NewLine(chart, overlay.name, x, secondAxis, Qt::DashLine), overlay.colour};
    HideFromLegend(chart, added.second);
    lines.append(added);
  }
}

void ColourOverlays(const QList<OverlayLines>& lines, const ChartPalette& colours) {
  for (const OverlayLines& overlay : lines) {
    const QColor colour = CurveColour(overlay.colour, colours);
    SetLineColour(overlay.first, colour);
    SetLineColour(overlay.second, colour);
  }
}

}  // namespace

// The chart goes to the base constructor: setChart() would leave the view's
// own default chart undeleted.
SwrChartView::SwrChartView(QWidget* parent) : CursorChartView(NewChart(tr("SWR and return loss")), parent) {
  setObjectName(QStringLiteral("SwrChart"));
  QChart* chart = this->chart();
  QCategoryAxis* frequency = frequencyAxis();
  m_linearSwrAxis = NewAxis(chart, tr("SWR"), Qt::AlignLeft);
  m_swrAxis = m_linearSwrAxis;
  // Kept off the chart until asked for; this view deletes it meanwhile.
  m_logSwrAxis = new QLogValueAxis(this);
  m_logSwrAxis->setTitleText(tr("SWR"));
  m_logSwrAxis->setBase(10);
  m_logSwrAxis->setLabelFormat(QStringLiteral("%g"));
  m_logSwrAxis->setMinorTickCount(-1);
  m_lossAxis = NewAxis(chart, tr("dB"), Qt::AlignRight);
  m_swr = NewLine(chart, tr("SWR"), frequency, m_swrAxis);
  m_returnLoss = NewLine(chart, tr("Return loss"), frequency, m_lossAxis);
  m_swrLimit = NewLine(chart, tr("SWR 2"), frequency, m_swrAxis, Qt::DashLine);
  HideFromLegend(chart, m_swrLimit);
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
  SetLineColour(m_swrLimit, colours.swr2);
  if (m_minimum->color() != colours.minimum) {
    m_minimum->setColor(colours.minimum);
    m_minimum->setBorderColor(colours.minimum);
  }
  ColourOverlays(m_overlays, colours);
}

void SwrChartView::showCurves(const PreviewCurves& curves) {
  setFrequencyWindow(curves.frequencyMHz);
  showLines(curves.swr, curves.returnLoss);
  m_minimum->clear();
  if (curves.minimumSwr) m_minimum->append(*curves.minimumSwr);
}

void SwrChartView::showLines(const QList<QPointF>& swr, const QList<QPointF>& returnLoss) {
  m_swr->replace(swr);
  m_returnLoss->replace(returnLoss);
  m_swrLine = swr;
  findOffScale();
}

void SwrChartView::setOverlays(const QList<SweepOverlay>& overlays, const QString& currentName) {
  // Touching the series or their names lays the legend and the plot area
  // out again: nothing is touched when nothing changes.
  const QString swrName = overlays.isEmpty() ? tr("SWR") : currentName;
  if (overlays.isEmpty() && m_overlays.isEmpty() && m_swr->name() == swrName) return;
  ReplaceOverlays(chart(), m_overlays, overlays, frequencyAxis(), m_swrAxis, m_lossAxis);
  for (qsizetype i = 0; i < overlays.size(); ++i) showOverlayLines(i, overlays[i].swr, overlays[i].returnLoss);
  if (m_swr->name() != swrName) m_swr->setName(swrName);
  applyPalette();
}

void SwrChartView::showOverlayLines(qsizetype overlay, const QList<QPointF>& swr, const QList<QPointF>& returnLoss) {
  m_overlays[overlay].first->replace(swr);
  m_overlays[overlay].second->replace(returnLoss);
}

void SwrChartView::setValueAxes(const AxisRange& swr, const AxisRange& returnLoss, bool logarithmicSwr) {
  useSwrAxis(logarithmicSwr ? static_cast<QAbstractAxis*>(m_logSwrAxis) : m_linearSwrAxis);
  if (logarithmicSwr) {
    const AxisRange range = LogarithmicSwrRange(swr);
    if (m_logSwrAxis->min() != range.low || m_logSwrAxis->max() != range.high)
      m_logSwrAxis->setRange(range.low, range.high);
  } else {
    SetValueAxis(m_linearSwrAxis, swr);
  }
  SetValueAxis(m_lossAxis, returnLoss);
  findOffScale();
}

// The series on the SWR axis move to the other one; the axis taken off
// stays this view's.
void SwrChartView::useSwrAxis(QAbstractAxis* axis) {
  if (axis == m_swrAxis) return;
  QChart* chart = this->chart();
  QList<QAbstractSeries*> onSwr{m_swr, m_swrLimit, m_minimum};
  for (const OverlayLines& overlay : m_overlays) onSwr << overlay.first;
  for (QAbstractSeries* series : onSwr) series->detachAxis(m_swrAxis);
  chart->removeAxis(m_swrAxis);
  m_swrAxis->setParent(this);
  chart->addAxis(axis, Qt::AlignLeft);
  for (QAbstractSeries* series : onSwr) series->attachAxis(axis);
  m_swrAxis = axis;
  ApplyChartPalette(*chart, ChartPaletteFor(palette()));
}

AxisRange SwrChartView::swrRange() const {
  if (m_swrAxis == m_logSwrAxis) return {m_logSwrAxis->min(), m_logSwrAxis->max()};
  return {m_linearSwrAxis->min(), m_linearSwrAxis->max()};
}

AxisRange SwrChartView::returnLossRange() const { return {m_lossAxis->min(), m_lossAxis->max()}; }

bool SwrChartView::isSwrLogarithmic() const { return m_swrAxis == m_logSwrAxis; }

void SwrChartView::setSwrLimit(double limit, const AxisRange& window, QList<AxisRange> bands) {
  const QString name = tr("SWR %1").arg(limit);
  if (m_swrLimit->name() != name) m_swrLimit->setName(name);
  m_swrLimit->replace({{window.low, limit}, {window.high, limit}});
  m_bands = std::move(bands);
  viewport()->update();
}

void SwrChartView::findOffScale() { m_offScale = SwrOffScale(m_swrLine, swrRange().high, frequencyWindow()); }

void SwrChartView::drawForeground(QPainter* painter, const QRectF& rect) {
  const QRectF area = plotAreaInScene();
  drawBands(painter, area);
  drawOffScale(painter, area);
  CursorChartView::drawForeground(painter, rect);
}

// A light wash over each band at or below the SWR limit, in the limit
// line's colour.
void SwrChartView::drawBands(QPainter* painter, const QRectF& area) const {
  if (m_bands.isEmpty()) return;
  painter->save();
  QColor colour = m_swrLimit->pen().color();
  colour.setAlpha(40);
  painter->setPen(Qt::NoPen);
  painter->setBrush(colour);
  for (const AxisRange& band : m_bands) {
    double left = sceneX(band.low), right = sceneX(band.high);
    if (right < area.left() || left > area.right()) continue;
    left = std::max(left, area.left());
    right = std::min(right, area.right());
    if (right - left < 2) left -= 1, right += 1;  // a band of one point stays visible
    painter->drawRect(QRectF(left, area.top(), right - left, area.height()));
  }
  painter->restore();
}

// A strip along the top edge where the SWR is off the axis, in the SWR
// curve's colour, with an arrow pointing up over each stretch.
void SwrChartView::drawOffScale(QPainter* painter, const QRectF& area) const {
  if (m_offScale.isEmpty()) return;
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
                                     QPointF(middle + 4, area.top() + strip + 6), QPointF(middle, area.top() + strip)});
    }
  }
  painter->restore();
}

QPointF SwrChartView::marker() const { return m_minimum->count() ? m_minimum->at(0) : QPointF(); }

ImpedanceChartView::ImpedanceChartView(QWidget* parent) : CursorChartView(NewChart(tr("Impedance")), parent) {
  setObjectName(QStringLiteral("ImpedanceChart"));
  QChart* chart = this->chart();
  QCategoryAxis* frequency = frequencyAxis();
  m_leftAxis = NewAxis(chart, QString(), Qt::AlignLeft);
  m_rightAxis = NewAxis(chart, QString(), Qt::AlignRight);
  m_first = NewLine(chart, QString(), frequency, m_leftAxis);
  m_second = NewLine(chart, QString(), frequency, m_rightAxis);
  setCursorSeries(m_first);
  nameLines();
  setRenderHint(QPainter::Antialiasing);
  applyPalette();
}

void ImpedanceChartView::applyPalette() {
  const ChartPalette colours = ChartPaletteFor(palette());
  ApplyChartPalette(*chart(), colours);
  // Each side's labels in its curve's colour: which axis is whose shows at a glance.
  m_leftAxis->setLabelsColor(colours.resistance);
  m_rightAxis->setLabelsColor(colours.reactance);
  SetLineColour(m_first, colours.resistance);
  SetLineColour(m_second, colours.reactance);
  ColourOverlays(m_overlays, colours);
}

void ImpedanceChartView::setView(ImpedanceView view) {
  if (view == m_view) return;
  m_view = view;
  nameLines();
}

// The titles, names and marker curves of the view; Q has no right axis.
void ImpedanceChartView::nameLines() {
  struct Names {
    QString title, leftAxis, rightAxis, first, second;
    double MarkedPoint::*firstValue;
    double MarkedPoint::*secondValue;
  };
  Names names{};
  switch (m_view) {
    case ImpedanceView::kResistanceReactance:
      names = {tr("Impedance"),          tr("R (Ohm)"),          tr("X (Ohm)"), tr("R"), tr("X"),
               &MarkedPoint::resistance, &MarkedPoint::reactance};
      break;
    case ImpedanceView::kMagnitudePhase:
      names = {tr("|Z| and phase"), tr("|Z| (Ohm)"),         tr("Phase (°)"),    tr("|Z|"),
               tr("Phase"),         &MarkedPoint::magnitude, &MarkedPoint::phase};
      break;
    case ImpedanceView::kQuality:
      names = {tr("Q"), tr("Q"), QString(), tr("Q"), QString(), &MarkedPoint::quality, nullptr};
      break;
  }
  const bool single = names.secondValue == nullptr;
  if (chart()->title() != names.title) chart()->setTitle(names.title);
  m_leftAxis->setTitleText(names.leftAxis);
  m_rightAxis->setTitleText(names.rightAxis);
  m_rightAxis->setVisible(!single);
  m_second->setVisible(!single);
  HideFromLegendWhen(chart(), m_second, single);
  const QString first = m_currentName.isEmpty() ? names.first : tr("%1 %2").arg(names.first, m_currentName);
  if (m_first->name() != first) m_first->setName(first);
  if (m_second->name() != names.second) m_second->setName(names.second);
  QList<MarkerCurve> curves{{m_first, names.firstValue}};
  if (!single) curves.append({m_second, names.secondValue});
  setMarkerCurves(curves);
  // A series shown again shows its legend marker again.
  for (const OverlayLines& overlay : m_overlays) {
    overlay.second->setVisible(!single);
    HideFromLegend(chart(), overlay.second);
  }
  viewport()->update();
}

void ImpedanceChartView::showCurves(const PreviewCurves& curves) {
  setFrequencyWindow(curves.frequencyMHz);
  const ImpedanceCurves lines = ImpedanceCurvesOf(m_view, FrequencyCurvesOf(curves));
  showLines(lines.first, lines.second);
}

void ImpedanceChartView::showLines(const QList<QPointF>& first, const QList<QPointF>& second) {
  m_first->replace(first);
  m_second->replace(second);
}

void ImpedanceChartView::setOverlays(const QList<SweepOverlay>& overlays, const QString& currentName) {
  const QString name = overlays.isEmpty() ? QString() : currentName;
  if (overlays.isEmpty() && m_overlays.isEmpty() && m_currentName == name) return;
  ReplaceOverlays(chart(), m_overlays, overlays, frequencyAxis(), m_leftAxis, m_rightAxis);
  m_currentName = name;
  nameLines();
  applyPalette();
}

void ImpedanceChartView::showOverlayLines(qsizetype overlay, const QList<QPointF>& first,
                                          const QList<QPointF>& second) {
  m_overlays[overlay].first->replace(first);
  m_overlays[overlay].second->replace(second);
}

void ImpedanceChartView::setValueAxes(const AxisRange& left, const AxisRange& right) {
  SetValueAxis(m_leftAxis, left);
  if (m_rightAxis->isVisible()) SetValueAxis(m_rightAxis, right);
}

AxisRange ImpedanceChartView::leftRange() const { return {m_leftAxis->min(), m_leftAxis->max()}; }

AxisRange ImpedanceChartView::rightRange() const { return {m_rightAxis->min(), m_rightAxis->max()}; }

}  // namespace lobeset::ui
