#pragma once
// Numbers as the preview's texts show them. A value exactly halfway between
// two texts takes the one further from zero (0.125 to two decimals is
// "0.13"), as the desktop's toolkit and the browser both round, not the
// halfway-to-even of printf; every other value is rounded correctly from
// its exact binary value.

#include <string>

namespace lobeset::texts {

// `decimals` digits after the point: "14.000", "-0.50".
[[nodiscard]] std::string FixedText(double value, int decimals);

// `significant` digits with trailing zeros dropped, in exponent form
// ("1.23457e+06", "1e-07") when the exponent is below -4 or not below
// `significant`: "56.8", "0.111", "4". Infinities and NaN as "inf", "-inf",
// "nan".
[[nodiscard]] std::string SignificantText(double value, int significant);

}  // namespace lobeset::texts
