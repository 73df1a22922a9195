#include "interruption.h"

#include <signal.h>

#include <initializer_list>

#include "base/stop_request.h"

namespace lobeset::cli {
namespace {

// Only a lock-free store: the writers and the batch check the request
// between blocks of work.
void OnInterruptSignal(int signal) { RequestStop(signal); }

}  // namespace

void StopOnInterruptSignals() {
#ifdef _WIN32
  // Windows' C runtime puts the default back before it calls the handler,
  // as SA_RESETHAND does below. It never raises SIGTERM; asking costs nothing.
  for (const int signal : {SIGINT, SIGTERM}) (void)::signal(signal, OnInterruptSignal);
#else
  struct sigaction action {};
  action.sa_handler = OnInterruptSignal;
  sigemptyset(&action.sa_mask);
  // Restarted system calls keep the work in step; SA_RESETHAND puts the
  // default back, so that a second signal is not ignored.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  for (const int signal : {SIGINT, SIGTERM}) (void)::sigaction(signal, &action, nullptr);
#endif
}

int InterruptedExitStatus() {
  const int signal = StopRequestSignal();
  return signal == 0 ? 0 : 128 + signal;
}

}  // namespace lobeset::cli
