// The desktop form's Convert against the command line on the same archives:
// 16 archives of 10^6 points (QZ-18 sweeps, 56 MB each) converted by a
// click on the form's Convert button, and by `lobeset2s1p -j 1` as a whole
// process, in alternating runs so that load changes hit both alike.
//
//   form_convert_bench [ARCHIVES] [POINTS] [RUNS]      (defaults: 16 1000000 5)
//
// The form's time runs from the click until Convert returns (the window
// shown on QT_QPA_PLATFORM, offscreen unless set, and repainted as it is
// during a batch); the command line's from the start of the process to its
// end, its start-up included. Both read the archives from the page cache,
// use the default calibration values, and must write the same bytes; each
// run starts with the writes of the runs before it on disk. Prints wall and
// processor times (user + system: steadier on a loaded machine) and the
// ratios of the medians.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "conversion/batch.h"
#include "conversion/document.h"
#include "conversion/session.h"
#include "desktop/form/convert_lobeset_view.h"
#include "desktop/form/prompts.h"
#include "tests/support/archive_writer.h"

namespace {

namespace fs = std::filesystem;
using namespace lobeset;
using lobeset::ui::CconvertLobesetView;

constexpr int kKind = 7;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "form_convert_bench: %s\n", what.c_str());
  std::exit(1);
}

void MakeArchives(const fs::path& folder, int archives, std::uint32_t points) {
  tools::ArchiveContents contents;
  contents.points = tools::SyntheticSweep(kKind, points, 1000000, 30000000);
  contents.description = tools::DescriptionNaming(kKind);
  const std::vector<std::uint8_t> bytes = tools::EncodeArchive(contents);
  for (int i = 0; i < archives; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "sweep%02d.lobeset", i);
    if (!tools::WriteFile((folder / name).string(), bytes)) Fail("cannot write the archives in " + folder.string());
  }
}

// An empty folder for one run's output, with the writes of earlier runs on
// disk: otherwise a run waits for the write-back of the run before it.
void EmptyFolder(const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  ::sync();
}

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file of `a` exists in `b` with the same bytes, and the counts agree.
void ExpectSameFiles(const fs::path& a, const fs::path& b, int expected) {
  int count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(a)) {
    ++count;
    if (Contents(entry.path()) != Contents(b / entry.path().filename())) {
      Fail(entry.path().filename().string() + " differs between the form and the command line");
    }
  }
  if (count != expected || std::distance(fs::directory_iterator(b), fs::directory_iterator()) != expected) {
    Fail("not every archive was converted");
  }
}

// Wall and processor time (user + system) of one conversion.
struct Cost {
  double wall = 0;
  double processor = 0;
};

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }
double ProcessorSeconds(const rusage& usage) { return Seconds(usage.ru_utime) + Seconds(usage.ru_stime); }

// One click on Convert with every listed archive selected.
Cost ConvertOnForm(const fs::path& input, const fs::path& output) {
  ConversionSession session;
  std::vector<std::string> loadFailures;
  CconvertLobesetDoc document(session, [&](const std::string& message) { loadFailures.push_back(message); });
  CconvertLobesetView view(document);
  QStringList warnings;
  ui::Prompts prompts;
  prompts.chooseFolder = [](QWidget*, const QString&, const QString&) { return QString(); };
  prompts.chooseArchive = [](QWidget*) { return QString(); };
  prompts.warn = [&](QWidget*, const QString& text) { warnings << text; };
  view.setPrompts(prompts);
  QString status;
  QObject::connect(&view, &CconvertLobesetView::statusMessage, [&](const QString& text) { status = text; });

  const QString inputText = QString::fromStdString(input.string());
  view.findChild<QLineEdit*>(QStringLiteral("IDC_INPUT_FOLDER"))->setText(inputText);
  view.findChild<QLineEdit*>(QStringLiteral("IDC_OUTPUT_FOLDER"))->setText(QString::fromStdString(output.string()));
  view.FillFileList(inputText);
  view.findChild<QCheckBox*>(QStringLiteral("IDC_SELECT_ALL"))->click();
  view.show();
  QApplication::processEvents();

  rusage before{};
  rusage after{};
  QElapsedTimer timer;
  ::getrusage(RUSAGE_THREAD, &before);  // the batch runs on this thread alone
  timer.start();
  view.findChild<QPushButton*>(QStringLiteral("IDC_CONVERT"))->click();
  const Cost cost{static_cast<double>(timer.nsecsElapsed()) / 1e9, 0};
  ::getrusage(RUSAGE_THREAD, &after);

  if (status.toStdString() != kBatchSucceededText || !warnings.empty() || !loadFailures.empty()) {
    Fail("the form's Convert failed: " + (warnings.empty() ? status : warnings.front()).toStdString());
  }
  return {cost.wall, ProcessorSeconds(after) - ProcessorSeconds(before)};
}

// `lobeset2s1p -q -j 1` over the input folder as a whole process.
Cost ConvertOnCommandLine(const fs::path& settings, const fs::path& input, const fs::path& output) {
  const std::string program = LOBESET2S1P_PATH;
  std::vector<std::string> arguments = {
      program, "-q", "-j", "1", "--settings", settings.string(), "-o", output.string(), input.string()};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  QElapsedTimer timer;
  timer.start();
  pid_t child = 0;
  if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    Fail("cannot start " + program);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Fail("lobeset2s1p failed");
  }
  return {static_cast<double>(timer.nsecsElapsed()) / 1e9, ProcessorSeconds(usage)};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Report(const char* name, const std::vector<Cost>& costs, double totalPoints) {
  std::vector<double> wall;
  std::vector<double> processor;
  for (const Cost& cost : costs) {
    wall.push_back(cost.wall);
    processor.push_back(cost.processor);
  }
  std::printf("  %-17s wall %7.3f s (min %7.3f) %6.1f Mpoints/s | processor %7.3f s (min %7.3f)\n", name, Median(wall),
              *std::min_element(wall.begin(), wall.end()), totalPoints / Median(wall) / 1e6, Median(processor),
              *std::min_element(processor.begin(), processor.end()));
}

double MedianOf(const std::vector<Cost>& costs, double Cost::*part) {
  std::vector<double> values;
  for (const Cost& cost : costs) values.push_back(cost.*part);
  return Median(values);
}

}  // namespace

int main(int argc, char** argv) {
  const int archives = argc > 1 ? std::atoi(argv[1]) : 16;
  const long points = argc > 2 ? std::atol(argv[2]) : 1000000;
  const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
  if (archives < 1 || points < 0 || points > 0xFFFFFFFFL || runs < 1) {
    std::fprintf(stderr, "usage: form_convert_bench [ARCHIVES] [POINTS] [RUNS]\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  QTemporaryDir scratch;
  if (!scratch.isValid()) Fail("cannot make a scratch folder");
  const fs::path work = scratch.path().toStdString();
  const fs::path input = work / "in";
  const fs::path settings = work / "defaults.ini";  // empty: the default calibration values, as the form's session
  fs::create_directories(input);
  std::ofstream(settings).flush();
  MakeArchives(input, archives, static_cast<std::uint32_t>(points));  // just written: in the page cache

  std::vector<Cost> form;
  std::vector<Cost> commandLine;
  for (int run = 0; run < runs; ++run) {
    // Each goes first in every other run: neither always meets what the
    // other left behind (page cache, heap, write-back).
    for (int turn = 0; turn < 2; ++turn) {
      if ((run + turn) % 2 == 0) {
        EmptyFolder(work / "form");
        form.push_back(ConvertOnForm(input, work / "form"));
      } else {
        EmptyFolder(work / "cli");
        commandLine.push_back(ConvertOnCommandLine(settings, input, work / "cli"));
      }
    }
    if (run == 0) ExpectSameFiles(work / "form", work / "cli", archives);
  }

  const double totalPoints = static_cast<double>(archives) * static_cast<double>(points);
  std::printf("%d archives of %ld points, %d runs each, alternating; median (min)\n", archives, points, runs);
  Report("form Convert", form, totalPoints);
  Report("lobeset2s1p -j 1", commandLine, totalPoints);
  std::printf("  form / command line: wall %.2fx, processor %.2fx (medians)\n",
              MedianOf(form, &Cost::wall) / MedianOf(commandLine, &Cost::wall),
              MedianOf(form, &Cost::processor) / MedianOf(commandLine, &Cost::processor));
  return 0;
}
