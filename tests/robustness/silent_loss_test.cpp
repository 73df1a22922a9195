// Runs that used to lose a file or call a failure a success, through both
// front ends: a folder converted in place, files left by killed runs, two
// archives with one output file, replaced private files; and for the program
// alone, a folder it cannot list and a closed standard error.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "base/atomic_file.h"
#include "base/temporary_files.h"
#include "batch_front_end.h"
#include "conversion/folder_listing.h"

namespace lobeset::testing {
namespace {

namespace fs = std::filesystem;

class SilentLoss : public ::testing::TestWithParam<FrontEnd> {
 protected:
  FrontEnd frontEnd() const { return GetParam(); }
  std::string Failure(const std::string& name, const std::string& message) const {
    return FailureLine(frontEnd(), folders, name, message);
  }
  std::string Shown(const std::string& name) const { return ShownName(frontEnd(), folders, name); }

  BatchFolders folders;
};

// "x.lobeset.old" converted in place gives "x.lobeset.s1p"; the next run
// lists that too, and must not let it be replaced by its own conversion.
TEST_P(SilentLoss, AnArchiveIsNeverReplacedByItsOwnTouchstoneFile) {
  WriteSweepArchive(folders, "x.lobeset.old", 7, 500);
  const std::string in = folders.in();
  const ChildResult first = StartBatch(frontEnd(), folders, ListArchiveNames(in), in)->Wait();
  ASSERT_EQ(first.exitStatus, 0) << first.output;
  const std::string converted = ReadFileText(in + "/x.lobeset.s1p");

  std::vector<std::string> names = ListArchiveNames(in);
  std::sort(names.begin(), names.end(), ArchiveNameLess);
  ASSERT_EQ(names, (std::vector<std::string>{"x.lobeset.old", "x.lobeset.s1p"}));
  const ChildResult second = StartBatch(frontEnd(), folders, names, in)->Wait();
  EXPECT_EQ(second.exitStatus, 1);
  // The command line refuses any Touchstone file as an archive before it
  // reaches the engine; the engine refuses the file as its own output.
  EXPECT_EQ(second.output,
            frontEnd() == FrontEnd::Program
                ? Failure("x.lobeset.s1p", "is a Touchstone file, not an archive: only --summary and --tdr read it.")
                : Failure("x.lobeset.s1p", in + "/x.lobeset.s1p would be overwritten by its own Touchstone file."));
  EXPECT_EQ(ReadFileText(in + "/x.lobeset.s1p"), converted);

  // The same file under another name: a link to the output, given as archive.
  fs::create_symlink(in + "/x.lobeset.s1p", in + "/link.lobeset");
  fs::create_hard_link(in + "/x.lobeset.s1p", in + "/link.s1p");
  const ChildResult linked = StartBatch(frontEnd(), folders, {"link.lobeset"}, in)->Wait();
  EXPECT_EQ(linked.exitStatus, 1);
  EXPECT_EQ(linked.output,
            Failure("link.lobeset", in + "/link.lobeset would be overwritten by its own Touchstone file."));
  EXPECT_EQ(ReadFileText(in + "/x.lobeset.s1p"), converted);
}

// A temporary file as a run killed while writing leaves it: written under
// its temporary name by a process that is gone.
std::string AbandonedTemporaryFile(const std::string& target) {
  const std::string folder = fs::path(target).parent_path().string();
  const ChildResult made =
      Child([] {},
            [&] {
              auto created = AtomicFileWriter::Create(target);
              if (!created.ok() || !created->Write(std::span<const char>("! partial\r\n", 11)).ok()) return 1;
              ::_exit(0);  // no destructor: the file stays, as after kill -9
            })
          .Wait();
  EXPECT_EQ(made.exitStatus, 0);
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (IsTemporaryFileName(entry.path().filename().string())) return entry.path().string();
  }
  ADD_FAILURE() << "no temporary file in " << folder;
  return {};
}

TEST_P(SilentLoss, TemporaryFilesOfKilledRunsAreNeverListedAndTheNextRunRemovesThem) {
  WriteSweepArchive(folders, "a.lobeset", 2, 50);
  const std::string in = folders.in();
  const std::string abandoned = AbandonedTemporaryFile(in + "/a.lobeset.s1p");
  ASSERT_FALSE(abandoned.empty());
  EXPECT_EQ(ListArchiveNames(in), std::vector<std::string>{"a.lobeset"});

  // Ours but alive (this test's process, writing), and names not ours: kept.
  auto live = AtomicFileWriter::Create(in + "/live.s1p");
  ASSERT_TRUE(live.ok());
  const std::string others[] = {in + "/.a.lobeset.s1p.123.tmp", in + "/.s1p-partial-elsewhere-1-0"};
  for (const std::string& other : others) WriteFileText(other, "not ours");

  const ChildResult result = StartBatch(frontEnd(), folders, {"a.lobeset"}, in)->Wait();
  EXPECT_EQ(result.exitStatus, 0) << result.output;
  EXPECT_FALSE(fs::exists(abandoned));
  for (const std::string& other : others) EXPECT_EQ(ReadFileText(other), "not ours");
  std::size_t ours = 0;
  for (const auto& entry : fs::directory_iterator(in)) ours += IsTemporaryFileName(entry.path().filename().string());
  EXPECT_EQ(ours, 2u) << "the live temporary file and the other machine's stay";
  EXPECT_TRUE(live->Commit().ok());
}

// Whether a writer holds the lock on the file at `path`: only then is the
// file surely past the moment between its creation and its lock, in which a
// clean-up may still take it (and the writer only picks another name).
bool LockedByAWriter(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock probe = {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  const bool locked = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
  ::close(fd);
  return locked;
}

std::vector<std::string> TemporaryFilesIn(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (IsTemporaryFileName(entry.path().filename().string())) found.push_back(entry.path().string());
  }
  return found;
}

// A live writer is told by the lock it holds, not by the process id in its
// file's name: here the process that named the file has ended, and the one
// that goes on writing it was forked from it, holding the same open file.
// (So it is for a writer in another PID namespace, or on another machine of
// the same name.) A run meanwhile leaves the file alone, and the writer
// finishes its file.
TEST_P(SilentLoss, ATemporaryFileWhoseWriterLivesOnStaysWhateverItsNameSays) {
  WriteSweepArchive(folders, "a.lobeset", 2, 50);
  const std::string target = folders.out() + "/live.s1p";
  int release[2];
  int report[2];
  ASSERT_EQ(::pipe2(release, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(report, O_CLOEXEC), 0);
  const ChildResult named =
      Child([] {},
            [&] {
              auto writer = AtomicFileWriter::Create(target);
              if (!writer.ok() || !writer->Write(std::span<const char>("! first part\r\n", 14)).ok()) return 1;
              if (::fork() == 0) {  // the writer that lives on
                char go;
                ::close(release[1]);
                const bool released = ::read(release[0], &go, 1) == 1;
                const bool ok = released && writer->Write(std::span<const char>("! second part\r\n", 15)).ok() &&
                                writer->Commit().ok();
                (void)!::write(report[1], ok ? "committed" : "failed", ok ? 9 : 6);
                ::_exit(0);
              }
              ::_exit(0);  // no destructor: the file is the other process's to finish
            })
          .Wait();
  ASSERT_EQ(named.exitStatus, 0) << named.output;
  ::close(release[0]);
  ::close(report[1]);
  ASSERT_EQ(TemporaryFilesIn(folders.out()).size(), 1u);

  const ChildResult result = StartBatch(frontEnd(), folders, {"a.lobeset"}, folders.out())->Wait();
  EXPECT_EQ(result.exitStatus, 0) << result.output;
  EXPECT_EQ(TemporaryFilesIn(folders.out()).size(), 1u) << "the live writer's file was removed";

  ASSERT_EQ(::write(release[1], "g", 1), 1);
  ::close(release[1]);
  char outcome[16] = {};
  ASSERT_GT(::read(report[0], outcome, sizeof outcome - 1), 0);
  ::close(report[0]);
  EXPECT_STREQ(outcome, "committed");
  EXPECT_EQ(ReadFileText(target), "! first part\r\n! second part\r\n");
  EXPECT_TRUE(TemporaryFilesIn(folders.out()).empty());
}

// x.lobeset beside its backup x.lobeset~: both write x.s1p; the later one's
// file stays, and the run says which archive's result is gone.
TEST_P(SilentLoss, TwoArchivesWritingOneFileAreReported) {
  WriteSweepArchive(folders, "x.lobeset", 2, 50);
  WriteSweepArchive(folders, "x.lobeset~", 9, 50);
  const std::string backup = ReferenceOutputs(folders, {"x.lobeset~"}, folders / "reference").at("x.s1p");

  const ChildResult result = StartBatch(frontEnd(), folders, {"x.lobeset", "x.lobeset~"}, folders.out())->Wait();
  EXPECT_EQ(result.exitStatus, 0);
  const std::string programName = frontEnd() == FrontEnd::Program ? "lobeset2s1p: " : "";
  EXPECT_EQ(result.output, programName + Shown("x.lobeset~") + ": overwrote " + folders.out() +
                               "/x.s1p, converted from " + Shown("x.lobeset") + " in this run\n");
  EXPECT_EQ(FolderContents(folders.out()), (std::map<std::string, std::string>{{"x.s1p", backup}}));
}

TEST_P(SilentLoss, AReplacedFileKeepsItsPermissionsAndANewOneFollowsTheUmask) {
  for (const char* name : {"private.lobeset", "shared.lobeset", "new.lobeset"}) WriteSweepArchive(folders, name, 7, 20);
  const std::string out = folders.out();
  WriteFileText(out + "/private.s1p", "old");
  WriteFileText(out + "/shared.s1p", "old");
  ASSERT_EQ(::chmod((out + "/private.s1p").c_str(), 0600), 0);
  ASSERT_EQ(::chmod((out + "/shared.s1p").c_str(), 0664), 0);

  const ChildResult result =
      StartBatch(frontEnd(), folders, {"private.lobeset", "shared.lobeset", "new.lobeset"}, out, [] {
        ::umask(027);
      })->Wait();
  ASSERT_EQ(result.exitStatus, 0) << result.output;
  const auto mode = [&](const char* name) { return fs::status(out + "/" + name).permissions(); };
  EXPECT_EQ(mode("private.s1p"), fs::perms(0600));
  EXPECT_EQ(mode("shared.s1p"), fs::perms(0664));
  EXPECT_EQ(mode("new.s1p"), fs::perms(0640));
  EXPECT_NE(ReadFileText(out + "/private.s1p"), "old");
}

INSTANTIATE_TEST_SUITE_P(BothFrontEnds, SilentLoss, ::testing::Values(FrontEnd::Program, FrontEnd::Document),
                         [](const auto& info) { return FrontEndName(info.param); });

TEST(ProgramSilentLoss, AFolderThatCannotBeListedFails) {
  BatchFolders folders;
  WriteSweepArchive(folders, "a.lobeset", 7, 20);
  const std::string locked = folders / "locked";
  fs::create_directory(locked);
  ASSERT_EQ(::chmod(locked.c_str(), 0700), 0);  // nobody may not list it
  const ChildResult result = Child(BecomeNobody, [&] {
                               return Exec(CliProgram(), {"-o", folders / "home", locked, folders.in() + "/a.lobeset"});
                             }).Wait();
  if (result.exitStatus == 126) GTEST_SKIP() << "no other user here: " << result.output;
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.output, "lobeset2s1p: " + locked + ": Access to " + locked +
                               " was denied.\nSomething went wrong: 1 converted, 1 failed\n");
}

// "lobeset2s1p ... 2>&1 | head -1": standard error closes after the first
// line, and the batch goes on to the end.
TEST(ProgramSilentLoss, AClosedStandardErrorDoesNotStopTheBatch) {
  BatchFolders folders;
  WriteFileText(folders.in() + "/0-broken.lobeset", std::string(1, '\0'));  // its failure line comes first
  for (const char* name : {"a.lobeset", "b.lobeset"}) WriteSweepArchive(folders, name, 7, 20);
  const ChildResult result = Child(
                                 [] {
                                   int fds[2];
                                   if (::pipe(fds) != 0) ::_exit(125);
                                   ::close(fds[0]);
                                   ::dup2(fds[1], STDERR_FILENO);
                                 },
                                 [&] {
                                   return Exec(CliProgram(), {"-j", "1", "-o", folders.out(), folders.in()});
                                 })
                                 .Wait();
  EXPECT_TRUE(result.exited) << "signal " << result.signal;
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_TRUE(fs::exists(folders.out() + "/a.s1p"));
  EXPECT_TRUE(fs::exists(folders.out() + "/b.s1p"));
}

// The same across PID namespaces, as between a container and its host: a
// run in a namespace of its own, where the writer's process id names no
// process, converts into the folder another run is writing to. The writer
// (stopped while it writes, so that it is surely halfway) keeps its file and
// finishes it.
TEST(ProgramSilentLoss, ARunInAnotherPidNamespaceLeavesALiveConversionAlone) {
  BatchFolders folders;
  WriteSparseArchive(folders.in() + "/big.lobeset", 4'000'000, 7);
  WriteSweepArchive(folders, "small.lobeset", 7, 20);
  const std::string out = folders.out();
  Child writer([] {}, [&] { return Exec(CliProgram(), {"-q", "-o", out, folders.in() + "/big.lobeset"}); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  const auto writing = [&] {
    const std::vector<std::string> files = TemporaryFilesIn(out);
    return files.size() == 1 && LockedByAWriter(files.front());
  };
  while (!writing()) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the conversion never started";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  writer.Kill(SIGSTOP);
  const std::vector<std::string> partial = TemporaryFilesIn(out);

  const ChildResult other =
      Child([] {},
            [&] {
              if (::unshare(CLONE_NEWPID) != 0) {
                std::perror("unshare(CLONE_NEWPID)");
                return 124;
              }
              const pid_t run = ::fork();  // the first process of the new namespace
              if (run == 0) ::_exit(Exec(CliProgram(), {"-q", "-o", out, folders.in() + "/small.lobeset"}));
              int status = 0;
              return ::waitpid(run, &status, 0) == run && WIFEXITED(status) ? WEXITSTATUS(status) : 125;
            })
          .Wait();
  const std::vector<std::string> afterOther = TemporaryFilesIn(out);
  writer.Kill(SIGCONT);
  const ChildResult written = writer.Wait();
  if (other.exitStatus == 124) GTEST_SKIP() << "no PID namespaces here: " << other.output;

  EXPECT_EQ(other.exitStatus, 0) << other.output;
  EXPECT_EQ(afterOther, partial);
  EXPECT_EQ(written.exitStatus, 0) << written.output;
  EXPECT_EQ(written.output, "");
  EXPECT_TRUE(fs::exists(out + "/small.s1p"));
  EXPECT_GT(fs::file_size(out + "/big.s1p"), 4'000'000u * 10);
  EXPECT_TRUE(TemporaryFilesIn(out).empty());
}

}  // namespace
}  // namespace lobeset::testing
