#pragma once
// The colours of every plot, derived from the widget palette so that the
// charts follow the desktop's light or dark theme: background from Base,
// text from Text, grid and frame lines between the two, and curve colours
// bright enough to read on whichever background the theme gives.

#include <QColor>
#include <QPalette>

class QChart;

namespace lobeset::ui {

struct ChartPalette {
  bool dark = false;
  QColor background;  // the plots' own background
  QColor text;        // titles, axis labels, legend, the cursor
  QColor grid;        // grid lines: visible, never louder than a curve
  QColor frame;       // axis lines and the Smith chart's outer circle
  QColor swr;
  QColor returnLoss;
  QColor swr2;     // the SWR = 2 reference
  QColor minimum;  // the minimum-SWR point
  QColor resistance;
  QColor reactance;
};

// Dark when the palette's base is darker than its text.
[[nodiscard]] ChartPalette ChartPaletteFor(const QPalette& palette);

// A pinned sweep's colour as drawn: the colour it was given is chosen to
// read on white, so on a dark background a lighter shade of it is drawn.
[[nodiscard]] QColor CurveColour(const QColor& chosen, const ChartPalette& palette);

// Background, plot area, title, legend and every axis of `chart` (labels,
// titles, grid and axis lines) in the palette's colours; the series keep
// theirs. Touches only what differs, so that an unchanged palette does not
// lay the chart out again.
void ApplyChartPalette(QChart& chart, const ChartPalette& palette);

}  // namespace lobeset::ui
