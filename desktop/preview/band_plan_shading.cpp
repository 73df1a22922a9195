#include "band_plan_shading.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "desktop/preview/band_plan_choice.h"
#include "desktop/preview/cursor_chart_view.h"

namespace lobeset::ui {
namespace {

QList<PlanBand> BandsOf(const BandPlanChoice& choice) {
  QList<PlanBand> bands;
  if (const BandPlan* plan = choice.plan())
    for (const AmateurBand& band : plan->bands)
      bands.append({QString::fromStdString(band.name), {band.lowMHz, band.highMHz}});
  return bands;
}

}  // namespace

void ShadeBandPlan(const BandPlanChoice* choice, CursorChartView* chart) {
  chart->setPlanBands(BandsOf(*choice));
  QObject::connect(choice, &BandPlanChoice::changed, chart, [choice, chart] { chart->setPlanBands(BandsOf(*choice)); });
}

void DrawPlanBands(QPainter& painter, const QRectF& area, const QList<PlanBand>& bands,
                   const std::function<double(double)>& sceneX, const QPalette& palette) {
  if (bands.isEmpty()) return;
  painter.save();
  // In the text's colour, fainter than the SWR limit's wash: the plan is
  // the background the sweep is read against.
  QColor wash = palette.text().color();
  wash.setAlpha(22);
  QColor edge = palette.text().color();
  edge.setAlpha(110);
  const QFontMetricsF metrics(painter.font());
  for (const PlanBand& band : bands) {
    const double low = sceneX(band.mhz.low), high = sceneX(band.mhz.high);
    if (high < area.left() || low > area.right()) continue;
    const double left = std::max(low, area.left()), right = std::min(high, area.right());
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    // A band narrower than a pixel at this zoom stays visible as a line.
    painter.drawRect(QRectF(left, area.top(), std::max(right - left, 1.0), area.height()));
    painter.setPen(QPen(edge, 0, Qt::DashLine));
    for (const double x : {low, high})
      if (x >= area.left() && x <= area.right()) painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    const double width = metrics.horizontalAdvance(band.name);
    if (width + 6 <= right - left) {
      painter.setPen(edge);
      painter.drawText(QPointF(left + 3, area.bottom() - metrics.descent() - 2), band.name);
    }
  }
  painter.restore();
}

}  // namespace lobeset::ui
