#pragma once
// Ticks on round values for the preview's value axes.
//
// The chart library lays out every tick of an axis whenever its range,
// interval or tick type changes, and a dynamic-tick axis asks for
// span / interval of them. Applying a wide sweep's range while a narrow
// sweep's interval is still set asks for millions (0.1–600 MHz at 0.5 kHz),
// which freezes the window. SetAxisRange changes an axis so that no state
// along the way asks for more than kMostTicks.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "desktop/preview/frequency_unit.h"
#include "desktop/preview/preview_curves.h"

class QCategoryAxis;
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

// The frequency axis labels its ticks in the unit of the range shown
// ("7.102" in MHz), which a value axis cannot: the ticks are the categories
// of a category axis, at most kMostTicks of them, chosen anew for every
// range and width.
struct FrequencyTicks {
  FrequencyUnit unit;
  QList<double> mhz;   // where the ticks are
  QStringList labels;  // what they read, in `unit`
};

// The finest round interval (1, 2 or 5 times a power of ten in `unit`)
// whose labels, `labelWidth` pixels wide each, stay apart by at least a gap
// over an axis `pixels` wide; never more than ten ticks.
FrequencyTicks ChooseFrequencyTicks(const AxisRange& mhz, double pixels,
                                    const std::function<double(const QString&)>& labelWidth);

// Shows `mhz` on `axis`, titled with its unit, with ticks for an axis
// `pixels` wide in the axis's label font. Returns the ticks shown.
FrequencyTicks SetFrequencyAxis(QCategoryAxis* axis, const AxisRange& mhz, double pixels);

}  // namespace lobeset::ui
