#include "conversion/block_conversion.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "conversion/archive_conversion.h"
#include "conversion/batch.h"
#include "tests/support/archive_writer.h"
#include "tests/support/memory_sink.h"
#include "tests/support/scratch_folder.h"
#include "touchstone/sweep_text.h"

namespace lobeset {
namespace {

using testing::ScratchFolder;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::uint8_t> Archive(InstrumentKind kind, std::uint32_t count) {
  tools::ArchiveContents archive;
  archive.points = tools::SyntheticSweep(kind, count, 1000000, 30000000);
  archive.description = tools::DescriptionNaming(kind);
  return tools::EncodeArchive(archive);
}

// How many threads a budget has left: all of them once every conversion
// that borrowed some is through.
unsigned SpareThreads(ThreadBudget& budget) {
  unsigned spare = 0;
  while (budget.TakeOne()) ++spare;
  budget.Give(spare);
  return spare;
}

const KindResolver kNamedOrFirst = [](std::optional<InstrumentKind> named) { return named.value_or(0); };

// Blocks far smaller than any archive worth them, so that small archives
// take the block path: every layout, every family, blocks of one point and
// blocks that do not divide the archive, with helpers and without.
TEST(BlockConversion, WritesTheBytesOfTheSingleThreadedLoop) {
  OutputFormat csv;
  csv.file = FileKind::Csv;
  OutputFormat decibelsWithMetadata;
  decibelsWithMetadata.data = TouchstoneData::DecibelAngle;
  decibelsWithMetadata.parameter = NetworkParameter::Z;
  decibelsWithMetadata.unit = FrequencyUnit::GHz;
  decibelsWithMetadata.metadata = true;
  OutputFormat throughLossyLine;
  throughLossyLine.feedLine = FeedLineChange{{17.5, 0.66, 50, 20, 150e6, "RG-58"}, LineDirection::Remove};
  const OutputFormat layouts[] = {OutputFormat{}, csv, decibelsWithMetadata, throughLossyLine};

  ScratchFolder folder;
  const CalibrationValues values = EffectiveDefaults();
  for (const InstrumentKind kind : {2, 4, 9}) {
    const std::string input = folder / ("kind" + std::to_string(kind) + ".lobeset");
    ASSERT_TRUE(tools::WriteFile(input, Archive(kind, 1000)));
    for (const OutputFormat& format : layouts) {
      ASSERT_TRUE(ConvertArchiveStreaming(input, folder / "expected", kNamedOrFirst, values, format).ok());
      const std::string expected = ReadAll(folder / "expected");
      for (const unsigned spare : {0u, 1u, 3u}) {
        for (const std::size_t blockPoints : {std::size_t{1}, std::size_t{7}, std::size_t{300}}) {
          SCOPED_TRACE(input + ", " + std::to_string(spare) + " helpers, blocks of " + std::to_string(blockPoints));
          ThreadBudget budget(4, spare);
          const StreamedConversion streamed = ConvertArchiveStreaming(
              input, folder / "out", kNamedOrFirst, values, format, BlockParallelism{&budget, blockPoints, 0});
          ASSERT_TRUE(streamed.ok());
          EXPECT_EQ(streamed.kindUsed, kind);
          EXPECT_EQ(ReadAll(folder / "out"), expected);
          EXPECT_EQ(SpareThreads(budget), spare);
        }
      }
    }
  }
}

class SilentObserver final : public BatchObserver {
 public:
  void OnFailure(std::size_t, const BatchJob&, FailureStage, const std::string& message) override {
    ADD_FAILURE() << message;
  }
};

// Through the batch: a large archive alone, and large archives among small
// ones, on more threads than archives; the same files as on one thread.
TEST(BlockConversion, ABatchLendsItsSpareThreadsWithoutChangingAByte) {
  ScratchFolder folder;
  const std::uint32_t large = static_cast<std::uint32_t>(BlockParallelism{}.minimumPoints + 1000);
  ASSERT_TRUE(tools::WriteFile(folder / "a.lobeset", Archive(9, large)));
  ASSERT_TRUE(tools::WriteFile(folder / "b.lobeset", Archive(2, 201)));
  ASSERT_TRUE(tools::WriteFile(folder / "c.lobeset", Archive(5, large)));
  for (const std::vector<std::string>& names :
       {std::vector<std::string>{"a.lobeset"}, std::vector<std::string>{"a.lobeset", "b.lobeset", "c.lobeset"}}) {
    std::vector<std::string> expected;
    for (const unsigned threads : {1u, 2u, 5u}) {
      SCOPED_TRACE(std::to_string(names.size()) + " archives, " + std::to_string(threads) + " threads");
      ConversionSession session(EffectiveDefaults());
      SilentObserver observer;
      ASSERT_TRUE(RunBatch(PlanFolderBatch(folder / "", folder / "", names), session, threads, observer).ok());
      std::vector<std::string> files;
      for (const std::string& name : names) files.push_back(ReadAll(folder / OutputFileName(name)));
      if (expected.empty()) expected = files;
      EXPECT_EQ(files, expected);
    }
  }
}

// An archive's bytes that stop being readable from `failAt` on.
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

// A sink that takes `capacity` bytes and then fails as a full disk would.
class FillingSink final : public ByteSink {
 public:
  explicit FillingSink(std::size_t capacity) : m_capacity(capacity) {}
  Status Write(std::span<const char> bytes) override {
    if (bytes.size() > m_capacity) return Status::FromFileError(FileErrorCause::DiskFull, "out.s1p");
    m_capacity -= bytes.size();
    return Status::Ok();
  }

 private:
  std::size_t m_capacity;
};

// The records of a source read through blocks of 100 points with two
// helpers, into a sink.
BlockOutcome ThroughBlocks(const ByteSource& source, ByteSink& sink) {
  ArchiveReader reader(source);
  EXPECT_TRUE(reader.Header().ok());
  TouchstoneFileWriter writer = TouchstoneFileWriter::Create(sink, 9, EffectiveDefaults(), {}, SweepProvenance{});
  ThreadBudget budget(3, 2);
  const BlockOutcome outcome = ConvertRecordsInBlocks(reader, writer, BlockParallelism{&budget, 100, 0});
  EXPECT_EQ(SpareThreads(budget), 2u);
  return outcome;
}

// A source that fails among the records fails with its own text, a cut
// archive with the reader's, and output that cannot be written with the
// sink's, before the rest of the archive is read.
TEST(BlockConversion, FailsWithTheTextsAndAtThePointsOfTheSingleThreadedLoop) {
  const std::vector<std::uint8_t> archive = Archive(9, 100000);  // a Touchstone file of several buffers

  testing::MemorySink ignored;
  BlockOutcome outcome = ThroughBlocks(VanishingSource(archive, 3 << 20), ignored);
  EXPECT_EQ(Message(outcome.readStatus), "in.lobeset was not found.");
  EXPECT_TRUE(outcome.writeStatus.ok());

  ScratchFolder folder;
  std::vector<std::uint8_t> cut = Archive(9, 500);
  cut.resize(cut.size() - 1);
  ASSERT_TRUE(tools::WriteFile(folder / "cut.lobeset", cut));
  ThreadBudget budget(2, 1);
  const StreamedConversion streamed = ConvertArchiveStreaming(folder / "cut.lobeset", folder / "out.s1p", kNamedOrFirst,
                                                              EffectiveDefaults(), {}, BlockParallelism{&budget, 7, 0});
  EXPECT_EQ(Message(streamed.readStatus), "Unexpected file format.");
  EXPECT_FALSE(std::filesystem::exists(folder / "out.s1p"));

  // The writer's first flush fails: what was read by then is a small part
  // of the archive.
  class CountingSource final : public ByteSource {
   public:
    explicit CountingSource(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    std::uint64_t Size() const override { return m_bytes.Size(); }
    Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override {
      read += out.size();
      return m_bytes.ReadAt(offset, out);
    }
    mutable std::uint64_t read = 0;

   private:
    MemoryByteSource m_bytes;
  };
  const std::vector<std::uint8_t> larger = Archive(9, 400000);
  CountingSource counting(larger);
  FillingSink full(0);
  outcome = ThroughBlocks(counting, full);
  EXPECT_TRUE(outcome.readStatus.ok());
  EXPECT_EQ(Message(outcome.writeStatus), "Disk full while accessing out.s1p.");
  EXPECT_LT(counting.read, larger.size() / 4);

  // A write failure before a read failure is the one reported.
  FillingSink fillsEarly(100000);
  outcome = ThroughBlocks(VanishingSource(archive, 3 << 20), fillsEarly);
  EXPECT_TRUE(outcome.readStatus.ok());
  EXPECT_EQ(Message(outcome.writeStatus), "Disk full while accessing out.s1p.");

  // The same through a file on a full disk.
  ASSERT_TRUE(tools::WriteFile(folder / "large.lobeset", archive));
  FileCalls diskFull = CurrentFileCalls();
  diskFull.write = [](int, const void*, std::size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  ScopedFileCalls failing(diskFull);
  const std::string output = folder / "out.s1p";
  const StreamedConversion onFullDisk = ConvertArchiveStreaming(
      folder / "large.lobeset", output, kNamedOrFirst, EffectiveDefaults(), {}, BlockParallelism{&budget, 7, 0});
  EXPECT_TRUE(onFullDisk.readStatus.ok());
  EXPECT_EQ(Message(onFullDisk.writeStatus), "Disk full while accessing " + output + ".");
  EXPECT_FALSE(std::filesystem::exists(output));
  EXPECT_EQ(SpareThreads(budget), 1u);
}

}  // namespace
}  // namespace lobeset
