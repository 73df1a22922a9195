#pragma once
// The archive and the Touchstone file as streams through the page's
// JavaScript, so that neither is ever whole in the module's memory: the
// archive is read piece by piece from the File the page holds, and the file
// is handed to the page each time the writer's buffer fills.
//
// The JavaScript side (lobeset_core.js) sets two functions on the module for
// the length of one call into it:
//   Module.lobesetReadArchive(at, offset, length): copies the archive's
//     bytes [offset, offset + length) into Module.HEAPU8 from `at` on;
//     resolves to 0, or to the failure: 1 the file was not found, 2 it could
//     not be read, 3 it ended before (it shrank since it was picked). Asked
//     for no bytes, it only makes sure the file is still there. The
//     module waits for it: the calls that read an archive are made with
//     ccall(..., {async: true}).
//   Module.lobesetTakeOutput(bytes): keeps a copy of the next bytes of the
//     file (a view into the module's memory); returns 1, or 0 when there is
//     no room for them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/byte_sink.h"
#include "base/byte_source.h"

namespace lobeset::web {

class PageArchiveSource final : public ByteSource {
 public:
  // `size` is the File's; `displayPath` names it in failure texts.
  PageArchiveSource(std::uint64_t size, std::string displayPath);

  std::uint64_t Size() const override { return m_size; }
  // The browser shows a file that went away since it was picked (deleted,
  // moved, its stick unplugged) as an empty one: an empty archive is asked
  // for once before it is taken for an empty sweep. FileNotFound when gone.
  [[nodiscard]] Status CheckPresent() const;
  Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override;

 private:
  Status Fetch(std::uint64_t offset, std::span<std::uint8_t> out) const;

  std::uint64_t m_size;
  std::string m_displayPath;
  // The reader's small reads (counts, lengths, the description) come from
  // one piece of the file read ahead; its pieces of records go straight
  // into its own buffer.
  std::unique_ptr<std::uint8_t[]> m_window;
  mutable std::uint64_t m_windowOffset = 0;
  mutable std::size_t m_windowSize = 0;
};

// Collects the writer's pieces into a few large ones before handing them
// on: the browser takes one large piece much faster than many small ones.
class PageOutputSink final : public ByteSink {
 public:
  // `name` stands for the file in failure texts.
  explicit PageOutputSink(std::string name);
  Status Write(std::span<const char> bytes) override;
  // Hands on what is still collected; call it once the writer is done.
  [[nodiscard]] Status Flush();

 private:
  std::string m_name;
  std::vector<char> m_pending;
  bool m_failed = false;
};

}  // namespace lobeset::web
