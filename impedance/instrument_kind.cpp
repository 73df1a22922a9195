#include "instrument_kind.h"

#include <atomic>

namespace lobeset {
namespace {
std::atomic<InstrumentKind> g_currentKind{0};
}

InstrumentKind CurrentInstrumentKind() { return g_currentKind.load(std::memory_order_relaxed); }

void SetCurrentInstrumentKind(InstrumentKind kind) {
  if (IsValidKind(kind)) g_currentKind.store(kind, std::memory_order_relaxed);
}

}  // namespace lobeset
