// lobeset2s1p stopped by Ctrl+C (SIGINT) or SIGTERM while it writes a large
// file: the half-written temporary file goes, the files finished before stay,
// no further archive is started, the last line says what was done, and the
// exit status is the shell's for that signal.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "base/temporary_files.h"
#include "batch_front_end.h"

namespace lobeset::testing {
namespace {

namespace fs = std::filesystem;

bool HoldsTemporaryFile(const std::string& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (IsTemporaryFileName(entry.path().filename().string())) return true;
  }
  return false;
}

TEST(ProgramInterrupted, RemovesThePartialFileAndSaysWhatWasConverted) {
  BatchFolders folders;
  const std::string in = folders.in();
  WriteSweepArchive(folders, "a.lobeset", 7, 20);
  WriteFileText(in + "/broken.lobeset", "xx");
  // Seconds of writing: the signal surely comes while its file is written.
  WriteSparseArchive(in + "/big.lobeset", 4'000'000, 7);
  WriteSweepArchive(folders, "c.lobeset", 7, 20);

  const struct {
    int signal;
    const char* jobs;
    std::vector<std::string> names;  // the big archive last but for -j 1: a second worker would convert c meanwhile
    int exitStatus;
    std::string summary;
  } cases[] = {
      {SIGINT,
       "1",
       {"a.lobeset", "broken.lobeset", "big.lobeset", "c.lobeset"},
       130,
       "Interrupted: 1 of 4 converted, 1 failed\n"},
      {SIGTERM, "2", {"a.lobeset", "broken.lobeset", "big.lobeset"}, 143, "Interrupted: 1 of 3 converted, 1 failed\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.jobs);
    const std::string out = folders / ("out-" + std::string(c.jobs));
    fs::create_directory(out);
    std::vector<std::string> arguments = {"-j", c.jobs, "-o", out};
    for (const std::string& name : c.names) arguments.push_back(in + "/" + name);
    Child run([] {}, [&] { return Exec(CliProgram(), arguments); });

    // The big archive's file appears once the two before are through.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(out + "/a.s1p") || !HoldsTemporaryFile(out)) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the big archive's conversion never started";
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    run.Kill(c.signal);
    const ChildResult result = run.Wait(std::chrono::seconds(60));

    ASSERT_TRUE(result.exited) << "ended by signal " << result.signal;
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    EXPECT_EQ(result.output, "lobeset2s1p: " + in + "/broken.lobeset: Unexpected file format.\n" + c.summary);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(out)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"a.s1p"});
  }
}

}  // namespace
}  // namespace lobeset::testing
