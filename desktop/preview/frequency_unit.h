#pragma once
// The unit frequencies are shown in: Hz, kHz, MHz or GHz, whichever keeps
// the highest frequency of the range shown between 1 and 1000. The axis
// title, its tick labels and every readout use the same one.

#include <QString>

#include "desktop/preview/preview_curves.h"

namespace lobeset::ui {

struct FrequencyUnit {
  const char* name = "MHz";
  int exponent = 0;  // powers of ten in one MHz: 6 for Hz, -3 for GHz

  [[nodiscard]] double perMHz() const;
  [[nodiscard]] double fromMHz(double mhz) const { return mhz * perMHz(); }
  [[nodiscard]] QString text() const { return QString::fromLatin1(name); }
};

inline constexpr FrequencyUnit kMHz{};

// The unit for frequencies from `mhz.low` to `mhz.high`.
FrequencyUnit FrequencyUnitFor(const AxisRange& mhz);

// Decimals in `unit` that show what `mhzDecimals` show in MHz.
int DecimalsIn(const FrequencyUnit& unit, int mhzDecimals);

// "136.750 kHz" for 0.13675 MHz with 6 decimals in MHz.
QString FrequencyText(double mhz, int mhzDecimals, const FrequencyUnit& unit);

}  // namespace lobeset::ui
