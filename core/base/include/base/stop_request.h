#pragma once
// A request to stop writing files, made by a signal (Ctrl+C in a terminal,
// or the SIGTERM of a shutdown). Once it is made, every file writer refuses
// further bytes with ErrorCode::Interrupted and removes its temporary file,
// and a batch starts no further archive; the caller then reports what was
// finished. Only the command line asks for it: the desktop app never does.

namespace lobeset {

// Records the request of `signal`. Async-signal-safe: for signal handlers.
void RequestStop(int signal) noexcept;

// 0 until a stop is requested, then the signal that asked for it.
[[nodiscard]] int StopRequestSignal() noexcept;
[[nodiscard]] inline bool StopRequested() noexcept { return StopRequestSignal() != 0; }

// Forgets the request. For tests.
void ClearStopRequest() noexcept;

}  // namespace lobeset
