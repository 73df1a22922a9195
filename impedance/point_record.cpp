#include "point_record.h"

#include "calculate.h"

namespace lobeset {

double CLobeSet::GetValue(int code, int index) const {
  switch (code) {
    case kCodeFrequency:
      return FrequencyHz();
    case kCodePhase:  // stands for R here, unlike in Calculate
      return Calculate(kCodeResistance, index);
    case kCodeReactanceValue:
      return Calculate(kCodeReactance, index);
    default:
      return 0.0;
  }
}

std::string CLobeSet::GetTextA(int) const { return {}; }
std::int32_t CLobeSet::GetNumber() const { return 6; }
std::string CLobeSet::GetTextB(int) const { return {}; }

double CLobeSet::Calculate(int code, int /*index: read by no family*/) const {
  return lobeset::Calculate(*this, CurrentInstrumentKind(), CurrentCalibration(), code);
}

}  // namespace lobeset
