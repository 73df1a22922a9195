#include "touchstone/temporary_files.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>

namespace lobeset {
namespace {

constexpr std::string_view kPrefix = ".s1p-partial-";

// A short hash of the host name: a folder on a network share may hold files
// of processes on other machines, whose process ids say nothing here.
std::string HostTag() {
  static const std::string tag = [] {
    char host[256] = {};
    (void)::gethostname(host, sizeof host - 1);
    char text[17];
    std::snprintf(text, sizeof text, "%08x",
                  static_cast<unsigned>(std::hash<std::string_view>{}(host) & 0xFFFFFFFFu));
    return std::string(text);
  }();
  return tag;
}

// The process id in a temporary name, when the name is ours and from this
// machine.
bool WriterOnThisHost(std::string_view name, pid_t& pid) {
  if (!IsTemporaryFileName(name)) return false;
  name.remove_prefix(kPrefix.size());
  const std::string host = HostTag();
  if (!name.starts_with(host) || name.size() <= host.size() || name[host.size()] != '-') return false;
  name.remove_prefix(host.size() + 1);
  long value = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
  if (error != std::errc{} || end == name.data() || *end != '-' || value <= 0) return false;
  pid = static_cast<pid_t>(value);
  return pid == value;
}

bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::string NewTemporaryFileName() {
  static std::atomic<unsigned> counter{0};
  static const unsigned seed = std::random_device{}();
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, "-%ld-%08x%u", static_cast<long>(::getpid()), seed, counter++);
  return std::string(kPrefix) + HostTag() + suffix;
}

bool IsTemporaryFileName(std::string_view name) { return name.starts_with(kPrefix); }

void RemoveAbandonedTemporaryFiles(const std::string& folder) {
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return;
  const pid_t self = ::getpid();
  while (const dirent* entry = ::readdir(dir.get())) {
    pid_t writer = 0;
    if (!WriterOnThisHost(entry->d_name, writer) || writer == self || !ProcessIsGone(writer)) continue;
    (void)::unlinkat(::dirfd(dir.get()), entry->d_name, 0);
  }
}

}  // namespace lobeset
