#include "base/memory_room.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "base/platform.h"

namespace lobeset {
namespace {

std::optional<std::string> FileText(const std::string& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A decimal number at the start of `text` (after blanks); nothing for "max"
// or anything else.
std::optional<std::uint64_t> LeadingNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

// /proc/self/statm: the address space's size, then the resident set, in pages.
std::optional<std::uint64_t> StatmField(int field) {
  const std::optional<std::string> text = FileText("/proc/self/statm");
  if (!text) return std::nullopt;
  std::istringstream fields(*text);
  std::uint64_t value = 0;
  for (int i = 0; i <= field; ++i)
    if (!(fields >> value)) return std::nullopt;
  return value * platform::PageBytes();
}

// The cgroup paths of /proc/self/cgroup that hold a memory limit, with the
// name of that limit's file below the mount: v2's "0::/path" and v1's
// "N:...,memory,...:/path".
struct LimitFile {
  std::string folder;  // the mount below the root: "" for v2, "memory" for v1
  std::string path;    // the cgroup's path, starting with '/'
  std::string file;
};

std::vector<LimitFile> LimitFiles(std::string_view procSelfCgroup) {
  std::vector<LimitFile> files;
  std::istringstream lines{std::string(procSelfCgroup)};
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t first = line.find(':');
    const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos) continue;
    const std::string controllers = line.substr(first + 1, second - first - 1);
    const std::string path = line.substr(second + 1);
    if (line.compare(0, first, "0") == 0 && controllers.empty()) {
      files.push_back({"", path, "memory.max"});
      continue;
    }
    std::istringstream names(controllers);
    for (std::string name; std::getline(names, name, ',');)
      if (name == "memory") files.push_back({"memory", path, "memory.limit_in_bytes"});
  }
  return files;
}

}  // namespace

std::optional<std::uint64_t> CgroupRoomBytes(const std::string& cgroupRoot, std::string_view procSelfCgroup,
                                             std::uint64_t usedBytes) {
  std::optional<std::uint64_t> limit;
  for (const LimitFile& limitFile : LimitFiles(procSelfCgroup)) {
    // In a container the root is often the process's own cgroup, not the
    // host's: the cgroup and each ancestor that is present counts.
    std::string_view path = limitFile.path;
    for (;;) {
      std::string folder = cgroupRoot;
      if (!limitFile.folder.empty()) folder += "/" + limitFile.folder;
      if (path != "/") folder += path;
      if (const std::optional<std::string> text = FileText(folder + "/" + limitFile.file)) {
        if (const std::optional<std::uint64_t> value = LeadingNumber(*text))
          limit = std::min(limit.value_or(*value), *value);
      }
      const std::size_t parent = path.find_last_of('/');
      if (path.size() <= 1 || parent == std::string_view::npos) break;
      path = parent == 0 ? std::string_view("/") : path.substr(0, parent);
    }
  }
  // cgroup v1 writes "no limit" as a number near 2^63.
  if (!limit || *limit >= (std::uint64_t{1} << 62)) return std::nullopt;
  return *limit > usedBytes ? *limit - usedBytes : 0;
}

std::optional<std::uint64_t> AddressSpaceRoomBytes() {
  const std::optional<std::uint64_t> limit = platform::AddressSpaceLimitBytes();
  if (!limit) return std::nullopt;
  const std::uint64_t used = StatmField(0).value_or(0);
  const std::uint64_t allowed = *limit;
  return allowed > used ? allowed - used : 0;
}

std::uint64_t MemoryRoomBytes() {
  std::uint64_t room = platform::PhysicalMemoryBytes().value_or(UINT64_MAX);
  // Against the cgroup's limit counts what this process holds: the page
  // cache the cgroup is charged for is given back when memory runs short.
  if (const std::optional<std::string> cgroups = FileText("/proc/self/cgroup")) {
    if (const auto cgroup = CgroupRoomBytes("/sys/fs/cgroup", *cgroups, StatmField(1).value_or(0)))
      room = std::min(room, *cgroup);
  }
  if (const std::optional<std::uint64_t> addressSpace = AddressSpaceRoomBytes()) room = std::min(room, *addressSpace);
  return room;
}

}  // namespace lobeset
