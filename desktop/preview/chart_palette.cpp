#include "chart_palette.h"

#include <QAbstractAxis>
#include <QChart>
#include <QLegend>
#include <algorithm>

namespace lobeset::ui {
namespace {

// `share` of the way from `from` to `to`.
QColor Mix(const QColor& from, const QColor& to, double share) {
  const auto channel = [share](int a, int b) { return static_cast<int>(a + (b - a) * share + 0.5); };
  return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

template <typename Value, typename Setter>
void SetIfDifferent(const Value& now, const Value& wanted, Setter set) {
  if (now != wanted) set(wanted);
}

}  // namespace

ChartPalette ChartPaletteFor(const QPalette& palette) {
  ChartPalette colours;
  colours.background = palette.color(QPalette::Active, QPalette::Base);
  colours.text = palette.color(QPalette::Active, QPalette::Text);
  colours.dark = colours.background.lightness() < colours.text.lightness();
  colours.grid = Mix(colours.background, colours.text, colours.dark ? 0.22 : 0.18);
  colours.frame = Mix(colours.background, colours.text, 0.5);
  if (colours.dark) {
    colours.swr = QColor(110, 170, 255);
    colours.returnLoss = QColor(255, 170, 70);
    colours.swr2 = QColor(110, 200, 110);
    colours.minimum = QColor(255, 100, 100);
    colours.reactance = QColor(255, 100, 100);
  } else {
    colours.swr = QColor(30, 90, 200);
    colours.returnLoss = QColor(220, 130, 20);
    colours.swr2 = QColor(60, 150, 60);
    colours.minimum = QColor(200, 40, 40);
    colours.reactance = QColor(200, 40, 40);
  }
  colours.resistance = colours.swr;
  return colours;
}

QColor CurveColour(const QColor& chosen, const ChartPalette& palette) {
  if (!palette.dark) return chosen;
  // Lighter in HSL keeps the hue that tells the sweeps apart.
  const int lightness = std::max(chosen.lightness(), 150);
  return QColor::fromHsl(chosen.hslHue(), chosen.hslSaturation(), lightness);
}

void ApplyChartPalette(QChart& chart, const ChartPalette& palette) {
  SetIfDifferent(chart.backgroundBrush(), QBrush(palette.background),
                 [&chart](const QBrush& b) { chart.setBackgroundBrush(b); });
  SetIfDifferent(chart.backgroundPen(), QPen(Qt::NoPen), [&chart](const QPen& p) { chart.setBackgroundPen(p); });
  SetIfDifferent(chart.titleBrush(), QBrush(palette.text), [&chart](const QBrush& b) { chart.setTitleBrush(b); });
  QLegend* legend = chart.legend();
  SetIfDifferent(legend->labelColor(), palette.text, [legend](const QColor& c) { legend->setLabelColor(c); });
  for (QAbstractAxis* axis : chart.axes()) {
    SetIfDifferent(axis->labelsColor(), palette.text, [axis](const QColor& c) { axis->setLabelsColor(c); });
    SetIfDifferent(axis->titleBrush(), QBrush(palette.text), [axis](const QBrush& b) { axis->setTitleBrush(b); });
    SetIfDifferent(axis->gridLineColor(), palette.grid, [axis](const QColor& c) { axis->setGridLineColor(c); });
    SetIfDifferent(axis->minorGridLineColor(), palette.grid,
                   [axis](const QColor& c) { axis->setMinorGridLineColor(c); });
    SetIfDifferent(axis->linePenColor(), palette.frame, [axis](const QColor& c) { axis->setLinePenColor(c); });
  }
}

}  // namespace lobeset::ui
