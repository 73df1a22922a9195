#include "conversion/archive_conversion.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive/instrument_detection.h"
#include "archive/sweep_archive.h"
#include "base/atomic_file.h"
#include "tests/support/archive_writer.h"
#include "tests/support/memory_sink.h"
#include "tests/support/scratch_folder.h"
#include "touchstone/touchstone.h"

namespace lobeset {
namespace {

using testing::ScratchFolder;
using tools::ArchiveContents;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::uint8_t> Archive(InstrumentKind kind, std::uint32_t count, ArchiveContents contents = {}) {
  contents.points = tools::SyntheticSweep(kind, count, 1000000, 30000000);
  if (contents.description.empty()) contents.description = tools::DescriptionNaming(kind);
  return tools::EncodeArchive(contents);
}

std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t dropped) {
  bytes.resize(bytes.size() - dropped);
  return bytes;
}

std::vector<std::uint8_t> Bytes(std::initializer_list<std::uint8_t> bytes) { return bytes; }

struct Expected {
  std::string readMessage;  // empty when the read succeeds
  std::string output;       // the file the document path writes
  std::optional<InstrumentKind> namedKind;
};

// What loading into the document and writing from it gives.
Expected ThroughTheDocument(const std::string& input, const std::string& output, InstrumentKind carried,
                            const CalibrationValues& values) {
  const Result<SweepArchive> archive = ReadSweepArchive(input);
  if (!archive.ok()) return {Message(archive.status()), {}, {}};
  std::optional<InstrumentKind> named;
  if (archive->description) named = DetectInstrumentKind(*archive->description);
  const Status written = WriteTouchstone(archive->points, named.value_or(carried), values, output);
  EXPECT_TRUE(written.ok()) << Message(written);
  return {{}, ReadAll(output), named};
}

// Streaming from a file into a file, and from memory into memory.
TEST(ConvertArchiveStreaming, MatchesTheDocumentPathByteForByte) {
  ArchiveContents wide;
  wide.countForm = tools::CountForm::Long;
  wide.encoding = tools::TextEncoding::Utf16;
  wide.lengthForm = tools::LengthForm::Bits64;
  wide.trailing = {1, 2, 3};
  ArchiveContents unnamed;
  unnamed.description = "Instrument: QZ-99; nothing known";
  std::vector<std::uint8_t> hugeCount;
  tools::AppendCount(hugeCount, 0x80000000u, tools::CountForm::Long);
  std::vector<std::uint8_t> hugeLength = Archive(5, 3);
  hugeLength.resize(hugeLength.size() - tools::DescriptionNaming(5).size() - 1);
  hugeLength.insert(hugeLength.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80, 0, 0, 0, 0});

  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* readMessage;
  } archives[] = {
      {"gain-phase", Archive(2, 100), ""},
      {"power, wide forms", Archive(4, 70, wide), ""},
      {"direct, several pieces", Archive(9, 50000), ""},
      {"names no kind", Archive(7, 10, unnamed), ""},
      {"no points", Archive(12, 0), ""},
      {"empty file", {}, ""},
      {"one byte", Bytes({5}), "Unexpected file format."},
      {"long count cut short", Bytes({0xFF, 0xFF, 1, 0}), "Unexpected file format."},
      {"records cut short", Cut(Archive(9, 100), 100), "Unexpected file format."},
      {"count beyond the limit", hugeCount, "Failed to open document."},
      {"description cut short", Cut(Archive(9, 100), 1), "Unexpected file format."},
      {"description length beyond the limit", hugeLength, "Failed to open document."},
  };
  const CalibrationValues values = EffectiveDefaults();
  constexpr InstrumentKind kCarried = 3;
  for (const auto& archive : archives) {
    SCOPED_TRACE(archive.name);
    ScratchFolder folder;
    const std::string input = folder / "in.lobeset";
    ASSERT_TRUE(tools::WriteFile(input, archive.bytes));
    const Expected expected = ThroughTheDocument(input, folder / "expected.s1p", kCarried, values);
    ASSERT_EQ(expected.readMessage, archive.readMessage);

    const StreamedConversion streamed = ConvertArchiveStreaming(input, folder / "out.s1p", kCarried, values);
    EXPECT_EQ(streamed.readStatus.ok() ? "" : Message(streamed.readStatus), expected.readMessage);
    EXPECT_TRUE(streamed.writeStatus.ok()) << Message(streamed.writeStatus);
    EXPECT_EQ(streamed.namedKind, expected.namedKind);
    if (expected.readMessage.empty()) {
      EXPECT_EQ(streamed.kindUsed, expected.namedKind.value_or(kCarried));
      EXPECT_EQ(ReadAll(folder / "out.s1p"), expected.output);
    } else {
      EXPECT_FALSE(std::filesystem::exists(folder / "out.s1p"));
    }

    // The browser edition's path: from bytes in memory to a file in memory.
    testing::MemorySink memory;
    const StreamedConversion inMemory = ConvertArchiveToSink(
        MemoryByteSource(archive.bytes), "in.lobeset", memory,
        [=](std::optional<InstrumentKind> named) { return named.value_or(kCarried); }, values);
    EXPECT_EQ(inMemory.readStatus.ok() ? "" : Message(inMemory.readStatus), expected.readMessage);
    EXPECT_TRUE(inMemory.writeStatus.ok()) << Message(inMemory.writeStatus);
    EXPECT_EQ(inMemory.namedKind, expected.namedKind);
    if (expected.readMessage.empty()) {
      EXPECT_EQ(inMemory.kindUsed, expected.namedKind.value_or(kCarried));
      EXPECT_EQ(memory.Bytes(), expected.output);
    }
  }
}

TEST(ConvertArchiveStreaming, ReportsWhatTheReaderReportsForPaths) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "folder.lobeset");
  ASSERT_EQ(::mkfifo((folder / "fifo.lobeset").c_str(), 0600), 0);
  for (const char* name : {"missing.lobeset", "folder.lobeset", "fifo.lobeset"}) {
    const std::string input = folder / name;
    const StreamedConversion streamed = ConvertArchiveStreaming(input, folder / "out.s1p", 0, EffectiveDefaults());
    EXPECT_EQ(Message(streamed.readStatus), Message(ReadSweepArchive(input).status())) << name;
    EXPECT_FALSE(std::filesystem::exists(folder / "out.s1p"));
  }
}

TEST(ConvertArchiveStreaming, AReadFailureOutranksAWriteFailure) {
  ScratchFolder folder;
  const std::string good = folder / "good.lobeset";
  const std::string truncated = folder / "truncated.lobeset";
  ASSERT_TRUE(tools::WriteFile(good, Archive(9, 10)));
  ASSERT_TRUE(tools::WriteFile(truncated, Cut(Archive(9, 10), 1)));
  const std::string unwritable = folder / "missing/out.s1p";

  StreamedConversion streamed = ConvertArchiveStreaming(good, unwritable, 0, EffectiveDefaults());
  EXPECT_TRUE(streamed.readStatus.ok());
  EXPECT_EQ(Message(streamed.writeStatus), unwritable + " was not found.");
  EXPECT_EQ(streamed.namedKind, 9);

  streamed = ConvertArchiveStreaming(truncated, unwritable, 0, EffectiveDefaults());
  EXPECT_EQ(Message(streamed.readStatus), "Unexpected file format.");
  EXPECT_TRUE(streamed.writeStatus.ok());
}

// Bytes this process has read so far (read and pread alike).
std::uint64_t BytesReadByThisProcess() {
  std::ifstream io("/proc/self/io");
  for (std::string key; io >> key;) {
    std::uint64_t value = 0;
    io >> value;
    if (key == "rchar:") return value;
  }
  ADD_FAILURE() << "no rchar in /proc/self/io";
  return 0;
}

// Once the Touchstone file cannot be created or written, the rest of the
// archive is not read: a gigabyte of records behind a full disk is reported
// at once.
TEST(ConvertArchiveStreaming, StopsReadingOnceWritingHasFailed) {
  ScratchFolder folder;
  constexpr std::uint32_t kRecords = 1u << 24;  // 940 MB of records, written as a hole
  std::vector<std::uint8_t> head;
  tools::AppendCount(head, kRecords, tools::CountForm::Long);
  std::vector<std::uint8_t> description;
  tools::AppendString(description, tools::DescriptionNaming(7), tools::TextEncoding::Narrow,
                      tools::LengthForm::Shortest);
  const std::string archive = folder / "sparse.lobeset";
  {
    std::ofstream out(archive, std::ios::binary);
    out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
    out.seekp(static_cast<std::streamoff>(head.size() + std::uint64_t{kRecords} * 56));
    out.write(reinterpret_cast<const char*>(description.data()), static_cast<std::streamsize>(description.size()));
  }

  FileCalls diskFull = CurrentFileCalls();
  diskFull.write = [](int, const void*, std::size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  const std::string writable = folder / "out.s1p";
  const std::string missing = folder / "missing/out.s1p";
  const struct {
    std::string output;
    bool diskFull;
    std::string message;
  } cases[] = {{writable, true, "Disk full while accessing " + writable + "."},
               {missing, false, missing + " was not found."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    const std::uint64_t before = BytesReadByThisProcess();
    StreamedConversion streamed;
    if (c.diskFull) {
      ScopedFileCalls failing(diskFull);
      streamed = ConvertArchiveStreaming(archive, c.output, 0, EffectiveDefaults());
    } else {
      streamed = ConvertArchiveStreaming(archive, c.output, 0, EffectiveDefaults());
    }
    const std::uint64_t read = BytesReadByThisProcess() - before;
    EXPECT_TRUE(streamed.readStatus.ok());
    EXPECT_EQ(Message(streamed.writeStatus), c.message);
    EXPECT_LT(read, std::uint64_t{kRecords} * 56 / 16) << "bytes read after the failure";
    EXPECT_FALSE(std::filesystem::exists(c.output));
  }
}

// An archive's bytes that stop being readable from `failAt` on, as a File
// removed from the disk while the browser edition reads it.
class VanishingSource final : public ByteSource {
 public:
  VanishingSource(std::span<const std::uint8_t> bytes, std::uint64_t failAt) : m_bytes(bytes), m_failAt(failAt) {}
  std::uint64_t Size() const override { return m_bytes.Size(); }
  Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override {
    if (offset + out.size() > m_failAt) return Status::FromFileError(FileErrorCause::FileNotFound, "in.lobeset");
    return m_bytes.ReadAt(offset, out);
  }

 private:
  MemoryByteSource m_bytes;
  std::uint64_t m_failAt;
};

// Keeps the pieces a sink is handed, each on its own.
class PieceSink final : public ByteSink {
 public:
  Status Write(std::span<const char> bytes) override {
    pieces.emplace_back(bytes.begin(), bytes.end());
    return Status::Ok();
  }
  std::vector<std::string> pieces;
};

// The browser edition's path: the archive read piece by piece, the file
// handed on as the writer's buffer fills; a source that fails among the
// records fails the archive with its own text.
TEST(ConvertArchiveToSink, HandsOnTheFileInPiecesAndReportsTheSourcesFailure) {
  const std::vector<std::uint8_t> archive = Archive(5, 100000);  // a Touchstone file of several buffers
  const KindResolver carried = [](std::optional<InstrumentKind> named) { return named.value_or(2); };
  testing::MemorySink whole;
  ASSERT_TRUE(ConvertArchiveToSink(MemoryByteSource(archive), "in.lobeset", whole, carried, EffectiveDefaults()).ok());

  PieceSink sink;
  const StreamedConversion streamed =
      ConvertArchiveToSink(VanishingSource(archive, archive.size()), "in.lobeset", sink, carried, EffectiveDefaults());
  ASSERT_TRUE(streamed.ok());
  EXPECT_EQ(streamed.namedKind, 5);
  EXPECT_GT(sink.pieces.size(), 2u);
  std::string joined;
  for (const std::string& piece : sink.pieces) joined += piece;
  EXPECT_EQ(joined, whole.Bytes());

  for (const std::uint64_t failAt : {std::uint64_t{0}, std::uint64_t{3 << 20}}) {
    SCOPED_TRACE(failAt);
    PieceSink partial;
    const StreamedConversion failed =
        ConvertArchiveToSink(VanishingSource(archive, failAt), "in.lobeset", partial, carried, EffectiveDefaults());
    EXPECT_EQ(Message(failed.readStatus), "in.lobeset was not found.");
    EXPECT_FALSE(failed.namedKind.has_value());
  }
}

}  // namespace
}  // namespace lobeset
