#pragma once
// Ctrl+C (SIGINT) and SIGTERM while lobeset2s1p converts: instead of dying
// with a half-written temporary file beside the outputs and no word of what
// was done, the program stops writing, removes the file it was writing,
// prints what it finished and exits with 128 + the signal's number, as a
// shell reports a command a signal ended.

namespace lobeset::cli {

// Makes SIGINT and SIGTERM request a stop (base/stop_request.h). A
// second one ends the program at once: the next run in that folder removes
// what it leaves.
void StopOnInterruptSignals();

// 0 when no stop was requested, otherwise the exit status for it (130 for
// SIGINT, 143 for SIGTERM).
[[nodiscard]] int InterruptedExitStatus();

}  // namespace lobeset::cli
