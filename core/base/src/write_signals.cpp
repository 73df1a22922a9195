#include "base/write_signals.h"

#include <signal.h>

namespace lobeset {

void IgnoreWriteSignals() {
  ::signal(SIGXFSZ, SIG_IGN);
  ::signal(SIGPIPE, SIG_IGN);
}

}  // namespace lobeset
