#pragma once
// A Touchstone file kept in memory instead of on disk: the browser edition
// has no file system to write to and hands the bytes to the page as they are.
// It grows as lines come; running out of memory is a write failure like a
// full disk, never the end of the program.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "base/status.h"
#include "base/byte_sink.h"

namespace lobeset {

class MemoryFile final : public ByteSink {
 public:
  // `name` stands for the file in failure texts. `expectedSize` is reserved
  // up front when it can be (a guess; the file grows beyond it as needed),
  // so that a large file is not copied at every step of its growth.
  explicit MemoryFile(std::string name, std::size_t expectedSize = 0);

  // Appends all of `bytes`; "Disk full while accessing <name>." when memory
  // runs out, and then nothing more is kept.
  [[nodiscard]] Status Write(std::span<const char> bytes) override;

  // The bytes written so far.
  std::span<const char> Bytes() const { return m_bytes; }

 private:
  std::string m_name;
  std::vector<char> m_bytes;
  bool m_failed = false;
};

}  // namespace lobeset
