// Archives of gigabytes, through both front ends. Slow (a minute or more, and
// about a gigabyte of output written and removed), so not part of the
// default run:
//
//   ctest -C Huge -L huge --output-on-failure

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "batch_front_end.h"
#include "impedance/point_record.h"

namespace lobeset::testing {
namespace {

namespace fs = std::filesystem;

class HugeArchive : public ::testing::TestWithParam<FrontEnd> {
 protected:
  BatchFolders folders;
};

// A 2 GB archive converts, in memory bounded by what its points take (the
// document holds them all; the program needs far less).
TEST_P(HugeArchive, TwoGigabyteArchiveConvertsInMemoryBoundedByItsRecords) {
  constexpr std::uint32_t kRecords = 38'347'922;  // 2^31 / 56: 2 GB of records
  WriteSparseArchive(folders.in() + "/big.lobeset", kRecords, 7);

  const ChildResult result =
      StartBatch(GetParam(), folders, {"big.lobeset"}, folders.out())->Wait(std::chrono::seconds(600));
  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitStatus, 0) << result.output;
  EXPECT_EQ(result.output, "");
  const std::uint64_t pointsBytes = std::uint64_t{kRecords} * sizeof(CLobeSet);
  EXPECT_LT(std::uint64_t(result.maxRssKb) * 1024, pointsBytes + (256u << 20));

  // All records are alike, so every data line is the line a three-record
  // archive of the same records gives.
  WriteSparseArchive(folders.in() + "/small.lobeset", 3, 7);
  const std::string small = ReferenceOutputs(folders, {"small.lobeset"}, folders / "reference").at("small.s1p");
  const std::size_t headerEnd = small.find("\r\n# MHz") + 2;
  const std::size_t dataStart = small.find("\r\n", small.find("\r\n", headerEnd) + 2) + 2;
  const std::string dataLine = small.substr(dataStart, small.find("\r\n", dataStart) + 2 - dataStart);
  ASSERT_EQ(small.size(), dataStart + 3 * dataLine.size());

  const std::string out = folders.out() + "/big.s1p";
  std::ifstream in(out, std::ios::binary);
  std::string head(dataStart + dataLine.size(), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  EXPECT_EQ(head, small.substr(0, head.size()));
  EXPECT_EQ(fs::file_size(out), dataStart + std::uint64_t{kRecords} * dataLine.size());
  in.seekg(-static_cast<std::streamoff>(dataLine.size()), std::ios::end);
  std::string last(dataLine.size(), '\0');
  in.read(last.data(), static_cast<std::streamsize>(last.size()));
  EXPECT_EQ(last, dataLine);
  fs::remove(out);
}

// 2^31 - 1 records: loading fails at once ("Failed to open document."); a
// front end that streams the records instead writes until the file-size
// limit and reports the disk-full text. Either way in little memory and
// without leaving a file.
TEST_P(HugeArchive, ArchiveOf2To31RecordsFailsClearlyInBoundedMemory) {
  WriteSparseArchive(folders.in() + "/huge.lobeset", 0x7FFFFFFF, 7);
  const ChildResult result = StartBatch(GetParam(), folders, {"huge.lobeset"}, folders.out(), [] {
                               ::signal(SIGXFSZ, SIG_IGN);
                               const rlimit fsize{64 << 20, 64 << 20};
                               ::setrlimit(RLIMIT_FSIZE, &fsize);
                             })->Wait(std::chrono::seconds(600));
  ASSERT_FALSE(result.timedOut);
  const std::string loadFailed = FailureLine(GetParam(), folders, "huge.lobeset", "Failed to open document.");
  const std::string streamStopped =
      FailureLine(GetParam(), folders, "huge.lobeset", "Disk full while accessing " + folders.out() + "/huge.s1p.");
  EXPECT_TRUE(result.output == loadFailed || result.output == streamStopped) << result.output;
  EXPECT_LT(result.maxRssKb, 512 * 1024);
  EXPECT_TRUE(fs::is_empty(folders.out()));
}

INSTANTIATE_TEST_SUITE_P(BothFrontEnds, HugeArchive, ::testing::Values(FrontEnd::Program, FrontEnd::Document),
                         [](const auto& info) { return FrontEndName(info.param); });

}  // namespace
}  // namespace lobeset::testing
