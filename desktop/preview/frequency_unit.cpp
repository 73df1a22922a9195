#include "frequency_unit.h"

#include <algorithm>
#include <cmath>

namespace lobeset::ui {

double FrequencyUnit::perMHz() const { return std::pow(10.0, exponent); }

FrequencyUnit FrequencyUnitFor(const AxisRange& mhz) {
  const double top = std::max(std::fabs(mhz.low), std::fabs(mhz.high));
  if (!std::isfinite(top)) return kMHz;
  if (top >= 1000) return {"GHz", -3};
  if (top >= 1) return kMHz;
  if (top >= 1e-3) return {"kHz", 3};
  return {"Hz", 6};
}

int DecimalsIn(const FrequencyUnit& unit, int mhzDecimals) { return std::max(mhzDecimals - unit.exponent, 0); }

QString FrequencyText(double mhz, int mhzDecimals, const FrequencyUnit& unit) {
  return QStringLiteral("%1 %2").arg(QString::number(unit.fromMHz(mhz), 'f', DecimalsIn(unit, mhzDecimals)),
                                     unit.text());
}

}  // namespace lobeset::ui
