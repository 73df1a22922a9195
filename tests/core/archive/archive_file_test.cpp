// Reading archives from files: the same results as from memory, the texts of
// file errors, and files that are not regular files.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "archive/sweep_archive.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/archive_writer.h"
#include "tests/support/scratch_folder.h"

namespace lobeset {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::ScratchFolder;

Bytes SampleArchive() {
  return tools::EncodeArchive(testing::Archive(tools::SyntheticSweep(7, 5, 1'000'000, 30'000'000),
                                               tools::DescriptionNaming(7), tools::CountForm::Long,
                                               tools::TextEncoding::Utf16, tools::LengthForm::Bits32));
}

TEST(ArchiveFile, ReadsLikeTheBytesParser) {
  ScratchFolder folder;
  const Bytes bytes = SampleArchive();
  const std::string path = folder / "sweep.lobeset";
  ASSERT_TRUE(tools::WriteFile(path, bytes));

  const Result<SweepArchive> fromFile = ReadSweepArchive(path);
  const Result<SweepArchive> fromBytes = LoadSweepArchive(MemoryByteSource(bytes));
  ASSERT_TRUE(fromFile.ok()) << Message(fromFile.status());
  ASSERT_TRUE(fromBytes.ok()) << Message(fromBytes.status());
  ASSERT_EQ(fromBytes->points.size(), fromFile->points.size());
  for (std::size_t i = 0; i < fromFile->points.size(); ++i) {
    EXPECT_EQ(fromBytes->points[i].m_frequency, fromFile->points[i].m_frequency);
    EXPECT_EQ(fromBytes->points[i].m_payload, fromFile->points[i].m_payload);
  }
  EXPECT_EQ(tools::DescriptionNaming(7), fromFile->description.value_or("<none>"));
}

TEST(ArchiveFile, ManyRecordsSpanSeveralReads) {
  // More records than one 1 MB read holds, and a count just past the short form.
  ScratchFolder folder;
  const auto points = tools::SyntheticSweep(9, 70'000, 1'000'000, 60'000'000);
  const std::string path = folder / "long.lobeset";
  ASSERT_TRUE(tools::WriteFile(path, tools::EncodeArchive(testing::Archive(points, "long sweep"))));

  const Result<SweepArchive> archive = ReadSweepArchive(path);
  ASSERT_TRUE(archive.ok()) << Message(archive.status());
  ASSERT_EQ(points.size(), archive->points.size());
  for (std::size_t i : {std::size_t{0}, std::size_t{18'724}, std::size_t{18'725}, points.size() - 1}) {
    EXPECT_EQ(points[i].frequency, archive->points[i].m_frequency) << i;
    EXPECT_EQ(points[i].payload, archive->points[i].m_payload) << i;
  }
  EXPECT_EQ("long sweep", archive->description.value_or("<none>"));
}

TEST(ArchiveFile, EmptyFileHasNoPointsAndNoDescription) {
  ScratchFolder folder;
  const std::string path = folder / "empty.lobeset";
  ASSERT_TRUE(tools::WriteFile(path, {}));
  const Result<SweepArchive> archive = ReadSweepArchive(path);
  ASSERT_TRUE(archive.ok()) << Message(archive.status());
  EXPECT_TRUE(archive->points.empty());
  EXPECT_FALSE(archive->description.has_value());
}

TEST(ArchiveFile, TruncatedFileAndHugeCountFailAsUnexpectedFormat) {
  ScratchFolder folder;
  Bytes cut = SampleArchive();
  cut.resize(cut.size() - 3);
  Bytes huge = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};  // 2^31 - 1 records in a 20-byte file
  huge.resize(20);
  for (const auto& bytes : {cut, huge}) {
    const std::string path = folder / "bad.lobeset";
    ASSERT_TRUE(tools::WriteFile(path, bytes));
    EXPECT_EQ("Unexpected file format.", Message(ReadSweepArchive(path).status())) << bytes.size() << " bytes";
  }
}

TEST(ArchiveFile, MissingFileIsNotFound) {
  ScratchFolder folder;
  const std::string path = folder / "missing.lobeset";
  EXPECT_EQ(path + " was not found.", Message(ReadSweepArchive(path).status()));
  const std::string inMissingFolder = folder / "nowhere/a.lobeset";
  EXPECT_EQ(inMissingFolder + " was not found.", Message(ReadSweepArchive(inMissingFolder).status()));
}

TEST(ArchiveFile, OnlyRegularFilesAreRead) {
  // A folder, a FIFO without a writer, a socket and a device, each named like
  // an archive: refused at once (a FIFO would otherwise block the open).
  ScratchFolder folder;
  const std::string directory = folder / "folder.lobeset";
  ASSERT_TRUE(std::filesystem::create_directory(directory));
  const std::string fifo = folder / "fifo.lobeset";
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
  const std::string socketPath = folder / "socket.lobeset";
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  ASSERT_EQ(0, ::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address));
  const std::string device = folder / "device.lobeset";
  std::filesystem::create_symlink("/dev/zero", device);

  for (const auto& path : {directory, fifo, socketPath, device}) {
    EXPECT_EQ("Access to " + path + " was denied.", Message(ReadSweepArchive(path).status()));
  }
  ::close(sock);
}

TEST(ArchiveFile, SymlinksAndNonUtf8NamesOpenLikeAnyFile) {
  ScratchFolder folder;
  const std::string target = folder / "target.lobeset";
  ASSERT_TRUE(tools::WriteFile(target, SampleArchive()));
  const std::string link = folder / "link.lobeset";
  std::filesystem::create_symlink(target, link);
  const std::string latin1Name = folder / "Messung \xE4\xFF.lobeset";  // not UTF-8
  ASSERT_TRUE(tools::WriteFile(latin1Name, SampleArchive()));

  for (const auto& path : {link, latin1Name}) {
    const Result<SweepArchive> archive = ReadSweepArchive(path);
    ASSERT_TRUE(archive.ok()) << Message(archive.status());
    EXPECT_EQ(5u, archive->points.size());
  }
}

}  // namespace
}  // namespace lobeset
