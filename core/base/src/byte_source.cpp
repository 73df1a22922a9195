#include "base/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/file_error.h"

namespace lobeset {

Status MemoryByteSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
  if (offset > m_bytes.size() || out.size() > m_bytes.size() - offset) {
    return Status::Failure(ErrorCode::UnexpectedFileFormat);
  }
  if (!out.empty()) std::memcpy(out.data(), m_bytes.data() + offset, out.size());
  return Status::Ok();
}

Result<FileByteSource> FileByteSource::Open(const std::string& path) {
  // O_NONBLOCK keeps a FIFO without a writer (or a terminal) from holding up
  // the open; the type check below refuses such files before any read.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return Status::FromFileError(CauseFromErrno(errno), path);

  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return Status::FromFileError(CauseFromErrno(error), path);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return Status::FromFileError(FileErrorCause::AccessDenied, path);
  }
  // A larger read-ahead pays off for archives read over many pieces; a small
  // one is read in a few calls anyway, and a batch of them spares the call.
  constexpr off_t kSequentialFrom = off_t{1} << 20;
  if (info.st_size > kSequentialFrom) (void)::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return FileByteSource(fd, static_cast<std::uint64_t>(info.st_size), path);
}

FileByteSource::FileByteSource(FileByteSource&& other) noexcept
    : m_fd(other.m_fd), m_size(other.m_size), m_path(std::move(other.m_path)) {
  other.m_fd = -1;
}

FileByteSource::~FileByteSource() {
  if (m_fd >= 0) ::close(m_fd);
}

Status FileByteSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t got = ::pread(m_fd, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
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
