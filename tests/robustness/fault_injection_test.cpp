// Failures of the output side while a batch runs, through both front ends:
// each failure is reported with its cause, an existing output file is left
// as it was, and the rest of the batch goes on.

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "batch_front_end.h"

namespace lobeset::testing {
namespace {

constexpr char kOldOutput[] = "! an earlier, complete conversion\r\n# MHz S RI R 50\r\n";

class OutputFaults : public ::testing::TestWithParam<FrontEnd> {
 protected:
  void SetUp() override {
    WriteSweepArchive(folders, "a.lobeset", 7, 100);
    WriteSweepArchive(folders, "big.lobeset", 2, 20000);
    WriteSweepArchive(folders, "c.lobeset", 12, 100);
    reference = ReferenceOutputs(folders, names, folders / "reference");
  }

  FrontEnd frontEnd() const { return GetParam(); }
  std::string Failure(const std::string& name, const std::string& message) const {
    return FailureLine(frontEnd(), folders, name, message);
  }

  BatchFolders folders;
  const std::vector<std::string> names = {"a.lobeset", "big.lobeset", "c.lobeset"};
  std::map<std::string, std::string> reference;
};

TEST_P(OutputFaults, FileSizeLimitHalfwayFailsThatFileOnly) {
  WriteFileText(folders.out() + "/big.s1p", kOldOutput);
  const rlim_t limit = reference.at("big.s1p").size() / 2;
  ASSERT_GT(limit, reference.at("a.s1p").size());

  // The programs ignore SIGXFSZ themselves, so the write fails with EFBIG
  // instead of killing them.
  const ChildResult result = StartBatch(frontEnd(), folders, names, folders.out(), [limit] {
                               const rlimit fsize{limit, limit};
                               if (::setrlimit(RLIMIT_FSIZE, &fsize) != 0) ::_exit(125);
                             })->Wait();

  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.output, Failure("big.lobeset", "Disk full while accessing " + folders.out() + "/big.s1p."));
  const std::map<std::string, std::string> expected = {
      {"a.s1p", reference.at("a.s1p")}, {"big.s1p", kOldOutput}, {"c.s1p", reference.at("c.s1p")}};
  EXPECT_EQ(FolderContents(folders.out()), expected);  // no temporary file left either
}

// The desktop form fails every archive; the program makes a missing folder
// and refuses a file in the way once, before any archive.
TEST_P(OutputFaults, OutputFolderThatIsAFileOrMissingFailsEveryArchive) {
  const std::string file = folders / "plain-file";
  WriteFileText(file, kOldOutput);
  const std::string missing = folders / "missing";
  const struct {
    std::string folder;
    std::string messageAfterPath;
  } cases[] = {{file, " contains an invalid path."}, {missing, " was not found."}};

  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    const ChildResult result = StartBatch(frontEnd(), folders, names, c.folder)->Wait();
    if (frontEnd() == FrontEnd::Program) {
      if (c.folder == missing) {
        EXPECT_EQ(result.exitStatus, 0) << result.output;
        EXPECT_EQ(FolderContents(missing).size(), names.size());
      } else {
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.output,
                  "lobeset2s1p: " + file + ": cannot create the output folder: a file of that name is in the way\n");
      }
      continue;
    }
    EXPECT_EQ(result.exitStatus, 1);
    std::string expected;
    for (const std::string& name : names) {
      const std::string output = c.folder + "/" + name.substr(0, name.rfind('.')) + ".s1p";
      expected += Failure(name, output + c.messageAfterPath);
    }
    EXPECT_EQ(result.output, expected);
  }
  EXPECT_EQ(ReadFileText(file), kOldOutput);
  EXPECT_EQ(std::filesystem::exists(missing), frontEnd() == FrontEnd::Program);
}

// Root passes every permission check, so the output folder is made
// read-only by a read-only bind mount in the child's own mount namespace,
// or the child gives up root and becomes nobody.
enum class Denial { ReadOnlyMount, UnprivilegedUser };

void MountReadOnly(const std::string& folder) {
  if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
      ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    std::perror("read-only bind mount");
    ::_exit(124);
  }
}

TEST_P(OutputFaults, PermissionDeniedLeavesTheOutputFolderAsItWas) {
  WriteFileText(folders.out() + "/a.s1p", kOldOutput);
  std::string unavailable;
  for (const Denial denial : {Denial::ReadOnlyMount, Denial::UnprivilegedUser}) {
    const bool mount = denial == Denial::ReadOnlyMount;
    SCOPED_TRACE(mount ? "read-only mount" : "user nobody");
    const std::string out = folders.out();
    const ChildResult result =
        StartBatch(frontEnd(), folders, names, out, [&] { mount ? MountReadOnly(out) : BecomeNobody(); })->Wait();
    if (result.exitStatus == 124 || result.exitStatus == 126) {
      unavailable += result.output;  // not allowed here (no root, or no namespaces)
      continue;
    }
    EXPECT_EQ(result.exitStatus, 1);
    std::string expected;
    for (const std::string& name : names) {
      expected += Failure(name, "Access to " + out + "/" + name.substr(0, name.rfind('.')) + ".s1p was denied.");
    }
    EXPECT_EQ(result.output, expected);
    EXPECT_EQ(FolderContents(out), (std::map<std::string, std::string>{{"a.s1p", kOldOutput}}));
  }
  if (unavailable.find("read-only bind mount") != std::string::npos &&
      unavailable.find("setuid nobody") != std::string::npos) {
    GTEST_SKIP() << "neither a read-only mount nor another user is available here:\n" << unavailable;
  }
}

// A batch killed at some moment: every output under its final name is either
// the earlier file or the complete new one; a temporary file may remain, but
// only under a hidden name.
TEST_P(OutputFaults, KilledHalfwayLeavesOnlyCompleteFilesUnderFinalNames) {
  std::vector<std::string> many;
  for (int i = 0; i < 24; ++i) {
    many.push_back("sweep" + std::to_string(100 + i) + ".lobeset");
    WriteSweepArchive(folders, many.back(), i % 13, 40000);
  }
  const auto expected = ReferenceOutputs(folders, many, folders / "many-reference");
  for (const auto& [name, text] : expected) WriteFileText(folders.out() + "/" + name, kOldOutput);

  for (const std::size_t killAfter : {1u, 6u}) {
    SCOPED_TRACE("killed after " + std::to_string(killAfter) + " new files");
    auto child = StartBatch(frontEnd(), folders, many, folders.out());
    std::size_t replaced = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (replaced < killAfter && std::chrono::steady_clock::now() < deadline) {
      replaced = 0;
      // Stops counting as soon as enough are there: the kill must come while
      // the batch is still writing.
      for (auto it = expected.begin(); it != expected.end() && replaced < killAfter; ++it) {
        const std::string path = folders.out() + "/" + it->first;
        std::error_code error;
        replaced += std::filesystem::file_size(path, error) == it->second.size() && ReadFileText(path) == it->second;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    child->Kill(SIGKILL);
    const ChildResult result = child->Wait();
    ASSERT_EQ(result.signal, SIGKILL) << "the batch ended before it could be killed: " << result.output;

    std::size_t complete = 0, old = 0;
    for (const auto& [name, text] : FolderContents(folders.out())) {
      if (name.starts_with(".")) continue;  // a temporary file, hidden
      ASSERT_TRUE(expected.contains(name)) << "unexpected file " << name;
      EXPECT_TRUE(text == expected.at(name) || text == kOldOutput)
          << name << " is partial: " << text.size() << " bytes";
      complete += text == expected.at(name);
      old += text == kOldOutput;
    }
    EXPECT_GE(complete, killAfter);
    EXPECT_GT(old, 0u);
    // Back to the earlier files for the next round.
    for (const auto& [name, text] : expected) WriteFileText(folders.out() + "/" + name, kOldOutput);
  }
}

INSTANTIATE_TEST_SUITE_P(BothFrontEnds, OutputFaults, ::testing::Values(FrontEnd::Program, FrontEnd::Document),
                         [](const auto& info) { return FrontEndName(info.param); });

// An -o folder the program cannot reach is one usage error with its cause,
// never an uncaught exception (it aborted with status 134). The folder under
// one nobody may not search needs nobody: root searches every folder.
TEST(ProgramOutputFolder, AFolderThatCannotBeReachedIsOneErrorWithItsCause) {
  BatchFolders folders;
  WriteSweepArchive(folders, "a.lobeset", 7, 20);
  const std::string loop = folders / "loop";
  std::filesystem::create_directory_symlink(loop, loop);
  const std::string tooLong = folders / std::string(300, 'a');  // a name's limit is 255 bytes
  const std::string locked = folders / "locked";
  std::filesystem::create_directories(locked + "/sub");
  ASSERT_EQ(::chmod(locked.c_str(), 0700), 0);
  const struct {
    std::string folder;
    bool asNobody;
    std::string causeText;
  } cases[] = {
      {loop + "/out", false, loop + "/out contains an invalid path."},
      {tooLong + "/out", false, tooLong + "/out contains an invalid path."},
      {locked + "/sub/out", true, "Access to " + locked + "/sub/out was denied."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    const ChildResult result = Child(
                                   [&] {
                                     if (c.asNobody) BecomeNobody();
                                   },
                                   [&] {
                                     return Exec(CliProgram(), {"-o", c.folder, folders.in() + "/a.lobeset"});
                                   })
                                   .Wait();
    if (c.asNobody && result.exitStatus == 126) {
      std::printf("skipped %s: no other user here: %s", c.folder.c_str(), result.output.c_str());
      continue;
    }
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.output, "lobeset2s1p: " + c.folder + ": cannot create the output folder: " + c.causeText + "\n");
  }
  EXPECT_EQ(FolderContents(folders.in()).size(), 1u) << "nothing written beside the archive";
}

}  // namespace
}  // namespace lobeset::testing
