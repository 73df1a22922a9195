#pragma once
// The bands of the chosen plan on the frequency plots: every frequency plot
// is given them here and draws them alike, a light wash between each band's
// edges with its name along the bottom.

#include <QList>
#include <QPalette>
#include <QRectF>
#include <QString>
#include <functional>

#include "desktop/preview/preview_curves.h"

class QPainter;

namespace lobeset::ui {

class BandPlanChoice;
class CursorChartView;

struct PlanBand {
  QString name;  // "40 m"
  AxisRange mhz;
};

// Keeps `chart`'s plan bands those of `choice`, now and whenever it changes.
void ShadeBandPlan(const BandPlanChoice* choice, CursorChartView* chart);

// Draws `bands` over the plot area `area`, where `sceneX` puts a frequency
// (MHz); bands outside the area are left out, the others clipped to it.
void DrawPlanBands(QPainter& painter, const QRectF& area, const QList<PlanBand>& bands,
                   const std::function<double(double)>& sceneX, const QPalette& palette);

}  // namespace lobeset::ui
