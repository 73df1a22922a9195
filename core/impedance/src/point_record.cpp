#include "impedance/point_record.h"

#include "impedance/calculate.h"

namespace lobeset {

double CLobeSet::GetValue(const CalculationContext& context, int code, int index) const {
  switch (code) {
    case kCodeFrequency:
      return FrequencyHz();
    case kCodePhase:  // stands for R here, unlike in Calculate
      return Calculate(context, kCodeResistance, index);
    case kCodeReactanceValue:
      return Calculate(context, kCodeReactance, index);
    default:
      return 0.0;
  }
}

std::string CLobeSet::GetTextA(int) const { return {}; }
std::int32_t CLobeSet::GetNumber() const { return 6; }
std::string CLobeSet::GetTextB(int) const { return {}; }

double CLobeSet::Calculate(const CalculationContext& context, int code, int /*index*/) const {
  return lobeset::Calculate(*this, context.kind, context.values, code);
}

}  // namespace lobeset
