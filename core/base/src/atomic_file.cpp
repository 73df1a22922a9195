#include "base/atomic_file.h"

#include <cerrno>

#include "base/platform.h"
#include "base/stop_request.h"
#include "base/temporary_files.h"

namespace lobeset {
namespace {

FileCalls g_calls{platform::OpenFile, platform::WriteFile, platform::CloseFile, platform::RenameOver,
                  platform::RemoveFile};

// The temporary file: hidden, in the target's folder, unique per attempt.
std::string TemporaryPath(const std::string& path) {
  const std::size_t slash = path.find_last_of(platform::kFolderSeparators);
  return path.substr(0, slash == std::string::npos ? 0 : slash + 1) + NewTemporaryFileName();
}

}  // namespace

const FileCalls& CurrentFileCalls() { return g_calls; }

ScopedFileCalls::ScopedFileCalls(const FileCalls& calls) : m_previous(g_calls) { g_calls = calls; }
ScopedFileCalls::~ScopedFileCalls() { g_calls = m_previous; }

Result<AtomicFileWriter> AtomicFileWriter::Create(const std::string& path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temporaryPath = TemporaryPath(path);
    const int fd = g_calls.open(temporaryPath.c_str(), platform::kNewFileFlags, 0666);
    if (fd < 0) {
      if (errno == EINTR || errno == EEXIST) continue;  // another name, another try
      return Status::FromFileError(CauseFromErrno(errno), path);
    }
    int lockFd = -1;
    switch (ClaimTemporaryFile(fd, temporaryPath)) {
      case TemporaryFileClaim::Lost:
        (void)g_calls.unlink(temporaryPath.c_str());
        (void)g_calls.close(fd);
        continue;
      case TemporaryFileClaim::Held:
        // A second descriptor of the same description keeps the lock from
        // Commit's close of the first until the rename is done.
        lockFd = platform::DuplicateFile(fd);
        if (lockFd < 0) {
          const int error = errno;
          (void)g_calls.unlink(temporaryPath.c_str());
          (void)g_calls.close(fd);
          return Status::FromFileError(CauseFromErrno(error), path);
        }
        break;
      case TemporaryFileClaim::Unlockable:
        break;
    }
    platform::TakeOverPermissions(fd, path);
    return AtomicFileWriter(fd, lockFd, path, std::move(temporaryPath));
  }
  return Status::FromFileError(FileErrorCause::Generic, path);
}

AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&& other) noexcept
    : m_fd(other.m_fd),
      m_lockFd(other.m_lockFd),
      m_path(std::move(other.m_path)),
      m_temporaryPath(std::move(other.m_temporaryPath)) {
  other.m_fd = -1;
  other.m_lockFd = -1;
  other.m_temporaryPath.clear();
}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

// The file is removed before its descriptors are closed: while they hold
// the lock, no clean-up can be removing it too.
void AtomicFileWriter::Discard() {
  if (!m_temporaryPath.empty()) {
    (void)g_calls.unlink(m_temporaryPath.c_str());
    m_temporaryPath.clear();
  }
  if (m_fd >= 0) {
    (void)g_calls.close(m_fd);
    m_fd = -1;
  }
  ReleaseLock();
}

void AtomicFileWriter::ReleaseLock() {
  if (m_lockFd >= 0) {
    (void)platform::CloseFile(m_lockFd);
    m_lockFd = -1;
  }
}

Status AtomicFileWriter::Fail(int error) {
  Discard();
  return Status::FromFileError(CauseFromErrno(error), m_path);
}

Status AtomicFileWriter::Write(std::span<const char> bytes) {
  if (m_fd < 0) return Status::FromFileError(FileErrorCause::InvalidFile, m_path);
  if (StopRequested()) {
    Discard();
    return Status::Failure(ErrorCode::Interrupted);
  }
  while (!bytes.empty()) {
    const ssize_t written = g_calls.write(m_fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return Fail(errno);
    }
    if (written == 0) return Fail(ENOSPC);  // no progress: nothing more fits
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return Status::Ok();
}

Status AtomicFileWriter::Commit() {
  if (m_fd < 0) return Status::FromFileError(FileErrorCause::InvalidFile, m_path);
  // close reports errors of delayed writes (NFS, quotas); the fd is gone
  // afterwards whatever it returns, so it is never retried.
  const int fd = m_fd;
  m_fd = -1;
  if (g_calls.close(fd) != 0) return Fail(errno);
  if (g_calls.rename(m_temporaryPath.c_str(), m_path.c_str()) != 0) return Fail(errno);
  m_temporaryPath.clear();
  ReleaseLock();
  return Status::Ok();
}

}  // namespace lobeset
