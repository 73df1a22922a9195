#include "batch_front_end.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/write_signals.h"
#include "conversion/batch.h"
#include "conversion/batch_outputs.h"
#include "conversion/document.h"
#include "tests/support/archive_writer.h"

namespace lobeset::testing {
namespace {

class PrintingObserver final : public BatchObserver {
 public:
  void OnFailure(std::size_t, const BatchJob& job, FailureStage, const std::string& message) override {
    std::printf("%s: %s\n", job.name.c_str(), message.c_str());
    std::fflush(stdout);
  }
  void OnOutputOverwritten(std::size_t, const BatchJob& job, const BatchJob& earlier) override {
    std::printf("%s\n", OverwriteNotice(job, earlier).c_str());
    std::fflush(stdout);
  }
};

// The desktop form's Convert: bare names, folder fields, one worker on the
// calling thread, in a process that ignores the signals of failed writes as
// the app does.
int RunDocumentBatch(const std::string& inputFolder, const std::string& outputFolder,
                     const std::vector<std::string>& names) {
  IgnoreWriteSignals();
  ConversionSession session;
  PrintingObserver observer;
  const BatchResult result = RunBatch(PlanFolderBatch(inputFolder, outputFolder, names), session, 1, observer);
  return result.ok() ? 0 : 1;
}

int RunProgram(const BatchFolders& folders, const std::string& outputFolder, const std::vector<std::string>& names) {
  // A private, empty settings profile: the calibration defaults.
  const std::string home = folders / "home";
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
  std::vector<std::string> arguments = {"-q", "-j", "2", "-o", outputFolder, "--"};
  for (const std::string& name : names) arguments.push_back(folders.in() + "/" + name);
  return Exec(CliProgram(), arguments);
}

}  // namespace

std::string FrontEndName(FrontEnd frontEnd) { return frontEnd == FrontEnd::Program ? "Program" : "Document"; }

BatchFolders::BatchFolders() : m_in(m_scratch / "in"), m_out(m_scratch / "out") {
  // Entered by the unprivileged user of the permission tests.
  ::chmod((m_scratch / "").c_str(), 0755);
  std::filesystem::create_directories(m_in);
  std::filesystem::create_directories(m_out);
  std::filesystem::create_directories(m_scratch / "home");
  ::chmod((m_scratch / "home").c_str(), 0777);
}

void WriteSweepArchive(const BatchFolders& folders, const std::string& name, int kind, unsigned points) {
  tools::ArchiveContents archiveSpec;
  archiveSpec.points = tools::SyntheticSweep(kind, points, 1'000'000, 30'000'000);
  archiveSpec.description = tools::DescriptionNaming(kind);
  if (!tools::WriteFile(folders.in() + "/" + name, tools::EncodeArchive(archiveSpec))) std::abort();
}

void WriteSparseArchive(const std::string& path, std::uint32_t records, int kind) {
  std::vector<std::uint8_t> head;
  tools::AppendCount(head, records, tools::CountForm::Long);
  std::vector<std::uint8_t> tail;
  tools::AppendString(tail, tools::DescriptionNaming(kind), tools::TextEncoding::Narrow, tools::LengthForm::Shortest);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const off_t tailAt = static_cast<off_t>(head.size() + std::uint64_t{records} * 56);
  if (fd < 0 || ::pwrite(fd, head.data(), head.size(), 0) != static_cast<ssize_t>(head.size()) ||
      ::pwrite(fd, tail.data(), tail.size(), tailAt) != static_cast<ssize_t>(tail.size()) || ::close(fd) != 0) {
    std::perror("sparse archive");
    std::abort();
  }
}

std::unique_ptr<Child> StartBatch(FrontEnd frontEnd, const BatchFolders& folders, const std::vector<std::string>& names,
                                  const std::string& outputFolder, const std::function<void()>& setup) {
  if (frontEnd == FrontEnd::Program) {
    return std::make_unique<Child>(setup, [&] { return RunProgram(folders, outputFolder, names); });
  }
  return std::make_unique<Child>(setup, [&] { return RunDocumentBatch(folders.in(), outputFolder, names); });
}

std::string FailureLine(FrontEnd frontEnd, const BatchFolders& folders, const std::string& name,
                        const std::string& message) {
  const std::string prefix = frontEnd == FrontEnd::Program ? "lobeset2s1p: " : "";
  return prefix + ShownName(frontEnd, folders, name) + ": " + message + "\n";
}

std::string ShownName(FrontEnd frontEnd, const BatchFolders& folders, const std::string& name) {
  return frontEnd == FrontEnd::Program ? folders.in() + "/" + name : name;
}

std::map<std::string, std::string> ReferenceOutputs(const BatchFolders& folders, const std::vector<std::string>& names,
                                                    const std::string& folder) {
  std::filesystem::create_directories(folder);
  const ChildResult result = StartBatch(FrontEnd::Program, folders, names, folder)->Wait();
  if (!result.exited || result.exitStatus != 0) {
    std::fprintf(stderr, "reference conversion failed: %s\n", result.output.c_str());
    std::abort();
  }
  return FolderContents(folder);
}

std::map<std::string, std::string> FolderContents(const std::string& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    contents[entry.path().filename().string()] = ReadFileText(entry.path().string());
  }
  return contents;
}

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

void WriteFileText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace lobeset::testing
