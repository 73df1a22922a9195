// lobeset2s1p run as a program on generated folders: the files, the lines on
// standard error and the exit status.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "conversion/batch.h"
#include "conversion/document.h"
#include "conversion/folder_listing.h"
#include "tests/support/archive_writer.h"
#include "tests/support/scratch_folder.h"

namespace lobeset {
namespace {

using testing::ScratchFolder;

struct ProgramRun {
  int status;
  std::string err;
  std::string out;
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ProgramPath() {
  const char* buildDir = std::getenv("LOBESET_BUILD_DIR");
  EXPECT_NE(buildDir, nullptr) << "LOBESET_BUILD_DIR is not set";
  return std::string(buildDir ? buildDir : ".") + "/cli/lobeset2s1p";
}

// Runs lobeset2s1p with `arguments` (each quoted for the shell); with
// `pipedInput`, that file's bytes come through a pipe on standard input.
ProgramRun RunProgram(const ScratchFolder& scratch, const std::vector<std::string>& arguments,
                      const std::string& pipedInput = {}) {
  std::string command = Quoted(ProgramPath());
  if (!pipedInput.empty()) command = "cat " + Quoted(pipedInput) + " | " + command;
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  const std::string errPath = scratch / "stderr.txt";
  const std::string outPath = scratch / "stdout.txt";
  command += " >" + Quoted(outPath) + " 2>" + Quoted(errPath);
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText(errPath), ReadText(outPath)};
}

void WriteArchive(const std::string& path, InstrumentKind kind, bool named = true) {
  tools::ArchiveContents archiveSpec;
  archiveSpec.points = tools::SyntheticSweep(kind, 30, 1'000'000, 30'000'000);
  archiveSpec.description = named ? tools::DescriptionNaming(kind) : "Date: 2020-05-27";
  ASSERT_TRUE(tools::WriteFile(path, tools::EncodeArchive(archiveSpec)));
}

std::map<std::string, std::string> FolderContents(const std::string& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    contents[entry.path().filename().string()] = ReadText(entry.path().string());
  }
  return contents;
}

// Names of the files that are missing from one folder or differ in content
// (the contents themselves are too long to print).
std::vector<std::string> DifferingFiles(const std::string& a, const std::string& b) {
  const auto left = FolderContents(a);
  const auto right = FolderContents(b);
  std::vector<std::string> names;
  for (const auto& [name, text] : left) {
    const auto other = right.find(name);
    if (other == right.end() || other->second != text) names.push_back(name);
  }
  for (const auto& [name, text] : right) {
    if (!left.contains(name)) names.push_back(name);
  }
  return names;
}

std::string FirstLine(const std::string& path) {
  const std::string text = ReadText(path);
  return text.substr(0, text.find('\r'));
}

// Archives in an order that matters: kinds carried over, failures between
// them, names that differ in case only, two archives with one output file.
std::vector<std::string> WriteMixedFolder(const std::string& folder) {
  std::filesystem::create_directory(folder);
  for (int i = 0; i < 30; ++i) {
    const std::string path = folder + "/m" + std::to_string(10 + i) + ".lobeset";
    if (i % 7 == 3) {
      EXPECT_TRUE(tools::WriteFile(path, {0x05, 0x00}));
    } else {
      WriteArchive(path, i % kInstrumentKindCount, i % 5 != 0);
    }
  }
  WriteArchive(folder + "/Case.lobeset", 2);
  WriteArchive(folder + "/case.lobeset", 9, false);
  WriteArchive(folder + "/CASE.lobeset.old", 4, false);
  EXPECT_TRUE(tools::WriteFile(folder + "/notes.txt", {}));
  return {"CASE.lobeset.old", "Case.lobeset", "case.lobeset"};  // sorted first, before "m10.lobeset"
}

TEST(LobesetToS1pTest, WritesTheSameBytesAsTheDriverWithAnyNumberOfJobs) {
  ScratchFolder scratch;
  const std::string in = scratch / "in";
  WriteMixedFolder(in);

  // The driver over the folder's names in the form's order.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(in)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".lobeset") != std::string::npos) names.push_back(name);
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return ArchiveNameLess(a, b); });
  const std::string expectedFolder = scratch / "expected";
  std::filesystem::create_directory(expectedFolder);
  ConversionSession session;
  CconvertLobesetDoc doc(session);
  struct : BatchObserver {
    void OnFailure(std::size_t, const BatchJob& job, FailureStage, const std::string& message) override {
      lines += "lobeset2s1p: " + job.inputPath + ": " + message + "\n";
    }
    std::string lines;
  } driverFailures;
  // The reference: each archive loaded into the document and written from it.
  BatchResult expected;
  const std::vector<BatchJob> referenceJobs = PlanFolderBatch(in, expectedFolder, names);
  for (std::size_t i = 0; i < referenceJobs.size(); ++i) {
    const BatchJob& job = referenceJobs[i];
    Status status = doc.OnOpenDocument(job.inputPath);
    if (status.ok()) status = WriteTouchstone(&doc, job.outputPath);
    if (status.ok()) {
      expected.convertedIndices.push_back(i);
      continue;
    }
    expected.failedNames.push_back(job.name);
    driverFailures.OnFailure(i, job, FailureStage::Load, Message(status));
  }
  ASSERT_FALSE(expected.ok());

  std::string pointNoticesOfOneJob;
  for (const char* jobs : {"1", "2", "5"}) {
    SCOPED_TRACE(jobs);
    const std::string out = scratch / (std::string("out") + jobs);
    std::filesystem::create_directory(out);
    const ProgramRun run = RunProgram(scratch, {"-j", jobs, "-o", out, in});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(FolderContents(out).size(), FolderContents(expectedFolder).size());
    EXPECT_EQ(DifferingFiles(out, expectedFolder), std::vector<std::string>{});

    // The failure lines are the driver's, in order; the carry-over notices
    // and those of archives with points that cannot be computed (the same
    // with any number of jobs) come between them, and the summary ends the run.
    std::string failureLines;
    std::string pointNotices;
    std::size_t notices = 0;
    std::string lastLine;
    for (std::size_t start = 0, end; (end = run.err.find('\n', start)) != std::string::npos; start = end + 1) {
      lastLine = run.err.substr(start, end - start);
      if (lastLine.find("names no known analyzer") != std::string::npos) {
        ++notices;
      } else if (lastLine.find(" could not be computed (written as 0 0)") != std::string::npos) {
        pointNotices += lastLine + "\n";
      } else if (lastLine.rfind("Something went wrong", 0) != 0) {
        failureLines += lastLine + "\n";
      }
    }
    EXPECT_EQ(failureLines, driverFailures.lines);
    EXPECT_EQ(notices, 7u);
    if (pointNoticesOfOneJob.empty()) pointNoticesOfOneJob = pointNotices;
    EXPECT_EQ(pointNotices, pointNoticesOfOneJob);
    EXPECT_NE(pointNotices, "");
    EXPECT_EQ(lastLine, "Something went wrong: " + std::to_string(expected.convertedIndices.size()) + " converted, " +
                            std::to_string(expected.failedNames.size()) + " failed");
    EXPECT_EQ(run.out, "");
  }
}

TEST(LobesetToS1pTest, SaysWhichKindAnArchiveWithoutAnalyzerTakes) {
  ScratchFolder scratch;
  WriteArchive(scratch / "a.lobeset", 2);
  WriteArchive(scratch / "b.lobeset", 7, false);
  const ProgramRun run = RunProgram(scratch, {scratch / "a.lobeset", scratch / "b.lobeset"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "lobeset2s1p: " + scratch / "b.lobeset" +
                         ": names no known analyzer; converted as QZ-13, the kind carried over\n" +
                         "lobeset2s1p: " + scratch / "b.lobeset" +
                         ": all 30 points could not be computed (written as 0 0); the archive probably comes from "
                         "another analyzer model\n"
                         "Well Done! 2 converted\n");
  EXPECT_EQ(FirstLine(scratch / "b.s1p"),
            "! Touchstone file converted from .lobeset by convertLobeset (Kestrane QZ-13 antenna analyzer)");
}

TEST(LobesetToS1pTest, ArchivesGoInArgumentOrderAndTheLaterOfOneOutputStays) {
  ScratchFolder scratch;
  std::filesystem::create_directory(scratch / "x");
  WriteArchive(scratch / "x/a.lobeset2", 9);
  WriteArchive(scratch / "x/a.lobeset", 2);
  const ProgramRun run = RunProgram(scratch, {"-j", "2", scratch / "x/a.lobeset2", scratch / "x/a.lobeset"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "lobeset2s1p: " + scratch / "x/a.lobeset" + ": overwrote " + scratch / "x/a.s1p" +
                         ", converted from " + scratch / "x/a.lobeset2" +
                         " in this run\nWell Done! 2 converted, 1 overwritten\n");
  // Beside the archives, from the later argument.
  EXPECT_EQ(FirstLine(scratch / "x/a.s1p"),
            "! Touchstone file converted from .lobeset by convertLobeset (Kestrane QZ-13 antenna analyzer)");
}

// Archives of one name from two folders into one output folder: the later
// one's file stays, and the run says whose result it replaced.
TEST(LobesetToS1pTest, SaysWhenALaterArchiveOverwritesAFileOfTheRun) {
  ScratchFolder scratch;
  for (const char* folder : {"A", "B", "out"}) std::filesystem::create_directory(scratch / folder);
  WriteArchive(scratch / "A/x.lobeset", 2);
  WriteArchive(scratch / "B/x.lobeset", 9);
  const ProgramRun run = RunProgram(scratch, {"-j", "2", "-o", scratch / "out", scratch / "A", scratch / "B"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "lobeset2s1p: " + scratch / "B/x.lobeset" + ": overwrote " + scratch / "out/x.s1p" +
                         ", converted from " + scratch / "A/x.lobeset" +
                         " in this run\nWell Done! 2 converted, 1 overwritten\n");
  EXPECT_EQ(FirstLine(scratch / "out/x.s1p"),
            "! Touchstone file converted from .lobeset by convertLobeset (Kestrane QZ-21 antenna analyzer)");

  // The same archive twice loses nothing and is not reported.
  const ProgramRun twice =
      RunProgram(scratch, {"-o", scratch / "out", scratch / "A/x.lobeset", scratch / "A/x.lobeset"});
  EXPECT_EQ(twice.err, "Well Done! 2 converted\n");
}

// One folder reached through a link and its own name is one folder: the
// file two archives share is noticed, the later one's stays with any number
// of jobs, and -n keeps the first one's. One archive through both names is
// converted twice without a notice.
TEST(LobesetToS1pTest, AFileReachedThroughTwoSpellingsIsOneFile) {
  ScratchFolder scratch;
  std::filesystem::create_directory(scratch / "d");
  std::filesystem::create_directory_symlink("d", scratch / "l");
  WriteArchive(scratch / "d/x.lobeset", 2);   // QZ-13
  WriteArchive(scratch / "d/x.lobeset~", 9);  // QZ-21
  const std::string earlier = scratch / "d/x.lobeset";
  const std::string later = scratch / "l/x.lobeset~";
  const std::string overwritten =
      "lobeset2s1p: " + later + ": overwrote " + scratch / "l/x.s1p" + ", converted from " + earlier + " in this run\n";
  const struct {
    std::vector<std::string> options;
    std::string second;
    std::string err;
    std::string analyzer;  // of the file that stays
  } runs[] = {
      {{"-j", "1"}, later, overwritten + "Well Done! 2 converted, 1 overwritten\n", "QZ-21"},
      {{"-j", "2"}, later, overwritten + "Well Done! 2 converted, 1 overwritten\n", "QZ-21"},
      {{"-j", "2", "-n"},
       later,
       "lobeset2s1p: " + later + ": skipped, " + scratch / "l/x.s1p" + " exists\nWell Done! 1 converted, 1 skipped\n",
       "QZ-13"},
      {{"-j", "2"}, scratch / "l/x.lobeset", "Well Done! 2 converted\n", "QZ-13"},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.options.back() + " " + run.second);
    std::filesystem::remove(scratch / "d/x.s1p");
    std::vector<std::string> arguments = run.options;
    arguments.insert(arguments.end(), {earlier, run.second});
    const ProgramRun result = RunProgram(scratch, arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, run.err);
    EXPECT_EQ(FirstLine(scratch / "d/x.s1p"), "! Touchstone file converted from .lobeset by convertLobeset (Kestrane " +
                                                  run.analyzer + " antenna analyzer)");
    EXPECT_EQ(FolderContents(scratch / "d").size(), 3u);
  }
}

// -n keeps the file the first of two archives of one name wrote in this run,
// as it keeps one from before.
TEST(LobesetToS1pTest, NoClobberKeepsTheFileAnEarlierArchiveOfTheRunWrote) {
  ScratchFolder scratch;
  for (const char* folder : {"A", "B"}) std::filesystem::create_directory(scratch / folder);
  WriteArchive(scratch / "A/x.lobeset", 2);
  WriteArchive(scratch / "B/x.lobeset", 9);
  for (const char* jobs : {"1", "2"}) {
    SCOPED_TRACE(jobs);
    std::filesystem::remove_all(scratch / "out");
    const ProgramRun run = RunProgram(scratch, {"-n", "-j", jobs, "-o", scratch / "out", scratch / "A", scratch / "B"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "lobeset2s1p: " + scratch / "B/x.lobeset" + ": skipped, " + scratch / "out/x.s1p" +
                           " exists\nWell Done! 1 converted, 1 skipped\n");
    EXPECT_EQ(FirstLine(scratch / "out/x.s1p"),
              "! Touchstone file converted from .lobeset by convertLobeset (Kestrane QZ-13 antenna analyzer)");
  }
}

// Archives named on the command line without any "." keep their whole name;
// a listed folder's names are still cut at their last ".".
TEST(LobesetToS1pTest, ANameWithoutADotGetsTheExtensionAppended) {
  ScratchFolder scratch;
  WriteArchive(scratch / "sweep", 2);
  WriteArchive(scratch / "other", 9);
  const ProgramRun run = RunProgram(scratch, {"-o", scratch / "out", scratch / "sweep", scratch / "other"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "Well Done! 2 converted\n");
  EXPECT_EQ(FirstLine(scratch / "out/sweep.s1p"),
            "! Touchstone file converted from .lobeset by convertLobeset (Kestrane QZ-13 antenna analyzer)");
  EXPECT_EQ(FirstLine(scratch / "out/other.s1p"),
            "! Touchstone file converted from .lobeset by convertLobeset (Kestrane QZ-21 antenna analyzer)");
  EXPECT_EQ(FolderContents(scratch / "out").size(), 2u);

  const ProgramRun csv = RunProgram(scratch, {"--format", "csv", "-o", scratch / "csv", scratch / "sweep"});
  EXPECT_EQ(csv.status, 0) << csv.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(scratch / "csv/sweep.csv"));
}

// Touchstone files given as archives would be replaced by their own output.
TEST(LobesetToS1pTest, NeverReplacesTheFileItReads) {
  ScratchFolder scratch;
  const std::string text = "! Touchstone file\r\n# MHz S RI R 50\r\n1.000000 0.1000 0.2000\r\n";
  ASSERT_TRUE(tools::WriteFile(scratch / "a.s1p", std::vector<std::uint8_t>(text.begin(), text.end())));
  ASSERT_TRUE(tools::WriteFile(scratch / "a.csv", std::vector<std::uint8_t>(text.begin(), text.end())));
  // A Touchstone file is refused as such before any output is named; any
  // other name is refused when the output would replace it.
  const ProgramRun run = RunProgram(scratch, {scratch / "a.s1p"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "lobeset2s1p: " + scratch /
                                           "a.s1p: is a Touchstone file, not an archive: only --summary and --tdr read "
                                           "it.\nSomething went wrong: 0 converted, 1 failed\n");
  EXPECT_EQ(ReadText(scratch / "a.s1p"), text);
  const ProgramRun csv = RunProgram(scratch, {"--format", "csv", scratch / "a.csv"});
  EXPECT_EQ(csv.status, 1);
  EXPECT_EQ(csv.err,
            "lobeset2s1p: " + scratch / "a.csv: " + scratch / "a.csv" +
                " would be overwritten by its own Touchstone file.\nSomething went wrong: 0 converted, 1 failed\n");
  EXPECT_EQ(ReadText(scratch / "a.csv"), text);
}

// Paths are bytes: folder names that are no valid text reach the file system
// unchanged, wherever they stand among the arguments.
TEST(LobesetToS1pTest, PathArgumentsKeepTheirBytes) {
  ScratchFolder scratch;
  const std::string input = scratch / "\xfe";
  const std::string output = scratch / "\xff";
  std::filesystem::create_directory(input);
  std::filesystem::create_directory(output);
  WriteArchive(input + "/a.lobeset", 7);
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{input, "-o", output}, {"-o", output, input}, {"--output-dir=" + output, input}}) {
    SCOPED_TRACE(arguments.front());
    std::filesystem::remove(output + "/a.s1p");
    const ProgramRun run = RunProgram(scratch, arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "Well Done! 1 converted\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(output + "/a.s1p"));
    EXPECT_EQ(FolderContents(input).size(), 1u) << "nothing written beside the archive";
  }
  const std::string settings = scratch / "\xfd.ini";
  const std::string ini = "[Params]\nRswr=75\n";
  ASSERT_TRUE(tools::WriteFile(settings, std::vector<std::uint8_t>(ini.begin(), ini.end())));
  const ProgramRun print = RunProgram(scratch, {"--settings", settings, "--print-calibration"});
  EXPECT_EQ(print.status, 0) << print.err;
  // The file is the one named; its name, no valid text, is shown quoted.
  EXPECT_EQ(print.out.rfind("Calibration values read from '" + scratch / "'$'\\375''.ini'\n", 0), 0u) << print.out;
  EXPECT_NE(print.out.find("\nRswr = 75 (stored)\n"), std::string::npos) << print.out;

  const ProgramRun unknown = RunProgram(scratch, {"--fr\xf6"
                                                  "b",
                                                  input});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err.rfind("lobeset2s1p: Unknown option 'fr\xf6"
                              "b'.\n",
                              0),
            0u)
      << unknown.err;
}

TEST(LobesetToS1pTest, FailuresAndExitStatuses) {
  ScratchFolder scratch;
  WriteArchive(scratch / "good.lobeset", 7);
  ASSERT_TRUE(tools::WriteFile(scratch / "bad.lobeset", {0x00, 0x00}));
  const std::string missing = scratch / "missing.lobeset";

  const ProgramRun failed = RunProgram(scratch, {scratch / "bad.lobeset", missing, scratch / "good.lobeset"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, "lobeset2s1p: " + scratch / "bad.lobeset" +
                            ": Unexpected file format.\nlobeset2s1p: " + missing + ": " + missing +
                            " was not found.\nSomething went wrong: 1 converted, 2 failed\n");

  WriteArchive(scratch / "anonymous.lobeset", 7, false);
  const ProgramRun quiet =
      RunProgram(scratch, {"-q", scratch / "bad.lobeset", scratch / "anonymous.lobeset", scratch / "good.lobeset"});
  EXPECT_EQ(quiet.status, 1);
  // Quiet keeps failures and warnings.
  EXPECT_EQ(quiet.err, "lobeset2s1p: " + scratch / "bad.lobeset" +
                           ": Unexpected file format.\nlobeset2s1p: " + scratch / "anonymous.lobeset" +
                           ": all 30 points could not be computed (written as 0 0); the archive probably comes from "
                           "another analyzer model\n");

  const ProgramRun empty = RunProgram(scratch, {"-o", scratch / "", scratch / "no-archives-here"});
  EXPECT_EQ(empty.status, 1);

  const std::string usageLine = "Usage: lobeset2s1p [options] PATH...  (lobeset2s1p --help lists the options)\n";
  const ProgramRun bare = RunProgram(scratch, {});
  EXPECT_EQ(bare.status, 2);
  EXPECT_EQ(bare.err, usageLine);
  const struct {
    std::vector<std::string> arguments;
    std::string problem;
  } usageErrors[] = {
      {{"--jobs", "0", "x.lobeset"}, "--jobs takes a number from 1 to 1024, not \"0\"."},
      {{"-j", "many", "x.lobeset"}, "--jobs takes a number from 1 to 1024, not \"many\"."},
      {{"--frobnicate", "x"}, "Unknown option 'frobnicate'."},
      {{"-q"}, "No archive or folder given."},
      {{"--touchstone", "xx", "x"}, "--touchstone takes ri, ma or db, not \"xx\"."},
      {{"--format", "xlsx", "x"}, "--format takes touchstone or csv, not \"xlsx\"."},
      {{"--frequency-unit", "thz", "x"}, "--frequency-unit takes hz, khz, mhz or ghz, not \"thz\"."},
      {{"--format", "csv", "--metadata", "x"}, "--metadata applies to Touchstone files, not to --format csv."},
      {{"--summary=xml", "x"}, "--summary takes text or json, not \"xml\"."},
      {{"--summary", "--swr", "1", "x"}, "--swr takes a number above 1, not \"1\"."},
      {{"--summary=json", "--swr", "nan", "x"}, "--swr takes a number above 1, not \"nan\"."},
      {{"--summary", "--swr", "1,5", "x"}, "--swr takes a number above 1, not \"1,5\"."},
      {{"--swr", "1.5", "x"}, "--swr applies to --summary."},
      {{"--bands", "iaru1", "x"}, "--bands applies to --summary."},
      {{"--summary", "--bands=", "x"}, "--bands needs iaru1, iaru2, iaru3 or a band plan file."},
      {{"-o", "-", "a", "b"},
       "Standard output takes the file of one archive: give one archive, or - for standard input."},
      {{"--stdout", scratch / ""},
       "Standard output takes the file of one archive: give one archive, or - for standard input."},
      {{
           "-",
           "-o",
           "out",
       },
       "- reads standard input and writes to standard output: leave out --output-dir."},
      {{"--stdout", "-o", "out", "a"}, "--stdout and --output-dir cannot be used together."},
      {{"-n", "-o", "-", "a"}, "--no-clobber has no file to keep when writing to standard output."},
      {{"--summary", "--stdout", "a"}, "--summary prints to standard output itself: leave out --stdout and -o -."},
      {{"--tdr=xml", "a"}, "--tdr takes text or csv, not \"xml\"."},
      {{"--summary", "--tdr", "a"}, "--tdr and --summary cannot be used together."},
      {{"--vf", "0.66", "a"}, "--vf applies to --tdr."},
      {{"--tdr", "--vf", "1.2", "a"}, "--vf takes a number above 0 and at most 1, not \"1.2\"."},
      {{"--tdr", "--tdr-mode", "highpass", "a"}, "--tdr-mode takes lowpass or bandpass, not \"highpass\"."},
      {{"--tdr", "--kaiser-beta", "-1", "a"}, "--kaiser-beta takes a number from 0 to 20, not \"-1\"."},
      {{"--tdr=csv", "a", "b"}, "--tdr=csv prints the response of one archive: give one archive."},
  };
  for (const auto& usage : usageErrors) {
    const ProgramRun run = RunProgram(scratch, usage.arguments);
    EXPECT_EQ(run.status, 2) << usage.problem;
    EXPECT_EQ(run.err, "lobeset2s1p: " + usage.problem + "\n" + usageLine);
  }

  const ProgramRun version = RunProgram(scratch, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "lobeset2s1p 1.0.0.1\n");
  const ProgramRun help = RunProgram(scratch, {"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* part : {"--output-dir", "--no-clobber", "\nExamples:\n", "\nExit status:\n  0  ", "\n  2  "}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
}

// --summary against a band plan (built in, a file, the profile's), of
// archives and Touchstone files alike; a conversion refuses the latter.
TEST(LobesetToS1pTest, SummaryMeasuresTheBandsOfAPlanAndReadsTouchstoneFiles) {
  ScratchFolder scratch;
  const std::string archive = scratch / "dipole.lobeset";
  tools::ArchiveContents contents;
  contents.points = tools::SyntheticSweep(5, 41, 13'000'000, 15'000'000);  // resonant at 14 MHz
  contents.description = tools::DescriptionNaming(5);
  ASSERT_TRUE(tools::WriteFile(archive, tools::EncodeArchive(contents)));
  const auto writeText = [&](const std::string& name, const std::string& text) {
    EXPECT_TRUE(tools::WriteFile(scratch / name, std::vector<std::uint8_t>(text.begin(), text.end())));
    return scratch / name;
  };
  const std::string plan = writeText("plan.txt", "# mine\nlow 20 14.0 14.1\nfar 50 54\n");
  const std::string badPlan = writeText("bad.txt", "20m 14 14.35\n40m 7.2 7\n");
  const std::string profile = writeText("profile.ini", "[Params]\nRswr=50\n[Bands]\nPlan=" + plan + "\n");
  // A two-port file: S11 is the first pair; 75 ohms matched at 14 MHz.
  const std::string twoPort = writeText("amp.S2P",
                                        "# MHz S RI R 75\n13 0.5 0 0 0 0 0 0 0\n14 0 0 0 0 0 0 0 0\n"
                                        "15 -0.5 0 0 0 0 0 0 0\n");
  const std::string twentyMetres =
      "  Bands of IARU Region 1 in the span:\n    20 m, 14.000 to 14.350 MHz: SWR ≤ 2 over 100.0 %; resonance "
      "14.000 MHz; shorten by ≈1.2 % to centre it in 20 m\n";
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string out;  // a part of standard output
    std::string err;
  } cases[] = {
      {{"--summary", "--bands", "IARU1", archive}, 0, twentyMetres, ""},
      {{"--summary", "--settings", profile, archive},
       0,
       "  Bands of " + plan +
           " in the span:\n    low 20, 14.000 to 14.100 MHz: SWR ≤ 2 over 100.0 %; resonance "
           "14.000 MHz; shorten by ≈0.4 % to centre it in low 20\n",
       ""},
      {{"--summary", "--settings", profile, "--bands", "iaru1", archive}, 0, twentyMetres, ""},
      {{"--summary=json", "--bands", "iaru1", archive},
       0,
       "\"band_plan\": \"IARU Region 1\", \"band_coverage\": [{\"band\": \"20 m\", \"low_mhz\": 14, "
       "\"high_mhz\": 14.35, \"in_span_low_mhz\": 14, \"in_span_high_mhz\": 14.35, \"partly_in_span\": false",
       ""},
      {{"--summary", "--bands", "iaru3", twoPort},
       0,
       "amp.S2P\n  Touchstone file, S11 against 75 Ohm\n  3 points from 13.000 MHz to 15.000 MHz\n  Minimum SWR 1.00 "
       "at 14.000 MHz",
       ""},
      {{"--summary", "--bands", badPlan, archive},
       2,
       "",
       "lobeset2s1p: " + badPlan + ": Line 2: the lower edge 7.2 MHz is not below the upper edge 7 MHz.\n"},
      {{"-q", twoPort},
       1,
       "",
       "lobeset2s1p: " + twoPort + ": is a Touchstone file, not an archive: only --summary and --tdr read it.\n"},
      {{"--stdout", twoPort},
       1,
       "",
       "lobeset2s1p: " + twoPort + ": is a Touchstone file, not an archive: only --summary and --tdr read it.\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunProgram(scratch, c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments.back() << run.err;
    EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
    EXPECT_EQ(run.err, c.err);
  }
  // Without a plan a summary says nothing of bands.
  EXPECT_EQ(RunProgram(scratch, {"--summary", archive}).out.find("Bands of"), std::string::npos);
}

// The options in their spellings: short ones run together or with their
// value attached, "=" values, "--" before paths; and the parser's own
// problems, each naming the argument as given.
TEST(LobesetToS1pTest, OptionSpellingsAndTheParsersProblems) {
  ScratchFolder scratch;
  const std::string missing = scratch / "missing.lobeset";
  const std::string notFound = "lobeset2s1p: " + missing + ": " + missing + " was not found.\n";
  const std::string usageLine = "Usage: lobeset2s1p [options] PATH...  (lobeset2s1p --help lists the options)\n";
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string err;  // a problem is followed by the usage line
    bool problem;
  } cases[] = {
      {{"-qj2", missing}, 1, notFound, false},
      {{"-qj", "2", missing}, 1, notFound, false},
      {{"-j=3", "-nq", missing}, 1, notFound, false},
      {{"--jobs= 4", "-q", missing}, 1, notFound, false},
      {{"-j", "+4", "-q", missing}, 1, notFound, false},
      // Byte 0xA0, a no-break space in Latin-1: a blank around a number
      // for --swr, not for --jobs.
      {{"--summary", "--swr", "\2402", missing}, 1, notFound, false},
      {{"--swr=3", "--summary", missing}, 1, notFound, false},
      {{"-q", "--", "-q"}, 1, "lobeset2s1p: -q: -q was not found.\n", false},
      {{"--q", missing}, 1, notFound, false},
      {{"-j", "\2404", missing}, 2, "--jobs takes a number from 1 to 1024, not \"\2404\".", true},
      {{"-j", "-0", missing}, 2, "--jobs takes a number from 1 to 1024, not \"-0\".", true},
      {{"--summary", "--swr", "2f", missing}, 2, "--swr takes a number above 1, not \"2f\".", true},
      {{"--summary", "--swr", "inf", missing}, 2, "--swr takes a number above 1, not \"inf\".", true},
      {{"-q", "--frob", "-j"}, 2, "Missing value after '-j'.", true},
      {{"--jobs"}, 2, "Missing value after '--jobs'.", true},
      {{"-j", "--", missing}, 2, "--jobs takes a number from 1 to 1024, not \"--\".", true},
      {{"--quiet=1", missing}, 2, "Unexpected value after '--quiet'.", true},
      {{"-qn=1", missing}, 2, "Unexpected value after '-qn'.", true},
      {{"-zy", missing}, 2, "Unknown options: z, y.", true},
      {{"-x", "--yy", "-z"}, 2, "Unknown options: x, yy, z.", true},
      {{"--=x", missing}, 2, "Unknown option ''.", true},
      {{"-?"}, 2, "Unknown option '?'.", true},
      {{"--help", "--bogus"}, 2, "Unknown option 'bogus'.", true},
      {{"--summary=", missing}, 2, "--summary takes text or json, not \"\".", true},
      {{"--format=\xFF", missing}, 2, "--format takes touchstone or csv, not \"\xFF\".", true},
      {{"--print-calibration", "-j", "0"}, 2, "--jobs takes a number from 1 to 1024, not \"0\".", true},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunProgram(scratch, c.arguments);
    EXPECT_EQ(run.status, c.status) << c.err;
    EXPECT_EQ(run.err, c.problem ? "lobeset2s1p: " + c.err + "\n" + usageLine : c.err);
    EXPECT_EQ(run.out, "");
  }

  // The whole help, byte for byte; its usage line names the program as run.
  std::string help = ReadText(LOBESET_CLI_TEST_DIR "/lobeset2s1p_help.txt");
  const std::string program = std::string(std::getenv("LOBESET_BUILD_DIR")) + "/cli/lobeset2s1p";
  help.replace(help.find("@PROGRAM@"), 9, program);
  for (const char* option : {"--help", "-h", "--help-all", "-vh"}) {
    const ProgramRun run = RunProgram(scratch, {option});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, help) << option;
    EXPECT_EQ(run.err, "");
  }
  // Run by a name that is no valid text, the usage line shows it decoded.
  const std::string link = scratch / "l\xFFnk\xE2\x82";
  std::filesystem::create_symlink(program, link);
  ASSERT_EQ(std::system((Quoted(link) + " --help >" + Quoted(scratch / "help.txt")).c_str()), 0);
  const std::string shown = ReadText(scratch / "help.txt");
  EXPECT_EQ(shown.substr(0, shown.find('\n')),
            "Usage: " + scratch / "l\xEF\xBF\xBDnk\xEF\xBF\xBD\xEF\xBF\xBD [options] PATH...");
}

// -o names a folder that is made with its parents before any archive is
// read; one that cannot be made is one error, and nothing is converted.
TEST(LobesetToS1pTest, OutputFolderIsCreatedOrRefusedBeforeAnyArchive) {
  ScratchFolder scratch;
  WriteArchive(scratch / "a.lobeset", 7);
  const std::string nested = scratch / "new/deeper/out";
  const ProgramRun made = RunProgram(scratch, {"-o", nested, scratch / "a.lobeset"});
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(nested + "/a.s1p"));

  const std::string blocked = scratch / "a.lobeset";  // a file where the folder should be
  const std::string belowFile = blocked + "/sub";
  for (const std::string& folder : {blocked, belowFile}) {
    const ProgramRun refused = RunProgram(scratch, {"-o", folder, scratch / "a.lobeset", scratch / "missing.lobeset"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err,
              "lobeset2s1p: " + folder + ": cannot create the output folder: a file of that name is in the way\n");
  }
  EXPECT_FALSE(std::filesystem::exists(scratch / "a.s1p"));
}

// The layout options reach the files: the names, the option line and the
// metadata; with no option the default file (the tests above). The values
// themselves are checked against scikit-rf in tests/touchstone.
TEST(LobesetToS1pTest, LayoutOptionsChooseTheFile) {
  ScratchFolder scratch;
  WriteArchive(scratch / "a.lobeset", 7);
  const ProgramRun csv = RunProgram(scratch, {"--format", "CSV", "-o", scratch / "csv", scratch / "a.lobeset"});
  EXPECT_EQ(csv.status, 0) << csv.err;
  const std::string table = ReadText(scratch / "csv/a.csv");
  EXPECT_TRUE(
      table.starts_with("Frequency (Hz),SWR,Return loss (dB),R (Ohm),X (Ohm),|Z| (Ohm),S11 real,S11 imaginary\r\n"
                        "1000000,"))
      << table.substr(0, 200);
  EXPECT_EQ(FolderContents(scratch / "csv").size(), 1u);

  const ProgramRun touchstone = RunProgram(scratch, {"--touchstone", "db", "--parameter", "z", "--frequency-unit",
                                                     "khz", "--metadata", "-o", scratch / "ts", scratch / "a.lobeset"});
  EXPECT_EQ(touchstone.status, 0) << touchstone.err;
  const std::string text = ReadText(scratch / "ts/a.s1p");
  EXPECT_NE(text.find("\r\n! Source: a.lobeset\r\n! Analyzer: QZ-18, named in the archive\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n# kHz Z DB R 50\r\n! Format: Frequency Z-dB Z-angle (normalized to 50 Ohm)\r\n1000.000 "),
            std::string::npos)
      << text.substr(0, 600);

  // -n looks for the file of the chosen layout.
  const ProgramRun again = RunProgram(scratch, {"-n", "--format", "csv", "-o", scratch / "csv", scratch / "a.lobeset"});
  EXPECT_EQ(again.err, "lobeset2s1p: " + scratch / "a.lobeset" + ": skipped, " + scratch / "csv/a.csv" +
                           " exists\nWell Done! 0 converted, 1 skipped\n");
}

// A QZ-11 archive whose last points are a direct-impedance analyzer's: the
// gain-phase formulas find no impedance in those.
void WriteArchiveWithPointsOfAnotherModel(const std::string& path, std::uint32_t good, std::uint32_t foreign) {
  tools::ArchiveContents archiveSpec;
  archiveSpec.points = tools::SyntheticSweep(0, good, 1'000'000, 2'000'000);
  for (const tools::ArchivePoint& point : tools::SyntheticSweep(7, foreign, 3'000'000, 4'000'000)) {
    archiveSpec.points.push_back(point);
  }
  archiveSpec.description = tools::DescriptionNaming(0);
  ASSERT_TRUE(tools::WriteFile(path, tools::EncodeArchive(archiveSpec)));
}

std::vector<std::string> DataLines(const std::string& text, const std::string& firstDataLine) {
  std::vector<std::string> lines;
  for (std::size_t at = text.find(firstDataLine); at != std::string::npos && at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Points that cannot be computed are said once per archive, with what the
// layout wrote for them; no layout writes them as another network, and the
// default file keeps its "0 0".
TEST(LobesetToS1pTest, SaysHowManyPointsCouldNotBeComputedAndWritesThemAsNoOtherNetwork) {
  ScratchFolder scratch;
  const std::string archive = scratch / "mixed.lobeset";
  WriteArchiveWithPointsOfAnotherModel(archive, 6, 3);
  const struct {
    std::vector<std::string> options;
    std::string treatment;
    std::string firstLine;        // the first data line
    std::string notComputedLine;  // the line of the first point that cannot be computed; empty: left out
  } cases[] = {
      {{}, "written as 0 0", "1.000000 ", "3.000000 0 0"},
      {{"-q"}, "written as 0 0", "1.000000 ", "3.000000 0 0"},
      {{"--touchstone", "ma"}, "written as 0 0", "1.000000 ", "3.000000 0 0"},
      {{"--touchstone", "db", "--frequency-unit", "khz"}, "left out", "1000.000 ", ""},
      {{"--parameter", "z"}, "written as 1 0", "1.000000 ", "3.000000 1 0"},
      {{"--parameter", "z", "--touchstone", "ma"}, "written as 1 0", "1.000000 ", "3.000000 1 0"},
      {{"--parameter", "z", "--touchstone", "db"}, "written as 0 0", "1.000000 ", "3.000000 0 0"},
      {{"--format", "csv"}, "S11, SWR and return loss left empty", "1000000,", "3000000,,,,,,,"},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const std::string& option : c.options) joined += option + " ";
    SCOPED_TRACE(joined);
    std::filesystem::remove_all(scratch / "out");
    std::vector<std::string> arguments = c.options;
    for (const std::string& argument : {std::string("-o"), scratch / "out", archive}) arguments.push_back(argument);
    const ProgramRun run = RunProgram(scratch, arguments);
    EXPECT_EQ(run.status, 0);
    const std::string notice =
        "lobeset2s1p: " + archive + ": 3 of 9 points could not be computed (" + c.treatment + ")\n";
    EXPECT_EQ(run.err, c.options == std::vector<std::string>{"-q"} ? notice : notice + "Well Done! 1 converted\n");

    const bool csv = !c.options.empty() && c.options.front() == "--format";
    const std::vector<std::string> lines =
        DataLines(ReadText(scratch / (csv ? "out/mixed.csv" : "out/mixed.s1p")), c.firstLine);
    ASSERT_EQ(lines.size(), c.notComputedLine.empty() ? 6u : 9u);
    if (c.notComputedLine.empty()) continue;
    // The values after the frequency: the same for each point that cannot
    // be computed, and those of no point that can.
    const auto values = [csv](const std::string& line) { return line.substr(line.find(csv ? ',' : ' ')); };
    EXPECT_EQ(lines[6], c.notComputedLine);
    EXPECT_EQ(values(lines[8]), values(lines[6]));
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NE(values(lines[i]), values(lines[6])) << lines[i];
  }

  // No point at all in an archive that names its model: no other model is
  // suggested (an archive that names none gets the suggestion: above).
  WriteArchiveWithPointsOfAnotherModel(scratch / "foreign.lobeset", 0, 4);
  const ProgramRun foreign = RunProgram(scratch, {"-q", "-o", scratch / "out", scratch / "foreign.lobeset"});
  EXPECT_EQ(foreign.err,
            "lobeset2s1p: " + scratch / "foreign.lobeset" + ": all 4 points could not be computed (written as 0 0)\n");
}

// --analyzer converts an archive that names no analyzer as the model given,
// byte for byte as the same sweep in an archive naming it; archives that
// name one keep theirs, also with more jobs.
TEST(LobesetToS1pTest, AnalyzerOptionChoosesTheModelOfArchivesThatNameNone) {
  ScratchFolder scratch;
  WriteArchive(scratch / "named.lobeset", 7);
  WriteArchive(scratch / "unnamed.lobeset", 7, false);
  WriteArchive(scratch / "qz13.lobeset", 2);
  ASSERT_EQ(
      RunProgram(scratch, {"-q", "-o", scratch / "reference", scratch / "named.lobeset", scratch / "qz13.lobeset"})
          .status,
      0);

  for (const char* name : {"QZ-18", "qz-18"}) {
    SCOPED_TRACE(name);
    std::filesystem::remove_all(scratch / "out");
    const ProgramRun run =
        RunProgram(scratch, {"--analyzer", name, "-o", scratch / "out", scratch / "unnamed.lobeset"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "lobeset2s1p: " + scratch / "unnamed.lobeset" +
                           ": names no known analyzer; converted as QZ-18, the analyzer chosen with --analyzer\n"
                           "Well Done! 1 converted\n");
    EXPECT_EQ(ReadText(scratch / "out/unnamed.s1p"), ReadText(scratch / "reference/named.s1p"));
  }

  // After a QZ-13 archive the chosen model still wins over the one carried over.
  std::filesystem::remove_all(scratch / "out");
  const ProgramRun mixed = RunProgram(scratch, {"-q", "-j", "2", "--analyzer", "QZ-18", "-o", scratch / "out",
                                                scratch / "qz13.lobeset", scratch / "unnamed.lobeset"});
  EXPECT_EQ(mixed.status, 0);
  EXPECT_EQ(mixed.err, "");
  EXPECT_EQ(ReadText(scratch / "out/unnamed.s1p"), ReadText(scratch / "reference/named.s1p"));
  EXPECT_EQ(ReadText(scratch / "out/qz13.s1p"), ReadText(scratch / "reference/qz13.s1p"));

  const ProgramRun unknown = RunProgram(scratch, {"--analyzer", "QZ-20", scratch / "unnamed.lobeset"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_TRUE(
      unknown.err.starts_with("lobeset2s1p: --analyzer takes one of QZ-11, QZ-12, QZ-13, QZ-14, QZ-15, QZ-16, "
                              "QZ-17, QZ-18, QZ-19, QZ-21, QZ-22, QZ-23, Imported data, not \"QZ-20\".\n"))
      << unknown.err;
}

// -n leaves existing files alone and counts their archives as skipped; the
// others are converted, and failures still fail.
TEST(LobesetToS1pTest, NoClobberSkipsArchivesWhoseFileExists) {
  ScratchFolder scratch;
  WriteArchive(scratch / "done.lobeset", 7);
  WriteArchive(scratch / "new.lobeset", 2);
  ASSERT_TRUE(tools::WriteFile(scratch / "done.s1p", {'k', 'e', 'e', 'p'}));

  const ProgramRun run = RunProgram(scratch, {"-n", scratch / "done.lobeset", scratch / "new.lobeset"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "lobeset2s1p: " + scratch / "done.lobeset" + ": skipped, " + scratch / "done.s1p" +
                         " exists\nWell Done! 1 converted, 1 skipped\n");
  EXPECT_EQ(ReadText(scratch / "done.s1p"), "keep");
  EXPECT_EQ(FirstLine(scratch / "new.s1p"),
            "! Touchstone file converted from .lobeset by convertLobeset (Kestrane QZ-13 antenna analyzer)");

  ASSERT_TRUE(tools::WriteFile(scratch / "bad.lobeset", {0x00, 0x00}));
  const ProgramRun mixed =
      RunProgram(scratch, {"--no-clobber", "-q", scratch / "done.lobeset", scratch / "bad.lobeset"});
  EXPECT_EQ(mixed.status, 1);
  EXPECT_EQ(mixed.err, "lobeset2s1p: " + scratch / "bad.lobeset" + ": Unexpected file format.\n");

  // Without -n the file is replaced, as before.
  const ProgramRun replace = RunProgram(scratch, {scratch / "done.lobeset"});
  EXPECT_EQ(replace.status, 0);
  EXPECT_NE(ReadText(scratch / "done.s1p"), "keep");
}

// --remove-line and --add-line reach the file: its option lines, its values
// and the metadata line; points without an impedance stay as they are
// written without a line. The values themselves are checked against
// scikit-rf's line model (feed_line_skrf_interop.py).
TEST(LobesetToS1pTest, FeedLineOptionsChangeTheValuesAndSayTheLine) {
  ScratchFolder scratch;
  WriteArchive(scratch / "a.lobeset", 7);
  const ProgramRun plain = RunProgram(scratch, {"-o", scratch / "plain", scratch / "a.lobeset"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::string plainText = ReadText(scratch / "plain/a.s1p");

  const ProgramRun removed = RunProgram(
      scratch, {"--metadata", "--remove-line", "RG-58:12.5", "-o", scratch / "removed", scratch / "a.lobeset"});
  EXPECT_EQ(removed.status, 0) << removed.err;
  const std::string text = ReadText(scratch / "removed/a.s1p");
  EXPECT_NE(
      text.find(" Uopen=1.852\r\n! Feed line removed: RG-58, 12.5 m, VF 0.66, Z0 50 Ohm, 20 dB/100 m at 150 MHz\r\n"
                "! Converter: "),
      std::string::npos)
      << text.substr(0, 800);
  // Full precision, as every layout but the default file's.
  EXPECT_NE(
      text.find("\r\n# MHz S RI R 50\r\n! Format: Frequency S-real S-imaginary (normalized to 50 Ohm)\r\n1.000000 "),
      std::string::npos);
  const std::vector<std::string> plainLines = DataLines(plainText, "1.000000 ");
  const std::vector<std::string> lines = DataLines(text, "1.000000 ");
  ASSERT_EQ(lines.size(), plainLines.size());
  EXPECT_NE(lines[0].substr(0, 20), plainLines[0].substr(0, 20));

  const ProgramRun added = RunProgram(scratch, {"--metadata", "--add-line", "3,1,75,2.5@10", "--parameter", "z", "-o",
                                                scratch / "added", scratch / "a.lobeset"});
  EXPECT_EQ(added.status, 0) << added.err;
  EXPECT_NE(
      ReadText(scratch / "added/a.s1p").find("\r\n! Feed line added: 3 m, VF 1, Z0 75 Ohm, 2.5 dB/100 m at 10 MHz\r\n"),
      std::string::npos);

  WriteArchiveWithPointsOfAnotherModel(scratch / "mixed.lobeset", 6, 3);
  const ProgramRun mixed =
      RunProgram(scratch, {"--remove-line", "10,0.66", "-o", scratch / "mixed", scratch / "mixed.lobeset"});
  EXPECT_EQ(mixed.err, "lobeset2s1p: " + scratch / "mixed.lobeset" +
                           ": 3 of 9 points could not be computed (written as 0 0)\nWell Done! 1 converted\n");
  const std::vector<std::string> mixedLines = DataLines(ReadText(scratch / "mixed/mixed.s1p"), "1.000000 ");
  ASSERT_EQ(mixedLines.size(), 9u);
  EXPECT_EQ(mixedLines[6], "3.000000 0 0");

  const std::string usageLine = "Usage: lobeset2s1p [options] PATH...  (lobeset2s1p --help lists the options)\n";
  const struct {
    std::vector<std::string> arguments;
    std::string problem;
  } usageErrors[] = {
      {{"--remove-line", "12", "x"}, "--remove-line takes LENGTH,VF[,Z0[,LOSS@FREQ]] or CABLE:LENGTH, not \"12\"."},
      {{"--add-line", "12,1.2", "x"}, "--add-line takes a velocity factor above 0 and at most 1, not \"1.2\"."},
      {{"--add-line", "-1,0.8", "x"}, "--add-line takes a length in metres above 0, not \"-1\"."},
      {{"--remove-line", "5,0.66,0", "x"}, "--remove-line takes a Z0 in ohms above 0, not \"0\"."},
      {{"--remove-line", "5,0.66,50,3dB", "x"},
       "--remove-line takes a loss as DB@MHZ (dB per 100 m, 0 or more, at a frequency in MHz above 0), not \"3dB\"."},
      {{"--remove-line", "rg8:5", "x"},
       "--remove-line takes one of the cables rg-58, rg-8x, rg-213, lmr-400, aircell-7, ecoflex-10, window-450, "
       "twin-300 before the colon, not \"rg8\"."},
      {{"--remove-line", "rg-58:5", "--add-line", "1,1", "x"}, "--remove-line and --add-line cannot be used together."},
  };
  for (const auto& usage : usageErrors) {
    const ProgramRun run = RunProgram(scratch, usage.arguments);
    EXPECT_EQ(run.status, 2) << usage.problem;
    EXPECT_EQ(run.err, "lobeset2s1p: " + usage.problem + "\n" + usageLine);
  }
  const ProgramRun help = RunProgram(scratch, {"--help"});
  for (const char* part : {"\n  --remove-line <line>  ", "\n  --add-line <line>  ", "CABLE:LENGTH"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace lobeset

namespace lobeset {
namespace {

// In a pipe: "-" reads the archive from standard input, "-o -" and --stdout
// write the file to standard output, the same bytes as a file beside the
// archive; what is not a file or folder is named for what it is.
TEST(LobesetToS1pTest, ReadsAndWritesThroughPipes) {
  ScratchFolder scratch;
  WriteArchive(scratch / "good.lobeset", 7);
  ASSERT_EQ(RunProgram(scratch, {"-q", scratch / "good.lobeset"}).status, 0);
  const std::string expected = ReadText(scratch / "good.s1p");
  ASSERT_FALSE(expected.empty());

  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"-"}, {"-o", "-", scratch / "good.lobeset"}, {"--stdout", scratch / "good.lobeset"}}) {
    const ProgramRun run = RunProgram(scratch, arguments, scratch / "good.lobeset");
    EXPECT_EQ(run.status, 0) << arguments.front();
    EXPECT_EQ(run.err, "") << arguments.front();
    EXPECT_TRUE(run.out == expected) << arguments.front();
  }
  const ProgramRun named = RunProgram(scratch, {"--metadata", "-"}, scratch / "good.lobeset");
  EXPECT_NE(named.out.find("! Source: -\r\n"), std::string::npos);

  // A truncated archive writes nothing at all.
  const std::string archive = ReadText(scratch / "good.lobeset");
  std::ofstream(scratch / "cut.lobeset", std::ios::binary) << archive.substr(0, archive.size() - 5);
  const ProgramRun cut = RunProgram(scratch, {"-"}, scratch / "cut.lobeset");
  EXPECT_EQ(cut.status, 1);
  EXPECT_EQ(cut.out, "");
  EXPECT_EQ(cut.err, "lobeset2s1p: -: Unexpected file format.\n");

  ASSERT_EQ(mkfifo((scratch / "fifo").c_str(), 0600), 0);
  const struct {
    std::string path;
    std::string what;
  } nonRegular[] = {{scratch / "fifo", "a FIFO"}, {"/dev/null", "a character device"}};
  for (const auto& [path, what] : nonRegular) {
    const ProgramRun run = RunProgram(scratch, {"-o", scratch / "out", path});
    EXPECT_EQ(run.status, 1) << path;
    EXPECT_EQ(run.err, "lobeset2s1p: " + path + ": is " + what +
                           "; give a regular file, or - to read standard input.\nSomething went wrong: 0 converted, 1 "
                           "failed\n");
  }
}

// The progress line moves the cursor back only on a terminal that can.
TEST(LobesetToS1pTest, ProgressEscapesOnlyWhereTheTerminalTakesThem) {
  ScratchFolder scratch;
  WriteArchive(scratch / "good.lobeset", 7);
  for (const auto& [term, escapes] : {std::pair{"xterm", true}, std::pair{"dumb", false}}) {
    // script(1) gives the program a terminal of its own.
    const std::string command = "TERM=" + std::string(term) + " script -qec " +
                                Quoted(Quoted(ProgramPath()) + " " + Quoted(scratch / "good.lobeset")) +
                                " /dev/null >" + Quoted(scratch / "tty.txt") + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << term;
    const std::string shown = ReadText(scratch / "tty.txt");
    EXPECT_NE(shown.find("converted"), std::string::npos) << term;
    EXPECT_EQ(shown.find("\033[K") != std::string::npos, escapes) << term;
  }
}

}  // namespace
}  // namespace lobeset

namespace lobeset {
namespace {

// The distance view reads the sweep as the written file would hold it: a
// matched line added in front of the antenna moves its reflection out by
// the line's length, at the velocity factor given.
TEST(LobesetToS1pTest, DistanceViewPlacesTheAntennaBehindTheLine) {
  ScratchFolder scratch;
  tools::ArchiveContents archiveSpec;
  archiveSpec.points = tools::SyntheticSweep(2, 401, 100'000, 40'100'000);
  archiveSpec.description = tools::DescriptionNaming(2);
  ASSERT_TRUE(tools::WriteFile(scratch / "mast.lobeset", tools::EncodeArchive(archiveSpec)));

  // "  Reflection at 10.076 m: ..." -> 10.076, of the strongest (first) one.
  const auto strongest = [&](const std::vector<std::string>& extra) {
    std::vector<std::string> arguments{"--tdr", "--tdr-mode", "bandpass", "--vf", "0.66"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    arguments.push_back(scratch / "mast.lobeset");
    const ProgramRun run = RunProgram(scratch, arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::size_t at = run.out.find("Reflection at ");
    return at == std::string::npos ? -1.0 : std::stod(run.out.substr(at + 14));
  };
  const double bare = strongest({});
  const double behindLine = strongest({"--add-line", "10,0.66"});
  // One sample of the response is 0.31 m here.
  EXPECT_NEAR(behindLine - bare, 10.0, 0.35);

  // The sweep written as a Touchstone file shows its reflections at the same places.
  const ProgramRun converted = RunProgram(scratch, {"-q", "-o", scratch / "s1p", scratch / "mast.lobeset"});
  ASSERT_EQ(converted.status, 0) << converted.err;
  const ProgramRun fromFile =
      RunProgram(scratch, {"--tdr", "--tdr-mode", "bandpass", "--vf", "0.66", scratch / "s1p/mast.s1p"});
  EXPECT_EQ(fromFile.status, 0) << fromFile.err;
  const std::size_t at = fromFile.out.find("Reflection at ");
  ASSERT_NE(at, std::string::npos) << fromFile.out;
  EXPECT_EQ(std::stod(fromFile.out.substr(at + 14)), bare);

  const ProgramRun csv = RunProgram(scratch, {"--tdr=csv", scratch / "mast.lobeset"});
  EXPECT_EQ(csv.status, 0);
  EXPECT_TRUE(csv.out.starts_with("distance_m,impulse,step\n")) << csv.out.substr(0, 40);
  EXPECT_GT(std::count(csv.out.begin(), csv.out.end(), '\n'), 8 * 401);

  // A sweep with one step longer than the others is refused, not computed.
  archiveSpec.points[200].frequency += 50'000;
  ASSERT_TRUE(tools::WriteFile(scratch / "uneven.lobeset", tools::EncodeArchive(archiveSpec)));
  const ProgramRun uneven = RunProgram(scratch, {"--tdr", scratch / "uneven.lobeset"});
  EXPECT_EQ(uneven.status, 1);
  EXPECT_EQ(uneven.out, "");
  EXPECT_EQ(uneven.err, "lobeset2s1p: " + scratch / "uneven.lobeset" +
                            ": The frequency steps of this sweep are uneven; a distance view needs even steps.\n");
}

}  // namespace
}  // namespace lobeset
