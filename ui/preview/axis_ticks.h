#pragma once
// Ticks on round values for the preview's value axes.
//
// The chart library lays out every tick of an axis whenever its range,
// interval or tick type changes, and a dynamic-tick axis asks for
// span / interval of them. Applying a wide sweep's range while a narrow
// sweep's interval is still set asks for millions (0.1–600 MHz at 0.5 kHz),
// which freezes the window. SetAxisRange changes an axis so that no state
// along the way asks for more than kMostTicks.

#include <QString>

#include "ui/preview/preview_curves.h"

class QValueAxis;

namespace lobeset::ui {

inline constexpr int kMostTicks = 24;

// 1, 2 or 5 times a power of ten, giving about five ticks over `span`.
double TickInterval(double span);

// Decimals that tell ticks `interval` apart ("%.3f" for 0.005).
int TickDecimals(double interval);

// The exact range, with ticks on round multiples of the interval inside it
// and labels with as many decimals as the interval needs.
void SetAxisRange(QValueAxis* axis, const AxisRange& range);

// How many ticks the axis asks the chart to lay out in its current state.
double TicksAsked(const QValueAxis& axis);

}  // namespace lobeset::ui
