#pragma once
// The preferred values parts are sold in (IEC 60063's E12 and E24 series).

namespace lobeset {

enum class PreferredSeries { E12, E24 };

// The value of `series` (in any decade) nearest to `value` on a logarithmic
// scale: the one with the smallest |log(value / part)|, so that a part is
// chosen by its ratio to the wanted value, as the series are spaced. A tie
// goes to the smaller part. `value` must be finite and above 0.
[[nodiscard]] double NearestPreferredValue(double value, PreferredSeries series);

}  // namespace lobeset
