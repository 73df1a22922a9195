// The room a process has under its cgroup's memory limit, read from a
// cgroup tree laid out as the kernel lays out v1 and v2, and the refusal of
// a sweep too long for the process's address-space limit.

#include "base/memory_room.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "archive/sweep_archive.h"
#include "tests/support/archive_writer.h"
#include "tests/support/scratch_folder.h"

namespace lobeset {
namespace {

struct LimitFileSpec {
  std::string path;  // below the root
  std::string text;
};

struct CgroupCase {
  const char* name;
  std::vector<LimitFileSpec> files;
  std::string procSelfCgroup;
  std::optional<std::uint64_t> room;  // with 100 bytes used
};

TEST(MemoryRoomTest, CgroupLimitLessWhatIsUsed) {
  const std::vector<CgroupCase> cases = {
      {"v2 limit of the process's cgroup",
       {{"user.slice/app/memory.max", "1073741824\n"}},
       "0::/user.slice/app\n",
       1073741824 - 100},
      {"v2 without a limit", {{"user.slice/app/memory.max", "max\n"}}, "0::/user.slice/app\n", std::nullopt},
      {"v2 parent's lower limit holds",
       {{"user.slice/memory.max", "5000\n"}, {"user.slice/app/memory.max", "max\n"}},
       "0::/user.slice/app\n",
       4900},
      {"v2 container: the root is the process's own cgroup",
       {{"memory.max", "3000\n"}},
       "0::/machine.slice/container-42\n",
       2900},
      {"v1 memory controller among others",
       {{"memory/box/memory.limit_in_bytes", "2000\n"}},
       "5:cpu,cpuacct:/box\n4:memory:/box\n0::/\n",
       1900},
      {"v1 unlimited", {{"memory/memory.limit_in_bytes", "9223372036854771712\n"}}, "4:memory:/box\n", std::nullopt},
      {"already over the limit", {{"a/memory.max", "50\n"}}, "0::/a\n", 0},
      {"no cgroup lines", {}, "", std::nullopt},
  };
  for (const CgroupCase& c : cases) {
    testing::ScratchFolder root;
    for (const LimitFileSpec& file : c.files) {
      const std::filesystem::path path = root / file.path;
      std::filesystem::create_directories(path.parent_path());
      std::ofstream(path) << file.text;
    }
    EXPECT_EQ(CgroupRoomBytes(root / "", c.procSelfCgroup, 100), c.room) << c.name;
  }
}

// In a child process, whose address space is limited to what it has now
// plus `headroomBytes`: whether the sweep at `path` loads (exit status 0),
// is refused with the document text (1), or fails otherwise (2).
int LoadUnderAddressSpaceLimit(const std::string& path, std::uint64_t headroomBytes) {
  const pid_t child = ::fork();
  if (child == 0) {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    statm >> pages;
    const rlimit limit{pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)) + headroomBytes, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(3);
    const Result<SweepArchive> archive = ReadSweepArchive(path);
    if (archive.ok()) ::_exit(0);
    ::_exit(archive.status().code == ErrorCode::FailedToOpenDocument ? 1 : 2);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(MemoryRoomTest, SweepBeyondTheAddressSpaceLimitIsRefused) {
  testing::ScratchFolder folder;
  tools::ArchiveContents contents;
  contents.points = tools::SyntheticSweep(2, 400'000, 1'000'000, 30'000'000);  // 26 MB of points
  const std::string path = folder / "long.lobeset";
  ASSERT_TRUE(tools::WriteFile(path, tools::EncodeArchive(contents)));
  EXPECT_EQ(AddressSpaceRoomBytes(), std::nullopt) << "the tests run without an address-space limit";
  EXPECT_EQ(LoadUnderAddressSpaceLimit(path, 8 << 20), 1);
  EXPECT_EQ(LoadUnderAddressSpaceLimit(path, 256 << 20), 0);
}

}  // namespace
}  // namespace lobeset
