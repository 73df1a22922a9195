#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "base/platform.h"

namespace lobeset::platform {
namespace {

// Takes a whole-file lock of the open file description without waiting:
// 0, or the errno value (EAGAIN while another description holds one).
// Such locks conflict between descriptions even within one process, and
// go with the description, not with the process that took them.
int TryLock(int fd, short type) {
#ifdef F_OFD_SETLK
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  while (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
#else
  (void)fd;
  (void)type;
  return ENOLCK;
#endif
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes the file `name` of `folder` if its lock can be taken.
// A read lock conflicts with the writer's exclusive one as well; the file
// is opened for writing only when its mode denies reading.
void RemoveIfAbandoned(int folder, const char* name) {
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  short type = F_RDLCK;
  int fd = ::openat(folder, name, O_RDONLY | kFlags);
  if (fd < 0 && errno == EACCES) {
    type = F_WRLCK;
    fd = ::openat(folder, name, O_WRONLY | kFlags);
  }
  if (fd < 0) return;
  struct stat locked {};
  struct stat named {};
  // Unlinked only while the lock is held, and only if the name still is
  // the file locked (not renamed away meanwhile).
  if (TryLock(fd, type) == 0 && ::fstat(fd, &locked) == 0 && S_ISREG(locked.st_mode) &&
      ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(locked, named)) {
    (void)::unlinkat(folder, name, 0);
  }
  ::close(fd);
}

}  // namespace

const int kNewFileFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY;

int OpenFile(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t WriteFile(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int CloseFile(int fd) { return ::close(fd); }
int RenameOver(const char* from, const char* to) { return ::rename(from, to); }
int RemoveFile(const char* path) { return ::unlink(path); }
int DuplicateFile(int fd) { return ::fcntl(fd, F_DUPFD_CLOEXEC, 0); }

// A file that replaces another keeps its permission bits, so that a private
// file does not become readable by others; a new one gets 0666 less the
// umask from open.
void TakeOverPermissions(int fd, const std::string& target) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    (void)::fchmod(fd, existing.st_mode & 0777);
  }
}

int OpenRegularFileForReading(const std::string& path, std::uint64_t& size) {
  // O_NONBLOCK keeps a FIFO without a writer (or a terminal) from holding up
  // the open; the type check below refuses such files before any read.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;

  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = EACCES;
    return -1;
  }
  // A larger read-ahead pays off for archives read over many pieces; a small
  // one is read in a few calls anyway, and a batch of them spares the call.
  constexpr off_t kSequentialFrom = off_t{1} << 20;
  if (info.st_size > kSequentialFrom) (void)::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  size = static_cast<std::uint64_t>(info.st_size);
  return fd;
}

ssize_t ReadFileAt(int fd, void* data, std::size_t size, std::uint64_t offset) {
  return ::pread(fd, data, size, static_cast<off_t>(offset));
}

int ListFolder(const std::string& folder, const std::function<void(const char* name)>& entry) {
  // readdir rather than std::filesystem: names stay raw bytes, and an
  // unreadable folder or entry ends the listing without an exception.
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return errno;
  for (;;) {
    errno = 0;
    const dirent* found = ::readdir(dir.get());
    if (found == nullptr) break;
    const std::string_view name = found->d_name;
    if (name != "." && name != "..") entry(found->d_name);
  }
  return errno;
}

std::optional<FileIdentity> IdentityOf(const std::string& path, bool followLink) {
  struct stat file {};
  if ((followLink ? ::stat(path.c_str(), &file) : ::lstat(path.c_str(), &file)) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(file.st_dev), static_cast<std::uint64_t>(file.st_ino)};
}

std::filesystem::path PathFromUtf8(const std::string& path) { return std::filesystem::path(path); }
std::string Utf8FromPath(const std::filesystem::path& path) { return path.string(); }

TemporaryFileClaim ClaimCreatedFile(int fd, const std::string& path) {
  // Between creating the file and locking it, a clean-up may lock it and
  // remove it: then either the lock fails here, or it succeeds on a file
  // that no longer has this name. Checking the name after locking closes
  // that gap without any waiting: from the lock on, no clean-up can take it.
  const int error = TryLock(fd, F_WRLCK);
  if (error == EAGAIN || error == EACCES) return TemporaryFileClaim::Lost;
  if (error != 0) return TemporaryFileClaim::Unlockable;  // ENOLCK, EINVAL, EOPNOTSUPP: no locks here
  struct stat opened {};
  struct stat named {};
  if (::fstat(fd, &opened) != 0 || ::lstat(path.c_str(), &named) != 0 || !SameFile(opened, named)) {
    return TemporaryFileClaim::Lost;
  }
  return TemporaryFileClaim::Held;
}

void RemoveAbandonedFiles(const std::string& folder, const std::function<bool(std::string_view name)>& candidate) {
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (candidate(entry->d_name)) RemoveIfAbandoned(::dirfd(dir.get()), entry->d_name);
  }
}

std::string HostName() {
  char host[256] = {};
  (void)::gethostname(host, sizeof host - 1);
  return host;
}

long ProcessId() { return static_cast<long>(::getpid()); }

std::uint64_t PageBytes() {
  const long size = ::sysconf(_SC_PAGESIZE);
  return size > 0 ? static_cast<std::uint64_t>(size) : 4096;
}

std::optional<std::uint64_t> PhysicalMemoryBytes() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  if (pages <= 0) return std::nullopt;
  return static_cast<std::uint64_t>(pages) * PageBytes();
}

std::optional<std::uint64_t> AddressSpaceLimitBytes() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  return static_cast<std::uint64_t>(limit.rlim_cur);
}

void IgnoreWriteSignals() {
  ::signal(SIGXFSZ, SIG_IGN);
  ::signal(SIGPIPE, SIG_IGN);
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

void PrepareStandardStreams() {}

}  // namespace lobeset::platform
