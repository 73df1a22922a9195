#pragma once
// Where a Touchstone file's bytes go when they are not written to a file on
// disk: handed on piece by piece as the writer's buffer fills (the browser
// edition passes them to the page).

#include <span>

#include "base/status.h"

namespace lobeset {

class ByteSink {
 public:
  virtual ~ByteSink() = default;

  // Takes the next `bytes` of the file, which are gone after the call. A
  // failure (out of memory: "Disk full while accessing <name>.") ends the
  // file; nothing more is written to it.
  [[nodiscard]] virtual Status Write(std::span<const char> bytes) = 0;
};

}  // namespace lobeset
