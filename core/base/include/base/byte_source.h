#pragma once
// Where the archive reader takes its bytes from: memory or a regular file,
// read by position. One reader reads both, so the fuzzers exercise the code
// that reads files.

#include <cstdint>
#include <span>
#include <string>

#include "base/result.h"
#include "base/status.h"

namespace lobeset {

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // The number of bytes; the reader refuses counts and lengths beyond it.
  [[nodiscard]] virtual std::uint64_t Size() const = 0;

  // Fills `out` with the bytes from `offset` on. Running into the end fails
  // with UnexpectedFileFormat; a source the operating system can't read,
  // with its file error.
  [[nodiscard]] virtual Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const = 0;
};

class MemoryByteSource final : public ByteSource {
 public:
  explicit MemoryByteSource(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

  std::uint64_t Size() const override { return m_bytes.size(); }
  Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override;

 private:
  std::span<const std::uint8_t> m_bytes;
};

class FileByteSource final : public ByteSource {
 public:
  // Opens `path` (bytes, passed to the operating system unchanged). Anything
  // but a regular file (a folder, FIFO, socket or device) is refused with the
  // access-denied cause, and opening never blocks.
  [[nodiscard]] static Result<FileByteSource> Open(const std::string& path);

  FileByteSource(FileByteSource&& other) noexcept;
  FileByteSource& operator=(FileByteSource&&) = delete;
  FileByteSource(const FileByteSource&) = delete;
  ~FileByteSource() override;

  // The size when the file was opened. A file that shrinks later reads as
  // truncated.
  std::uint64_t Size() const override { return m_size; }
  Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override;

 private:
  FileByteSource(int fd, std::uint64_t size, std::string path) : m_fd(fd), m_size(size), m_path(std::move(path)) {}

  int m_fd = -1;
  std::uint64_t m_size = 0;
  std::string m_path;  // for the texts of file errors
};

}  // namespace lobeset
