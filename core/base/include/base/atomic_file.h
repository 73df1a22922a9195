#pragma once
// Writing a file so that it is either complete or absent: the bytes go to a
// temporary file beside the target, and only a fully written, closed file is
// renamed over it. Every system call's result is checked and a failure is
// reported with the operating system's cause and the target's path.

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include <sys/types.h>

#include "base/result.h"
#include "base/status.h"

namespace lobeset {

// The system calls the writer makes, replaceable by tests to inject failures
// the real file system will not produce on demand (a full disk, EIO).
struct FileCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*write)(int fd, const void* data, std::size_t size);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
};

// The calls in effect; the real ones unless a test swapped them.
const FileCalls& CurrentFileCalls();

// Swaps the calls for its lifetime. For tests only; not thread-safe.
class ScopedFileCalls {
 public:
  explicit ScopedFileCalls(const FileCalls& calls);
  ~ScopedFileCalls();
  ScopedFileCalls(const ScopedFileCalls&) = delete;
  ScopedFileCalls& operator=(const ScopedFileCalls&) = delete;

 private:
  FileCalls m_previous;
};

class AtomicFileWriter {
 public:
  // Creates the temporary file in the target's folder (named and locked as
  // in temporary_files.h), with the permission bits of the file it will replace,
  // or those of a new file (0666 less the umask) when there is none.
  [[nodiscard]] static Result<AtomicFileWriter> Create(const std::string& path);

  AtomicFileWriter(AtomicFileWriter&& other) noexcept;
  AtomicFileWriter& operator=(AtomicFileWriter&&) = delete;
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  // Without a successful Commit, removes the temporary file: the target is
  // left as it was.
  ~AtomicFileWriter();

  // Writes all of `bytes`. After a failure the writer only cleans up. Once
  // a stop is requested (stop_request.h) it writes nothing more: the
  // temporary file is removed and the result is ErrorCode::Interrupted.
  [[nodiscard]] Status Write(std::span<const char> bytes);

  // Closes the temporary file and renames it over the target.
  [[nodiscard]] Status Commit();

 private:
  AtomicFileWriter(int fd, int lockFd, std::string path, std::string temporaryPath)
      : m_fd(fd), m_lockFd(lockFd), m_path(std::move(path)), m_temporaryPath(std::move(temporaryPath)) {}
  Status Fail(int error);
  void Discard();
  void ReleaseLock();

  int m_fd = -1;
  int m_lockFd = -1;            // holds the temporary file's lock up to the rename; -1 without locks
  std::string m_path;           // the target, as given: used in error texts
  std::string m_temporaryPath;  // empty once renamed or removed
};

}  // namespace lobeset
