// The Options menu, driven through its actions: every layout it offers
// converts to exactly the bytes lobeset2s1p writes with the same options,
// the choice survives a restart in the profile's "Output" group (never in
// "Params"), and a menu nobody touched converts to the default file.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/app/convert_lobeset_app.h"
#include "desktop/app/main_frame.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/user_profile.h"

namespace lobeset::ui {
namespace {

using testing::OpenUserProfile;
using testing::ScratchFolder;
using testing::ScriptedPrompts;

CconvertLobesetApp& App() { return *static_cast<CconvertLobesetApp*>(qApp); }
QString Q(const std::string& bytes) { return QString::fromStdString(bytes); }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class OutputOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenUserProfile()->remove("Output");
    App().setPrompts(prompts.Make());
    testing::WriteGoodArchive(input / "first.lobeset", 13);
    tools::ArchiveContents other;
    other.points = tools::SyntheticSweep(2, 9, 3500000, 3800000);
    other.description = "notes\r\nwith\ta line break";  // names no analyzer
    tools::WriteFile(input / "second.lobeset", tools::EncodeArchive(other));
  }
  void TearDown() override { OpenUserProfile()->remove("Output"); }

  CMainFrame& Start() {
    EXPECT_TRUE(App().startWith({}));
    return *App().mainFrame();
  }
  QAction* Item(const char* id) {
    auto* action = App().mainFrame()->findChild<QAction*>(QString::fromLatin1(id));
    EXPECT_NE(action, nullptr) << id;
    return action;
  }
  void Choose(const char* id) { Item(id)->trigger(); }

  // Convert through the form: Browse..., the output folder, Select All, Convert.
  void ConvertAllInto(const ScratchFolder& folder, const QString& statusText = "Well Done!") {
    CMainFrame& frame = *App().mainFrame();
    prompts.folders.push_back(Q(input / "").chopped(1));
    QTest::mouseClick(frame.findChild<QPushButton*>("IDC_BROWSE_INPUT"), Qt::LeftButton);
    frame.findChild<QLineEdit*>("IDC_OUTPUT_FOLDER")->setText(Q(folder / "").chopped(1));
    frame.findChild<QListView*>("IDC_FILE_LIST")->selectAll();
    QTest::mouseClick(frame.findChild<QPushButton*>("IDC_CONVERT"), Qt::LeftButton);
    EXPECT_EQ(frame.messageText(), statusText);
  }

  // lobeset2s1p with `options` on the same archives, in list order.
  void RunCommandLine(const QStringList& options, const ScratchFolder& folder) {
    const char* buildDir = std::getenv("LOBESET_BUILD_DIR");
    ASSERT_NE(buildDir, nullptr) << "LOBESET_BUILD_DIR is not set";
    QProcess process;
    process.start(QString::fromLocal8Bit(buildDir) + "/cli/lobeset2s1p",
                  QStringList(options) << "-q"
                                       << "-o" << Q(folder / "").chopped(1) << Q(input / "").chopped(1));
    ASSERT_TRUE(process.waitForFinished(30'000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  }

  ScratchFolder input, desktop, commandLine;
  ScriptedPrompts prompts;
};

TEST_F(OutputOptionsTest, EveryLayoutChosenInTheMenuConvertsToTheCommandLinesBytes) {
  const struct {
    std::vector<const char*> items;
    QStringList options;
    const char* extension;
  } cases[] = {
      {{}, {}, ".s1p"},
      {{"ID_OUTPUT_CSV"}, {"--format", "csv"}, ".csv"},
      {{"ID_TOUCHSTONE_MA", "ID_PARAMETER_Z", "ID_UNIT_GHZ", "ID_OUTPUT_METADATA"},
       {"--touchstone", "ma", "--parameter", "z", "--frequency-unit", "ghz", "--metadata"},
       ".s1p"},
      {{"ID_TOUCHSTONE_DB", "ID_UNIT_HZ"}, {"--touchstone", "db", "--frequency-unit", "hz"}, ".s1p"},
      {{"ID_UNIT_KHZ", "ID_OUTPUT_METADATA", "ID_UNIT_MHZ"}, {"--metadata"}, ".s1p"},
      // Touchstone choices made before switching to CSV stay, unused.
      {{"ID_TOUCHSTONE_DB", "ID_OUTPUT_CSV"}, {"--format", "csv"}, ".csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options.join(' ').toStdString());
    OpenUserProfile()->remove("Output");
    Start();
    for (const char* id : c.items) Choose(id);
    const ScratchFolder fromDesktop, fromCommandLine;
    ConvertAllInto(fromDesktop);
    RunCommandLine(c.options, fromCommandLine);
    for (const char* name : {"first", "second"}) {
      const std::string file = std::string(name) + c.extension;
      const std::string bytes = ReadAll(fromDesktop / file);
      EXPECT_FALSE(bytes.empty()) << file;
      EXPECT_EQ(bytes, ReadAll(fromCommandLine / file)) << file;
    }
  }
}

TEST_F(OutputOptionsTest, AnUntouchedMenuConvertsToTheDefaultFileAndWritesNoOutputGroup) {
  Start();
  ConvertAllInto(desktop);
  RunCommandLine({}, commandLine);
  const std::string bytes = ReadAll(desktop / "first.s1p");
  EXPECT_EQ(bytes.substr(bytes.find("\r\n") + 2, 27), "# MHz S RI R 50\r\n! Format: ");
  EXPECT_EQ(bytes, ReadAll(commandLine / "first.s1p"));
  EXPECT_EQ(ReadAll(desktop / "second.s1p"), ReadAll(commandLine / "second.s1p"));
  EXPECT_FALSE(std::filesystem::exists(desktop / "first.csv"));
  EXPECT_FALSE(OpenUserProfile()->childGroups().contains("Output"));
  for (const char* id : {"ID_OUTPUT_TOUCHSTONE", "ID_TOUCHSTONE_RI", "ID_PARAMETER_S", "ID_UNIT_MHZ"})
    EXPECT_TRUE(Item(id)->isChecked()) << id;
  EXPECT_FALSE(Item("ID_OUTPUT_METADATA")->isChecked());
}

TEST_F(OutputOptionsTest, TheChoiceIsKeptInTheOutputGroupAndComesBackAtTheNextStart) {
  Start();
  for (const char* id : {"ID_TOUCHSTONE_MA", "ID_PARAMETER_Z", "ID_UNIT_KHZ", "ID_OUTPUT_METADATA", "ID_OUTPUT_CSV"})
    Choose(id);
  App().mainFrame()->close();

  const auto profile = OpenUserProfile();
  profile->beginGroup("Output");
  EXPECT_EQ(profile->value("format").toString(), "csv");
  EXPECT_EQ(profile->value("touchstone").toString(), "ma");
  EXPECT_EQ(profile->value("parameter").toString(), "z");
  EXPECT_EQ(profile->value("frequency-unit").toString(), "khz");
  EXPECT_EQ(profile->value("metadata").toString(), "true");
  profile->endGroup();
  profile->beginGroup("Params");
  for (const char* key : {"format", "touchstone", "parameter", "frequency-unit", "metadata"})
    EXPECT_FALSE(profile->contains(key)) << "Params has " << key;
  profile->endGroup();

  CMainFrame& again = Start();
  const OutputFormat expected{.file = FileKind::Csv,
                              .data = TouchstoneData::MagnitudeAngle,
                              .parameter = NetworkParameter::Z,
                              .unit = FrequencyUnit::KHz,
                              .metadata = true};
  EXPECT_EQ(App().state().Session().Format(), expected);
  for (const char* id : {"ID_OUTPUT_CSV", "ID_TOUCHSTONE_MA", "ID_PARAMETER_Z", "ID_UNIT_KHZ", "ID_OUTPUT_METADATA"})
    EXPECT_TRUE(Item(id)->isChecked()) << id;
  // Touchstone's own choices wait, disabled, while CSV files are written.
  EXPECT_FALSE(Item("ID_OUTPUT_METADATA")->isEnabled());
  auto* unitMenu = again.findChild<QMenu*>("FrequencyUnitMenu");
  ASSERT_NE(unitMenu, nullptr);
  EXPECT_FALSE(unitMenu->menuAction()->isEnabled());
  Choose("ID_OUTPUT_TOUCHSTONE");
  EXPECT_TRUE(Item("ID_OUTPUT_METADATA")->isEnabled());
  EXPECT_TRUE(unitMenu->menuAction()->isEnabled());

  // Back to every default choice: the default file again.
  for (const char* id : {"ID_TOUCHSTONE_RI", "ID_PARAMETER_S", "ID_UNIT_MHZ", "ID_OUTPUT_METADATA"}) Choose(id);
  EXPECT_EQ(App().state().Session().Format(), OutputFormat{});
  EXPECT_EQ(OpenUserProfile()->value("Output/format").toString(), "touchstone");
}

// An archive of a direct-impedance analyzer that names none, after one
// that names QZ-13: carried over, no point can be computed, and the status
// bar says so after the result; with QZ-18 chosen in the menu it converts
// as lobeset2s1p --analyzer QZ-18 converts it, and the choice is kept.
TEST_F(OutputOptionsTest, TheAnalyzerChosenForUnnamedArchivesIsUsedAndKept) {
  std::filesystem::remove(input / "second.lobeset");
  tools::ArchiveContents qz13;
  qz13.points = tools::SyntheticSweep(2, 9, 7000000, 7300000);
  qz13.description = tools::DescriptionNaming(2);
  tools::WriteFile(input / "first.lobeset", tools::EncodeArchive(qz13));
  tools::ArchiveContents unnamed;
  unnamed.points = tools::SyntheticSweep(7, 12, 14000000, 14500000);
  unnamed.description = "Date: 2020-05-27";
  tools::WriteFile(input / "third.lobeset", tools::EncodeArchive(unnamed));

  Start();
  EXPECT_TRUE(Item("ID_ANALYZER_CARRIED_OVER")->isChecked());
  ConvertAllInto(desktop,
                 "Well Done! third.lobeset: all 12 points could not be computed (written as 0 0); the "
                 "archive probably comes from another analyzer model");

  Choose("ID_ANALYZER_QZ_18");
  const ScratchFolder chosen;
  ConvertAllInto(chosen);
  RunCommandLine({"--analyzer", "QZ-18"}, commandLine);
  for (const char* file : {"first.s1p", "third.s1p"})
    EXPECT_EQ(ReadAll(chosen / file), ReadAll(commandLine / file)) << file;
  EXPECT_NE(ReadAll(chosen / "third.s1p"), ReadAll(desktop / "third.s1p"));
  App().mainFrame()->close();

  {
    const auto profile = OpenUserProfile();
    EXPECT_EQ(profile->value("Output/analyzer").toString(), "QZ-18");
    EXPECT_FALSE(profile->contains("Params/analyzer"));
    EXPECT_FALSE(profile->contains("Output/format"));  // only the choice made is written
  }
  Start();
  EXPECT_TRUE(Item("ID_ANALYZER_QZ_18")->isChecked());
  EXPECT_EQ(App().state().Session().KindForUnnamed(), std::optional<InstrumentKind>(7));
  Choose("ID_ANALYZER_CARRIED_OVER");
  EXPECT_EQ(App().state().Session().KindForUnnamed(), std::nullopt);
  EXPECT_EQ(OpenUserProfile()->value("Output/analyzer").toString(), "carried-over");
}

TEST_F(OutputOptionsTest, AStoredValueThatNamesNoChoiceIsReportedAtStartAndTheDefaultUsed) {
  {
    const auto profile = OpenUserProfile();
    profile->setValue("Output/format", "pdf");
    profile->setValue("Output/frequency-unit", "GHz");  // case does not matter, as on the command line
  }
  CMainFrame& frame = Start();
  EXPECT_EQ(frame.messageText(), "Output/format = pdf is not one of touchstone, csv; touchstone is used.");
  EXPECT_EQ(App().state().Session().Format(), OutputFormat{.unit = FrequencyUnit::GHz});
}

}  // namespace
}  // namespace lobeset::ui
