// The batch engine: which names fail, which files are written and with which
// kind, on the calling thread (desktop) and on worker threads (command line).

#include "conversion/batch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include <unistd.h>

#include <cerrno>

#include "conversion/document.h"
#include "conversion/output_over_input.h"
#include "tests/support/archive_writer.h"
#include "tests/support/scratch_folder.h"
#include "touchstone/touchstone.h"

namespace lobeset {
namespace {

using testing::ScratchFolder;

// Every call the driver makes, as text, in order.
class RecordingObserver final : public BatchObserver {
 public:
  void OnFailure(std::size_t index, const BatchJob& job, FailureStage stage, const std::string& message) override {
    events.push_back(std::to_string(index) + (stage == FailureStage::Load ? " load " : " write ") + job.name + ": " +
                     message);
  }
  void OnProgress(std::size_t done, std::size_t total) override {
    events.push_back(std::to_string(done) + "/" + std::to_string(total));
  }
  void OnKindCarriedOver(std::size_t index, const BatchJob&, InstrumentKind kind) override {
    carried.push_back(std::to_string(index) + " " + std::string(DisplayName(kind)));
  }
  std::vector<std::string> events;
  std::vector<std::string> carried;
};

std::optional<std::string> ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string FirstLine(const std::string& path) {
  const std::string text = ReadText(path).value_or("");
  return text.substr(0, text.find('\r'));
}

std::string HeaderNaming(InstrumentKind kind) {
  return "! Touchstone file converted from .lobeset by convertLobeset (Kestrane " + std::string(DisplayName(kind)) +
         " antenna analyzer)";
}

// An archive of `kind` (named in its description unless anonymous).
void WriteArchive(const std::string& path, InstrumentKind kind, bool named = true, std::uint32_t points = 5) {
  tools::ArchiveContents archiveSpec;
  archiveSpec.points = tools::SyntheticSweep(kind, points, 1'000'000, 30'000'000);
  archiveSpec.description = named ? tools::DescriptionNaming(kind) : "Date: 2020-05-27";
  ASSERT_TRUE(tools::WriteFile(path, tools::EncodeArchive(archiveSpec)));
}

class BatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(inDir);
    std::filesystem::create_directory(outDir);
  }

  BatchResult RunJobs(const std::vector<BatchJob>& jobs) { return RunBatch(jobs, session, 1, observer); }
  BatchResult Run(const std::vector<std::string>& names) { return RunJobs(PlanFolderBatch(inDir, outDir, names)); }
  std::string In(const std::string& name) const { return inDir + "/" + name; }
  std::string Out(const std::string& name) const { return outDir + "/" + name; }

  ScratchFolder root;
  const std::string inDir = root / "in";
  const std::string outDir = root / "out";
  ConversionSession session;
  RecordingObserver observer;
};

TEST(BatchNamesTest, PrefixesAndOutputNames) {
  EXPECT_EQ(FolderPrefix("/data/sweeps"), "/data/sweeps/");
  EXPECT_EQ(FolderPrefix("/data/sweeps/"), "/data/sweeps//");  // appended unconditionally
  EXPECT_EQ(FolderPrefix(""), "/");

  const struct {
    const char* entry;
    const char* output;
  } cases[] = {
      {"sweep.lobeset", "sweep.s1p"}, {"a.b.lobeset", "a.b.s1p"}, {"x.lobeset.old", "x.lobeset.s1p"},
      {"a.lobeset2", "a.s1p"},        {"noext", ".s1p"},          {".lobeset", ".s1p"},
  };
  for (const auto& c : cases) EXPECT_EQ(OutputFileName(c.entry), c.output) << c.entry;

  const std::vector<BatchJob> jobs = PlanFolderBatch("", "/out/", {"a.lobeset", "a.lobeset"});
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].name, "a.lobeset");
  EXPECT_EQ(jobs[0].inputPath, "/a.lobeset");
  EXPECT_EQ(jobs[0].outputPath, "/out//a.s1p");
  EXPECT_EQ(jobs[1].inputPath, jobs[0].inputPath);
}

TEST_F(BatchTest, NothingSelectedIsWellDoneAndTouchesNothing) {
  const BatchResult result = Run({});
  EXPECT_TRUE(result.failedNames.empty());
  EXPECT_TRUE(result.convertedIndices.empty());
  EXPECT_EQ(result.resultText, "Well Done!");
  EXPECT_TRUE(observer.events.empty());
  EXPECT_TRUE(std::filesystem::is_empty(outDir));
}

TEST_F(BatchTest, AllSucceed) {
  WriteArchive(In("one.lobeset"), 2);
  WriteArchive(In("two.lobeset"), 7);
  WriteArchive(In("unselected.lobeset"), 7);
  const BatchResult result = Run({"one.lobeset", "two.lobeset"});

  EXPECT_TRUE(result.failedNames.empty());  // the form's list ends empty: unselected names go too
  EXPECT_EQ(result.convertedIndices, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(result.resultText, "Well Done!");
  EXPECT_EQ(observer.events, (std::vector<std::string>{"1/2", "2/2"}));
  EXPECT_EQ(FirstLine(Out("one.s1p")), HeaderNaming(2));
  EXPECT_EQ(FirstLine(Out("two.s1p")), HeaderNaming(7));
  EXPECT_FALSE(std::filesystem::exists(Out("unselected.s1p")));
  EXPECT_EQ(session.CurrentInstrumentKind(), 7);
}

TEST_F(BatchTest, FailedNamesStayInProcessingOrderWithOneReportEach) {
  WriteArchive(In("a.lobeset"), 7);
  ASSERT_TRUE(tools::WriteFile(In("junk.lobeset"), {0x00, 0x00}));  // count, then no description
  WriteArchive(In("z.lobeset"), 7);
  const BatchResult result = Run({"z.lobeset", "missing.lobeset", "a.lobeset", "junk.lobeset", "missing.lobeset"});

  EXPECT_EQ(result.failedNames, (std::vector<std::string>{"missing.lobeset", "junk.lobeset", "missing.lobeset"}));
  EXPECT_EQ(result.convertedIndices, (std::vector<std::size_t>{0, 2}));
  EXPECT_EQ(result.resultText, "Something went wrong");
  const std::string missing = "load missing.lobeset: " + In("missing.lobeset") + " was not found.";
  EXPECT_EQ(observer.events,
            (std::vector<std::string>{"1/5", "1 " + missing, "2/5", "3/5",
                                      "3 load junk.lobeset: Unexpected file format.", "4/5", "4 " + missing, "5/5"}));
}

TEST_F(BatchTest, MoreThan1024SelectedAreAllConverted) {
  std::vector<std::string> names;
  for (int i = 0; i < 1030; ++i) {
    names.push_back("s" + std::to_string(i) + ".lobeset");
    WriteArchive(In(names.back()), 7, true, 0);
  }
  const BatchResult result = Run(names);
  EXPECT_EQ(result.convertedIndices.size(), 1030u);
  EXPECT_EQ(result.resultText, "Well Done!");
  EXPECT_TRUE(std::filesystem::exists(Out("s1029.s1p")));
}

TEST_F(BatchTest, TheLaterOfTwoNamesWithTheSameBaseStays) {
  WriteArchive(In("a.lobeset"), 2);
  WriteArchive(In("a.lobeset2"), 9);
  const BatchResult result = Run({"a.lobeset", "a.lobeset2"});
  EXPECT_EQ(result.convertedIndices, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(FirstLine(Out("a.s1p")), HeaderNaming(9));
}

TEST_F(BatchTest, FieldWithTrailingSeparatorGivesADoubleSeparatorThatStillWorks) {
  WriteArchive(In("a.lobeset"), 7);
  const BatchResult result = RunJobs(PlanFolderBatch(inDir + "/", outDir + "/", {"a.lobeset"}));
  EXPECT_TRUE(result.ok());
  EXPECT_TRUE(std::filesystem::exists(Out("a.s1p")));
}

TEST_F(BatchTest, KindCarriesOverAndAnEmptyArchiveGivesTheHeaderOnly) {
  WriteArchive(In("named.lobeset"), 2);
  WriteArchive(In("anonymous.lobeset"), 2, false);
  ASSERT_TRUE(tools::WriteFile(In("empty.lobeset"), {}));
  const BatchResult result = Run({"named.lobeset", "anonymous.lobeset", "empty.lobeset"});

  EXPECT_TRUE(result.ok());
  EXPECT_EQ(FirstLine(Out("anonymous.s1p")), HeaderNaming(2));
  EXPECT_EQ(ReadText(Out("empty.s1p")), TouchstoneHeader(2, 50));
  EXPECT_EQ(observer.carried, (std::vector<std::string>{"1 QZ-13", "2 QZ-13"}));
  EXPECT_EQ(session.CurrentInstrumentKind(), 2);
}

TEST_F(BatchTest, AnOutputFileThatCannotBeWrittenIsAFailure) {
  WriteArchive(In("a.lobeset"), 7);
  WriteArchive(In("b.lobeset"), 7);
  const std::string missingFolder = root / "no-such-folder";
  const BatchResult result = RunJobs(PlanFolderBatch(inDir, missingFolder, {"a.lobeset", "b.lobeset"}));

  EXPECT_EQ(result.failedNames, (std::vector<std::string>{"a.lobeset", "b.lobeset"}));
  EXPECT_TRUE(result.convertedIndices.empty());
  EXPECT_EQ(result.resultText, "Something went wrong");
  ASSERT_EQ(observer.events.size(), 4u);
  EXPECT_EQ(observer.events[0], "0 write a.lobeset: " + missingFolder + "/a.s1p was not found.");
  EXPECT_FALSE(std::filesystem::exists(missingFolder));
}

TEST_F(BatchTest, AnOutputFolderThatIsAFileIsAFailure) {
  WriteArchive(In("a.lobeset"), 7);
  const std::string notAFolder = In("a.lobeset");
  const BatchResult result = RunJobs(PlanFolderBatch(inDir, notAFolder, {"a.lobeset"}));
  EXPECT_EQ(result.failedNames, (std::vector<std::string>{"a.lobeset"}));
  ASSERT_EQ(observer.events.size(), 2u);
  const std::string outputPath = notAFolder + "/a.s1p";
  EXPECT_EQ(observer.events[0], "0 write a.lobeset: " + FileErrorText(CauseFromErrno(ENOTDIR), outputPath));
}

TEST_F(BatchTest, AnOutputFolderWithoutWritePermissionIsAFailure) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
  WriteArchive(In("a.lobeset"), 7);
  std::filesystem::permissions(outDir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const BatchResult result = Run({"a.lobeset"});
  std::filesystem::permissions(outDir, std::filesystem::perms::owner_all);

  EXPECT_EQ(result.failedNames, (std::vector<std::string>{"a.lobeset"}));
  ASSERT_EQ(observer.events.size(), 2u);
  EXPECT_EQ(observer.events[0], "0 write a.lobeset: Access to " + Out("a.s1p") + " was denied.");
}

// A folder of archives that exercises everything order decides: kinds named
// and carried over, failed loads between them, empty archives, two archives
// with one output file (the later one failing once), an output file that is
// an archive read earlier, and an archive whose output file is itself.
std::vector<std::string> WriteMixedFolder(const std::string& folder) {
  std::filesystem::create_directory(folder);
  std::vector<std::string> names;
  auto add = [&](const std::string& name) {
    names.push_back(name);
    return folder + "/" + name;
  };
  for (int i = 0; i < 40; ++i) {
    const std::string stem = "s" + std::to_string(100 + i);
    const InstrumentKind kind = i % kInstrumentKindCount;
    switch (i % 8) {
      case 0:
        WriteArchive(add(stem + ".lobeset"), kind, false);
        break;
      case 3:
        EXPECT_TRUE(tools::WriteFile(add(stem + ".lobeset"), {0xFF}));
        break;  // short count
      case 5:
        EXPECT_TRUE(tools::WriteFile(add(stem + ".lobeset"), {}));
        break;
      default:
        WriteArchive(add(stem + ".lobeset"), kind, true, 20);
    }
  }
  WriteArchive(add("c.lobeset"), 2);
  WriteArchive(add("c.lobeset2"), 9, false);
  WriteArchive(add("d.lobeset"), 4);
  EXPECT_TRUE(tools::WriteFile(add("d.lobeset2"), {0x01, 0x00}));
  add("gone.lobeset");
  WriteArchive(add("e.lobeset.s1p"), 3);
  WriteArchive(add("e.lobeset.x"), 5);
  WriteArchive(add("s100.lobeset"), 6, false);  // listed twice, the second time after another kind
  return names;
}

std::string WithoutFolder(std::string text, const std::string& folder) {
  for (std::size_t at; (at = text.find(folder)) != std::string::npos;) text.replace(at, folder.size(), "<dir>");
  return text;
}

std::map<std::string, std::string> FolderContents(const std::string& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    contents[entry.path().filename().string()] = ReadText(entry.path().string()).value_or("<unreadable>");
  }
  return contents;
}

// The batch as a loop over the one document: load each archive, write its
// file with the kind the loads leave current. The engine must agree with it.
BatchResult RunThroughDocument(const std::vector<BatchJob>& jobs, ConversionSession& session,
                               RecordingObserver& observer) {
  CconvertLobesetDoc doc(session);
  BatchResult result;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    // An archive is never replaced by its own file (e.lobeset.s1p below).
    if (const Status spared = CheckOutputSparesInput(jobs[i].inputPath, jobs[i].outputPath); !spared.ok()) {
      result.failedNames.push_back(jobs[i].name);
      observer.OnFailure(i, jobs[i], FailureStage::Write, Message(spared));
    } else if (const Status loaded = doc.OnOpenDocument(jobs[i].inputPath); !loaded.ok()) {
      result.failedNames.push_back(jobs[i].name);
      observer.OnFailure(i, jobs[i], FailureStage::Load, Message(loaded));
    } else if (const Status written = WriteTouchstone(&doc, jobs[i].outputPath); !written.ok()) {
      result.failedNames.push_back(jobs[i].name);
      observer.OnFailure(i, jobs[i], FailureStage::Write, Message(written));
    } else {
      result.convertedIndices.push_back(i);
    }
    observer.OnProgress(i + 1, jobs.size());
  }
  result.resultText = result.ok() ? kBatchSucceededText : kBatchFailedText;
  return result;
}

TEST(ParallelBatchTest, SameFilesFailuresAndKindAsLoadingEachIntoTheDocument) {
  ScratchFolder root;
  const std::string referenceFolder = root / "reference";
  const std::vector<std::string> names = WriteMixedFolder(referenceFolder);
  ConversionSession referenceSession;
  RecordingObserver reference;
  const BatchResult expected =
      RunThroughDocument(PlanFolderBatch(referenceFolder, referenceFolder, names), referenceSession, reference);
  ASSERT_FALSE(expected.ok());
  ASSERT_GT(expected.convertedIndices.size(), 20u);
  for (std::string& event : reference.events) event = WithoutFolder(event, referenceFolder);

  for (const unsigned threads : {1u, 2u, 3u, 8u}) {
    SCOPED_TRACE(threads);
    const std::string folder = root / ("threads" + std::to_string(threads));
    ASSERT_EQ(WriteMixedFolder(folder), names);
    ConversionSession session;
    RecordingObserver observer;
    const BatchResult result = RunBatch(PlanFolderBatch(folder, folder, names), session, threads, observer);

    EXPECT_EQ(result.failedNames, expected.failedNames);
    EXPECT_EQ(result.convertedIndices, expected.convertedIndices);
    EXPECT_EQ(result.resultText, expected.resultText);
    for (std::string& event : observer.events) event = WithoutFolder(event, folder);
    EXPECT_EQ(observer.events, reference.events);
    EXPECT_EQ(FolderContents(folder), FolderContents(referenceFolder));
    EXPECT_EQ(session.CurrentInstrumentKind(), referenceSession.CurrentInstrumentKind());
  }
}

TEST(ParallelBatchTest, TellsWhichArchivesTookTheKindCarriedOver) {
  ScratchFolder root;
  WriteArchive(root / "1.lobeset", 5, false);
  WriteArchive(root / "2.lobeset", 2);
  ASSERT_TRUE(tools::WriteFile(root / "3.lobeset", {}));
  ASSERT_TRUE(tools::WriteFile(root / "4.lobeset", {0x00}));
  WriteArchive(root / "5.lobeset", 9, false);
  RecordingObserver observer;
  const auto jobs =
      PlanFolderBatch(root / "", root / "", {"1.lobeset", "2.lobeset", "3.lobeset", "4.lobeset", "5.lobeset"});
  ConversionSession session;
  const BatchResult result = RunBatch(jobs, session, 2, observer);
  EXPECT_EQ(result.failedNames, (std::vector<std::string>{"4.lobeset"}));
  EXPECT_EQ(observer.carried, (std::vector<std::string>{"0 QZ-11", "2 QZ-13", "4 QZ-13"}));
  EXPECT_EQ(session.CurrentInstrumentKind(), 2);
}

}  // namespace
}  // namespace lobeset
