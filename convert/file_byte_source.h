#pragma once
// A regular file opened for reading, as a ByteSource.

#include <cstdint>
#include <optional>
#include <string>

#include "byte_source.h"

namespace lobeset {

class FileByteSource final : public ByteSource {
 public:
  // Opens `path` (bytes, passed to the operating system unchanged). Anything
  // but a regular file (a folder, FIFO, socket or device) is refused with the
  // access-denied cause, and opening never blocks.
  struct Opened;
  [[nodiscard]] static Opened Open(const std::string& path);

  FileByteSource(FileByteSource&& other) noexcept;
  FileByteSource& operator=(FileByteSource&&) = delete;
  FileByteSource(const FileByteSource&) = delete;
  ~FileByteSource() override;

  Status Read(std::span<std::uint8_t> out) override;
  std::uint64_t Remaining() const override { return m_size - std::min(m_size, m_position); }

  // The file's size when it was opened.
  std::uint64_t Size() const { return m_size; }

 private:
  FileByteSource(int fd, std::uint64_t size, std::string path) : m_fd(fd), m_size(size), m_path(std::move(path)) {}

  int m_fd = -1;
  std::uint64_t m_size = 0;
  std::uint64_t m_position = 0;
  std::string m_path;  // for the texts of file errors
};

struct FileByteSource::Opened {
  Status status;
  std::optional<FileByteSource> source;  // set when status is ok()
};

}  // namespace lobeset
