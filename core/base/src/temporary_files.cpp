#include "base/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>

namespace lobeset {
namespace {

constexpr std::string_view kPrefix = ".s1p-partial-";

// A short hash of the host name. Where a shared folder's locks are kept by
// each machine for itself (an NFS mount with local locks), a lock taken here
// says nothing about a writer elsewhere: only this machine's files are ever
// removed.
std::string HostTag() {
  static const std::string tag = [] {
    char host[256] = {};
    (void)::gethostname(host, sizeof host - 1);
    char text[17];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(std::hash<std::string_view>{}(host)&0xFFFFFFFFu));
    return std::string(text);
  }();
  return tag;
}

bool NamedOnThisHost(std::string_view name) {
  if (!IsTemporaryFileName(name)) return false;
  name.remove_prefix(kPrefix.size());
  const std::string host = HostTag();
  return name.starts_with(host) && name.size() > host.size() && name[host.size()] == '-';
}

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

// Removes the temporary file `name` of `folder` if its lock can be taken.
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

std::string NewTemporaryFileName() {
  static std::atomic<unsigned> counter{0};
  static const unsigned seed = std::random_device{}();
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, "-%ld-%08x%u", static_cast<long>(::getpid()), seed, counter++);
  return std::string(kPrefix) + HostTag() + suffix;
}

bool IsTemporaryFileName(std::string_view name) { return name.starts_with(kPrefix); }

TemporaryFileClaim ClaimTemporaryFile(int fd, const std::string& path) {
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

void RemoveAbandonedTemporaryFiles(const std::string& folder) {
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (NamedOnThisHost(entry->d_name)) RemoveIfAbandoned(::dirfd(dir.get()), entry->d_name);
  }
}

}  // namespace lobeset
