#include "base/byte_source.h"

#include <cerrno>
#include <cstring>

#include "base/file_error.h"
#include "base/platform.h"

namespace lobeset {

Status MemoryByteSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
  if (offset > m_bytes.size() || out.size() > m_bytes.size() - offset) {
    return Status::Failure(ErrorCode::UnexpectedFileFormat);
  }
  if (!out.empty()) std::memcpy(out.data(), m_bytes.data() + offset, out.size());
  return Status::Ok();
}

Result<FileByteSource> FileByteSource::Open(const std::string& path) {
  std::uint64_t size = 0;
  const int fd = platform::OpenRegularFileForReading(path, size);
  if (fd < 0) return Status::FromFileError(CauseFromErrno(errno), path);
  return FileByteSource(fd, size, path);
}

FileByteSource::FileByteSource(FileByteSource&& other) noexcept
    : m_fd(other.m_fd), m_size(other.m_size), m_path(std::move(other.m_path)) {
  other.m_fd = -1;
}

FileByteSource::~FileByteSource() {
  if (m_fd >= 0) (void)platform::CloseFile(m_fd);
}

Status FileByteSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t got = platform::ReadFileAt(m_fd, out.data() + done, out.size() - done, offset + done);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Status::FromFileError(CauseFromErrno(errno), m_path);
    }
    if (got == 0) return Status::Failure(ErrorCode::UnexpectedFileFormat);
    done += static_cast<std::size_t>(got);
  }
  return Status::Ok();
}

}  // namespace lobeset
