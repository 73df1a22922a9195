#include "base/stop_request.h"

#include <atomic>

namespace lobeset {
namespace {

// Lock-free, so that a signal handler may store into it.
std::atomic<int> g_stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

}  // namespace

void RequestStop(int signal) noexcept { g_stopSignal.store(signal, std::memory_order_relaxed); }

int StopRequestSignal() noexcept { return g_stopSignal.load(std::memory_order_relaxed); }

void ClearStopRequest() noexcept { g_stopSignal.store(0, std::memory_order_relaxed); }

}  // namespace lobeset
