#include <limits>

#include "families.h"

namespace lobeset {

// UNFINISHED: the power detector family is not implemented yet; it yields NaN
// (written as "0" in Touchstone files) until it is.
double PowerDetectorCalculate(const CLobeSet&, InstrumentKind, int) { return std::numeric_limits<double>::quiet_NaN(); }
Impedance PowerDetectorImpedance(const CLobeSet&, InstrumentKind) {
  return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
}

}  // namespace lobeset
