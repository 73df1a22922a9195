#pragma once
// How much more memory this process can take before the system refuses it
// or ends the process: the machine's memory, the limit of the process's
// cgroup and its address-space limit (RLIMIT_AS). A sweep is checked against
// it before its points are held in memory, so that a long one is refused
// with a message instead of the process being killed part-way.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lobeset {

// The least room of the three; UINT64_MAX when none of them can be read.
std::uint64_t MemoryRoomBytes();

// The parts, for the tests. The cgroup's room is its memory limit (the
// lowest of the cgroup's and its ancestors' present under `cgroupRoot`,
// cgroup v2's memory.max or v1's memory.limit_in_bytes) less `usedBytes`;
// `procSelfCgroup` is the text of /proc/self/cgroup. Nothing when no limit
// is set.
std::optional<std::uint64_t> CgroupRoomBytes(const std::string& cgroupRoot, std::string_view procSelfCgroup,
                                             std::uint64_t usedBytes);
// RLIMIT_AS less the address space the process has; nothing when unlimited.
std::optional<std::uint64_t> AddressSpaceRoomBytes();

}  // namespace lobeset
