// Names and files that a folder of archives may hold besides archives: odd
// names, links, special files and archives far larger than any sweep. Both
// front ends convert what is an archive, report the rest with its cause, and
// never block or run out of memory.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "archive/sweep_archive.h"
#include "batch_front_end.h"
#include "conversion/folder_listing.h"

namespace lobeset::testing {
namespace {

namespace fs = std::filesystem;

// What a name in the input folder turns into.
struct NameCase {
  std::string name;
  std::string outputName;  // empty: the archive fails
  std::string messageAfterInputPath;
};

std::string A(std::size_t n) { return std::string(n, 'a'); }

class HostileNames : public ::testing::TestWithParam<FrontEnd> {
 protected:
  BatchFolders folders;
};

TEST_P(HostileNames, ConvertsOddNamesAndReportsWhatIsNoArchive) {
  WriteSweepArchive(folders, "plain.lobeset", 7, 50);
  const std::string reference = ReferenceOutputs(folders, {"plain.lobeset"}, folders / "reference").at("plain.s1p");
  const std::string archive = folders.in() + "/plain.lobeset";
  const std::string in = folders.in() + "/";

  const std::string longest = A(243) + ".lobeset.abc";  // 255 bytes, and so is its output name
  const std::string tooLong = A(245) + ".lobeset.x";    // its output name would be 257 bytes
  const std::vector<NameCase> cases = {
      {"with space.lobeset", "with space.s1p", ""},
      {"new\nline.lobeset", "new\nline.s1p", ""},
      {"-dash.lobeset", "-dash.s1p", ""},
      {"--help.lobeset", "--help.s1p", ""},
      {"\xff\xfe not utf-8 \xc3.lobeset", "\xff\xfe not utf-8 \xc3.s1p", ""},
      {longest, A(243) + ".lobeset.s1p", ""},
      {"link.lobeset", "link.s1p", ""},
      {tooLong, "", "/out/" + A(245) + ".lobeset.s1p contains an invalid path."},
      {"dangling.lobeset", "", " was not found."},
      {"loop.lobeset", "", " contains an invalid path."},
      {"fifo.lobeset", "", ""},
      {"socket.lobeset", "", ""},
      {"folder.lobeset", "", ""},
  };
  ASSERT_EQ(longest.size(), 255u);
  for (const NameCase& c : cases) {
    const std::string path = in + c.name;
    if (c.name == "link.lobeset") {
      fs::create_symlink(archive, path);
    } else if (c.name == "dangling.lobeset") {
      fs::create_symlink(in + "gone.lobeset", path);
    } else if (c.name == "loop.lobeset") {
      fs::create_symlink(path, path);
    } else if (c.name == "fifo.lobeset") {
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    } else if (c.name == "socket.lobeset") {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      ASSERT_LT(path.size(), sizeof address.sun_path);
      path.copy(address.sun_path, path.size());
      ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
      ::close(fd);
    } else if (c.name == "folder.lobeset") {
      fs::create_directory(path);
    } else {
      fs::copy_file(archive, path);
    }
  }

  std::vector<std::string> names;
  for (const NameCase& c : cases) names.push_back(c.name);
  // The folder listing shows every one of them, whatever it is.
  std::vector<std::string> listed = ListArchiveNames(folders.in());
  std::vector<std::string> all = names;
  all.push_back("plain.lobeset");
  std::sort(listed.begin(), listed.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(listed, all);

  const ChildResult result = StartBatch(GetParam(), folders, names, folders.out())->Wait(std::chrono::seconds(60));
  ASSERT_FALSE(result.timedOut) << "blocked; so far:\n" << result.output;

  std::string expected;
  std::string refusedFirst;
  std::map<std::string, std::string> outputs;
  for (const NameCase& c : cases) {
    const bool program = GetParam() == FrontEnd::Program;
    if (!c.outputName.empty()) {
      outputs[c.outputName] = reference;
    } else if (c.name == "folder.lobeset" && program) {
      // The program reads a folder as the archives inside it: here none.
    } else if ((c.name == "fifo.lobeset" || c.name == "socket.lobeset") && program) {
      // The program names what it is before converting anything; the form
      // lists it like any name and fails to read it.
      const std::string what = c.name == "fifo.lobeset" ? "a FIFO" : "a socket";
      refusedFirst += FailureLine(GetParam(), folders, c.name,
                                  "is " + what + "; give a regular file, or - to read standard input.");
    } else if (c.name == tooLong) {
      expected += FailureLine(GetParam(), folders, c.name, folders / "" + c.messageAfterInputPath.substr(1));
    } else {
      const std::string text = c.messageAfterInputPath.empty() ? "Access to " + in + c.name + " was denied."
                                                               : in + c.name + c.messageAfterInputPath;
      expected += FailureLine(GetParam(), folders, c.name, text);
    }
  }
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.output, refusedFirst + expected);
  EXPECT_EQ(FolderContents(folders.out()), outputs);
}

// A name that holds a carriage return and escape sequences would rewrite the
// line it is printed on: this one made its failure read "Well Done! 2
// converted" and hid the rest. The program shows such names quoted, in its
// own part of a line and in the message.
TEST(ProgramHostileNames, NamesWithControlBytesAreShownQuoted) {
  BatchFolders folders;
  const std::string forged = "zz\r\x1b[2KWell Done! 2 converted\x1b[8m.lobeset";
  WriteFileText(folders.in() + "/" + forged, "xx");
  WriteSweepArchive(folders, "w\x1b.lobeset", 7, 20);
  WriteSweepArchive(folders, "w\x1b.lobeset~", 7, 20);

  const ChildResult result =
      StartBatch(FrontEnd::Program, folders, {forged, "w\x1b.lobeset", "w\x1b.lobeset~"}, folders.out())->Wait();
  EXPECT_EQ(result.exitStatus, 1);
  const std::string in = folders.in();
  EXPECT_EQ(result.output, "lobeset2s1p: '" + in + "/zz'$'\\r\\033''[2KWell Done! 2 converted'$'\\033''[8m.lobeset': " +
                               "Unexpected file format.\n" +  //
                               "lobeset2s1p: '" + in + "/w'$'\\033''.lobeset~': overwrote '" + folders.out() +
                               "/w'$'\\033''.s1p', converted from '" + in + "/w'$'\\033''.lobeset' in this run\n");
}

INSTANTIATE_TEST_SUITE_P(BothFrontEnds, HostileNames, ::testing::Values(FrontEnd::Program, FrontEnd::Document),
                         [](const auto& info) { return FrontEndName(info.param); });

// 2^31 - 1 records: 120 GB of file, 137 GB of points in memory. Loading it
// whole (opening it, previewing it) fails at once, before anything is
// allocated: under the sanitizers an attempt to allocate would end the test.
// (Both front ends' Convert streams records; huge_archive_test runs them.)
TEST(HugeArchive, SparseArchiveOf2To31RecordsFailsToLoadWithoutAllocating) {
  BatchFolders folders;
  const std::string path = folders.in() + "/huge.lobeset";
  WriteSparseArchive(path, 0x7FFFFFFF, 7);
  const Result<SweepArchive> loaded = ReadSweepArchive(path);
  ASSERT_FALSE(loaded.ok());
  EXPECT_EQ(Message(loaded.status()), "Failed to open document.");
}

}  // namespace
}  // namespace lobeset::testing
