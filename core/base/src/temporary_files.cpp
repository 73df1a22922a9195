#include "base/temporary_files.h"

#include <atomic>
#include <cstdio>
#include <functional>
#include <random>

#include "base/platform.h"

namespace lobeset {
namespace {

constexpr std::string_view kPrefix = ".s1p-partial-";

// A short hash of the host name. Where a shared folder's locks are kept by
// each machine for itself (an NFS mount with local locks), a lock taken here
// says nothing about a writer elsewhere: only this machine's files are ever
// removed.
std::string HostTag() {
  static const std::string tag = [] {
    const std::string host = platform::HostName();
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

}  // namespace

std::string NewTemporaryFileName() {
  static std::atomic<unsigned> counter{0};
  static const unsigned seed = std::random_device{}();
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, "-%ld-%08x%u", platform::ProcessId(), seed, counter++);
  return std::string(kPrefix) + HostTag() + suffix;
}

bool IsTemporaryFileName(std::string_view name) { return name.starts_with(kPrefix); }

TemporaryFileClaim ClaimTemporaryFile(int fd, const std::string& path) { return platform::ClaimCreatedFile(fd, path); }

void RemoveAbandonedTemporaryFiles(const std::string& folder) {
  platform::RemoveAbandonedFiles(folder, NamedOnThisHost);
}

}  // namespace lobeset
