#include <limits>

#include "families.h"

namespace lobeset {

// UNFINISHED: the gain-phase family is not implemented yet; it yields NaN
// (written as "0" in Touchstone files) until it is.
double GainPhaseCalculate(const CLobeSet&, const KindCalibration&, int) {
  return std::numeric_limits<double>::quiet_NaN();
}
Impedance GainPhaseImpedance(const CLobeSet&, const KindCalibration&) {
  return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
}

}  // namespace lobeset
