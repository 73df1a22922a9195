#include "base/write_signals.h"

#include "base/platform.h"

namespace lobeset {

void IgnoreWriteSignals() { platform::IgnoreWriteSignals(); }

}  // namespace lobeset
