#include "touchstone/touchstone.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/temporary_files.h"
#include "conversion/document.h"
#include "conversion/session.h"
#include "tests/support/archive_writer.h"
#include "tests/support/scratch_folder.h"

namespace lobeset {
namespace {

using testing::ScratchFolder;

constexpr InstrumentKind kDirectKind = 5;  // R and X stored as they are

CalibrationValues Uncompensated(double z0 = 50) {
  CalibrationValues values = EffectiveDefaults();
  values.CompCon.fill(0);
  values.Rswr = z0;
  return values;
}

CLobeSet Point(std::uint32_t hz, double r, double x) { return CLobeSet(hz, tools::DirectImpedancePayload(r, x)); }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

const std::string kHeaderKind5 =
    "! Touchstone file converted from .lobeset by convertLobeset (Kestrane QZ-16 antenna analyzer)\r\n"
    "# MHz S RI R 50\r\n"
    "! Format: Frequency S-real S-imaginary (normalized to 50 Ohm)\r\n";

std::string DataLine(std::uint32_t hz, double r, double x, double z0 = 50) {
  char line[kMaxDataLineSize];
  return std::string(line, AppendTouchstoneDataLine(line, hz, S11({r, x}, z0)));
}

TEST(TouchstoneDataLine, FormatsFrequencyAndS11) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    std::uint32_t hz;
    double r, x;
    const char* line;
  } rows[] = {
      {14200000, 25, 10, "14.200000 -0.3100 0.1747"},  // the worked example
      {3500000, 120, -35.5, "3.500000 0.4363 -0.1177"},
      {1000000, -50, 0, "1.000000 0 0"},  // D = 0: both parts NaN
      {1000000, nan, 5, "1.000000 0 0"},
      {1000000, 1e300, 1e300, "1.000000 0 0.0000"},      // inf / inf in the real part only
      {1000000, 50, 0, "1.000000 0.0000 0.0000"},        // matched
      {1000000, 0, 0, "1.000000 -1.0000 0.0000"},        // short circuit
      {1000000, 50, -0.001, "1.000000 0.0000 -0.0000"},  // negative, rounds to zero
      {1000000, 50, -0.0, "1.000000 0.0000 -0.0000"},
      {4294967295u, 50, 0, "4294.967295 0.0000 0.0000"},  // the largest frequency
      {0, 50, 0, "0.000000 0.0000 0.0000"},
  };
  for (const auto& row : rows) EXPECT_EQ(DataLine(row.hz, row.r, row.x), row.line + std::string("\r\n"));
  // S11 uses the order of operations written down, bit for bit.
  const Reflection s11 = S11({25, 10}, 50);
  EXPECT_EQ(s11.real, (10.0 * 10.0 + (25.0 * 25.0 - 50.0 * 50.0)) / 5725.0);
  EXPECT_EQ(s11.imaginary, 1000.0 / 5725.0);
}

// The frequency field is written from integer digits; it must equal the
// double hz / 1e6 formatted with six decimals.
TEST(TouchstoneDataLine, FrequencyEqualsTheQuotientFormatted) {
  std::mt19937 random(3);
  std::vector<std::uint32_t> frequencies = {0,          1,           999999,     1000000,   1000001,
                                            9999999,    10000000,    99999999,   100000000, 999999999,
                                            1000000000, 4294000000u, 4294967295u};
  for (int i = 0; i < 1000000; ++i) frequencies.push_back(static_cast<std::uint32_t>(random()));
  for (std::uint32_t hz = 0; hz < 2000000; hz += 7) frequencies.push_back(hz);
  for (const std::uint32_t hz : frequencies) {
    char expected[kFixedBufferSize];
    const std::string field(expected, FormatFixed(expected, static_cast<double>(hz) / 1e6, 6));
    const std::string line = DataLine(hz, 50, 0);
    if (line.compare(0, line.find(' '), field) != 0) {
      ADD_FAILURE() << hz << " Hz: " << line << " instead of " << field;
      break;
    }
  }
}

TEST(WriteTouchstone, WritesTheExactBytes) {
  const std::vector<CLobeSet> points = {Point(14200000, 25, 10), Point(3500000, 120, -35.5)};
  ScratchFolder folder;
  const std::string path = folder / "x.s1p";
  ASSERT_TRUE(WriteTouchstone(points, kDirectKind, Uncompensated(), path).ok());
  EXPECT_EQ(ReadAll(path), kHeaderKind5 + "14.200000 -0.3100 0.1747\r\n3.500000 0.4363 -0.1177\r\n");
}

TEST(WriteTouchstone, HeaderNamesTheSourceAndZ0) {
  EXPECT_EQ(TouchstoneHeader(2, 50),
            "! Touchstone file converted from .lobeset by convertLobeset (Kestrane QZ-13 antenna analyzer)\r\n"
            "# MHz S RI R 50\r\n"
            "! Format: Frequency S-real S-imaginary (normalized to 50 Ohm)\r\n");
  EXPECT_EQ(TouchstoneHeader(kImportedDataKind, 12.3456789),
            "! Touchstone file converted from .lobeset by convertLobeset (Imported data)\r\n"
            "# MHz S RI R 12.3457\r\n"
            "! Format: Frequency S-real S-imaginary (normalized to 12.3457 Ohm)\r\n");
  EXPECT_NE(TouchstoneHeader(0, 1e6).find("# MHz S RI R 1e+006\r\n"), std::string::npos);
}

TEST(WriteTouchstone, DocumentUsesItsSessionsKindAndCalibration) {
  ScratchFolder folder;
  EXPECT_EQ(WriteTouchstone(nullptr, folder / "none.s1p").code, ErrorCode::NoDocument);
  EXPECT_TRUE(FolderEntries(folder / "").empty());

  ConversionSession session(Uncompensated());
  session.SetCurrentInstrumentKind(kDirectKind);
  CconvertLobesetDoc doc(session);
  ASSERT_TRUE(WriteTouchstone(&doc, folder / "empty.s1p").ok());
  EXPECT_EQ(ReadAll(folder / "empty.s1p"), kHeaderKind5);
  doc.m_points = {Point(14200000, 25, 10)};
  ASSERT_TRUE(WriteTouchstone(&doc, folder / "one.s1p").ok());
  EXPECT_EQ(ReadAll(folder / "one.s1p"), kHeaderKind5 + "14.200000 -0.3100 0.1747\r\n");
}

TEST(WriteTouchstone, ReplacesAnExistingFileWithUsualPermissions) {
  ScratchFolder folder;
  const std::string path = folder / "x.s1p";
  ASSERT_TRUE(tools::WriteFile(path, std::vector<std::uint8_t>(5000, 'z')));
  ASSERT_TRUE(WriteTouchstone({}, kDirectKind, Uncompensated(), path).ok());
  EXPECT_EQ(ReadAll(path), kHeaderKind5);
  EXPECT_EQ(FolderEntries(folder / ""), std::vector<std::string>{"x.s1p"});

  const mode_t mask = ::umask(0);
  ::umask(mask);
  const auto permissions = std::filesystem::status(path).permissions();
  EXPECT_EQ(static_cast<mode_t>(permissions), 0666 & ~mask);
}

// ---------------------------------------------------------------- failures

std::vector<CLobeSet> ManyPoints(std::size_t count) {
  std::vector<CLobeSet> points;
  for (std::size_t i = 0; i < count; ++i) points.push_back(Point(static_cast<std::uint32_t>(i * 1000), 30, -20));
  return points;
}

TEST(WriteTouchstone, ReportsPathsThatCannotHoldAFile) {
  ScratchFolder folder;
  const std::string missing = folder / "no-such-folder/x.s1p";
  Status status = WriteTouchstone({}, kDirectKind, Uncompensated(), missing);
  EXPECT_EQ(Message(status), missing + " was not found.");

  ASSERT_TRUE(tools::WriteFile(folder / "plain", {1, 2, 3}));
  const std::string underFile = folder / "plain/x.s1p";
  status = WriteTouchstone({}, kDirectKind, Uncompensated(), underFile);
  EXPECT_EQ(Message(status), underFile + " contains an invalid path.");

  // A folder in the way of the target: the rename fails, the folder stays.
  std::filesystem::create_directory(folder / "dir.s1p");
  status = WriteTouchstone({}, kDirectKind, Uncompensated(), folder / "dir.s1p");
  EXPECT_EQ(status.code, ErrorCode::FileError);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "dir.s1p"));
  EXPECT_EQ(FolderEntries(folder / "").size(), 2u);  // plain, dir.s1p: nothing left behind
}

// Fails the n-th call of one kind with `error`; counts are per test.
struct Injection {
  enum Call { Open, Write, Close, Rename } call;
  int failOnCall;  // 1-based
  int error;
};
Injection g_injection;
int g_calls;

bool ShouldFail(Injection::Call call) {
  if (g_injection.call != call || ++g_calls != g_injection.failOnCall) return false;
  errno = g_injection.error;
  return true;
}

const FileCalls kFailingCalls{
    [](const char* path, int flags, mode_t mode) {
      return ShouldFail(Injection::Open) ? -1 : ::open(path, flags, mode);
    },
    [](int fd, const void* data, std::size_t size) -> ssize_t {
      return ShouldFail(Injection::Write) ? -1 : ::write(fd, data, size);
    },
    [](int fd) {
      const int result = ::close(fd);  // the descriptor goes whatever close reports
      return ShouldFail(Injection::Close) ? -1 : result;
    },
    [](const char* from, const char* to) { return ShouldFail(Injection::Rename) ? -1 : ::rename(from, to); },
    ::unlink,
};

TEST(WriteTouchstone, AFailureLeavesTheOldFileAndNoTemporaryFile) {
  const struct {
    Injection injection;
    const char* message;  // after the path
  } cases[] = {
      {{Injection::Open, 1, EACCES}, "Access to %1 was denied."},
      {{Injection::Write, 2, ENOSPC}, "Disk full while accessing %1."},
      {{Injection::Write, 1, EIO}, "A hardware I/O error was reported while accessing %1."},
      {{Injection::Close, 1, EDQUOT}, "Disk full while accessing %1."},
      {{Injection::Rename, 1, EXDEV}, "An unknown error occurred while accessing %1."},
  };
  const std::vector<CLobeSet> points = ManyPoints(100000);  // several buffers full
  for (const auto& c : cases) {
    ScratchFolder folder;
    const std::string path = folder / "x.s1p";
    ASSERT_TRUE(tools::WriteFile(path, {'o', 'l', 'd'}));
    g_injection = c.injection;
    g_calls = 0;
    Status status;
    {
      ScopedFileCalls failing(kFailingCalls);
      status = WriteTouchstone(points, kDirectKind, Uncompensated(), path);
    }
    EXPECT_EQ(Message(status), [&] {
      std::string text = c.message;
      return text.replace(text.find("%1"), 2, path);
    }());
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(FolderEntries(folder / ""), std::vector<std::string>{"x.s1p"});
  }
}

// A clean-up (another run's, in the same folder) that comes between the
// creation of a temporary file and its lock takes the lock itself and
// removes the file. The writer notices once it holds the lock, and starts
// again under another name instead of writing into a removed file.
int g_opens;
std::string g_cleanedFolder;
const FileCalls kCleanUpRightAfterCreation{
    [](const char* path, int flags, mode_t mode) {
      const int fd = ::open(path, flags, mode);
      if (++g_opens == 1) RemoveAbandonedTemporaryFiles(g_cleanedFolder);
      return fd;
    },
    ::write,
    ::close,
    ::rename,
    ::unlink,
};

TEST(WriteTouchstone, ACleanUpBetweenCreationAndLockCostsOnlyAnotherName) {
  ScratchFolder folder;
  const std::string path = folder / "x.s1p";
  const std::vector<CLobeSet> points = ManyPoints(5);
  ASSERT_TRUE(WriteTouchstone(points, kDirectKind, Uncompensated(), folder / "reference.s1p").ok());
  g_opens = 0;
  g_cleanedFolder = folder / "";
  Status status;
  {
    ScopedFileCalls racing(kCleanUpRightAfterCreation);
    status = WriteTouchstone(points, kDirectKind, Uncompensated(), path);
  }
  EXPECT_TRUE(status.ok()) << Message(status);
  EXPECT_EQ(g_opens, 2) << "the first temporary file was removed under the writer";
  EXPECT_EQ(ReadAll(path), ReadAll(folder / "reference.s1p"));
  std::vector<std::string> entries = FolderEntries(folder / "");
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"reference.s1p", "x.s1p"}));
}

// The real file-size limit, in a child process: writes beyond it fail with
// EFBIG once SIGXFSZ is ignored. The child reports by exit code, since test
// assertions do not cross a fork.
TEST(WriteTouchstone, FileSizeLimitHalfwayIsReportedAsDiskFull) {
  ScratchFolder folder;
  const std::string path = folder / "x.s1p";
  ASSERT_TRUE(tools::WriteFile(path, {'o', 'l', 'd'}));
  const std::vector<CLobeSet> points = ManyPoints(100000);  // about 2.4 MB
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1500000, 1500000};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
    const Status status = WriteTouchstone(points, kDirectKind, Uncompensated(), path);
    if (status.ok()) ::_exit(11);
    if (Message(status) != "Disk full while accessing " + path + ".") ::_exit(12);
    ::_exit(0);
  }
  int result = 0;
  ASSERT_EQ(::waitpid(child, &result, 0), child);
  ASSERT_TRUE(WIFEXITED(result));
  EXPECT_EQ(WEXITSTATUS(result), 0) << "10: setrlimit, 11: reported success, 12: wrong message";
  EXPECT_EQ(ReadAll(path), "old");
  EXPECT_EQ(FolderEntries(folder / ""), std::vector<std::string>{"x.s1p"});
}

}  // namespace
}  // namespace lobeset
