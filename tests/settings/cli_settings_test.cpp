// lobeset2s1p with calibration values from a settings file: compensation
// switched on for one kind reaches the Touchstone output, the file is only
// read, and --print-calibration shows what was read.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/archive_writer.h"
#include "touchstone/number_text.h"
#include "touchstone/touchstone.h"

namespace lobeset {
namespace {

constexpr InstrumentKind kQz18 = 7;

struct ProcessResult {
  int status;
  std::string out;
  std::string err;
};

std::string ReadFile(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class CliSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    const char* buildDir = std::getenv("LOBESET_BUILD_DIR");
    ASSERT_NE(buildDir, nullptr);
    m_program = QString(buildDir) + "/cli/lobeset2s1p";

    // A QZ-18 sweep: records that hold R and X directly.
    tools::ArchiveContents contents;
    contents.points = tools::SyntheticSweep(kQz18, 7, 1'000'000, 30'000'000);
    contents.description = tools::DescriptionNaming(kQz18);
    ASSERT_TRUE(tools::WriteFile(Path("sweep.lobeset").toStdString(), tools::EncodeArchive(contents)));
    for (const auto& p : contents.points) m_points.emplace_back(p.frequency, p.payload);
  }

  QString Path(const QString& name) const { return m_dir.path() + "/" + name; }

  void WriteSettings(const QString& name, const std::string& text) const {
    std::ofstream(Path(name).toStdString()) << text;
  }

  // Runs the converter with a private configuration folder, so that the
  // user's own profile is never read.
  ProcessResult Convert(const QStringList& arguments) const {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", Path("config"));
    process.setProcessEnvironment(environment);
    process.start(m_program, arguments);
    process.waitForFinished(60'000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
  }

  // The Touchstone text of the sweep computed here with `values`.
  std::string Expected(const CalibrationValues& values) const {
    const std::string path = Path("expected.s1p").toStdString();
    EXPECT_TRUE(WriteTouchstone(m_points, kQz18, values, path).ok());
    return ReadFile(QString::fromStdString(path));
  }

  QTemporaryDir m_dir;
  QString m_program;
  std::vector<CLobeSet> m_points;
};

TEST_F(CliSettings, CompensationSwitchedOnInTheSettingsFileChangesS11) {
  const std::string settings = "[Params]\nCompConQZ18=1\nCconQZ18=3.50\n";
  WriteSettings("on.ini", settings);
  WriteSettings("empty.ini", "");
  ASSERT_TRUE(QDir().mkpath(Path("off")) && QDir().mkpath(Path("on")));

  const ProcessResult off = Convert({"-q", "--settings", Path("empty.ini"), "-o", Path("off"), Path("sweep.lobeset")});
  ASSERT_EQ(off.status, 0) << off.err;
  const std::string offText = ReadFile(Path("off/sweep.s1p"));
  EXPECT_EQ(offText, Expected(EffectiveDefaults()));

  const ProcessResult on = Convert({"-q", "--settings", Path("on.ini"), "-o", Path("on"), Path("sweep.lobeset")});
  ASSERT_EQ(on.status, 0) << on.err;
  CalibrationValues compensated = EffectiveDefaults();
  compensated.CompCon[kQz18] = 1;
  compensated.Ccon[kQz18] = 3.5;
  const std::string onText = ReadFile(Path("on/sweep.s1p"));
  EXPECT_EQ(onText, Expected(compensated));
  EXPECT_NE(onText, offText);

  // Read only: the non-canonical "3.50" stays as written.
  EXPECT_EQ(ReadFile(Path("on.ini")), settings);
}

TEST_F(CliSettings, PrintCalibrationShowsValuesAndSource) {
  WriteSettings("on.ini", "[Params]\nCompConQZ18=1\nRup=43.525861\n");
  const ProcessResult run = Convert({"--settings", Path("on.ini"), "--print-calibration"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("Calibration values read from " + Path("on.ini").toStdString() + "\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("\nCompConQZ18 = 1 (stored)\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\nRup = 43.5259 (stored)\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\nCserQZ11 = 1e+012 (default)\n"), std::string::npos) << run.out;

  // Without --settings: the user's profile, which is not created by reading.
  const ProcessResult user = Convert({"--print-calibration"});
  ASSERT_EQ(user.status, 0) << user.err;
  const QString profile = Path("config/Local AppWizard-Generated Applications/convertLobeset.conf");
  EXPECT_EQ(user.out.rfind("Calibration values read from " + profile.toStdString() + "\n", 0), 0u) << user.out;
  EXPECT_NE(user.out.find("\nCompConQZ18 = 0 (default)\n"), std::string::npos) << user.out;
  EXPECT_FALSE(QFile::exists(profile));
}

// A reference resistance that cannot make a valid file is used as stored
// (the bytes stay what they always were), but the run says so first.
TEST_F(CliSettings, UnusableReferenceResistanceIsWarnedAboutAndStillUsed) {
  const struct {
    std::string stored;
    double value;
  } cases[] = {{"abc", 0}, {"nan", 0}, {"0", 0}, {"-50", -50}, {"1e308", 1e308}, {"1e999", HUGE_VAL}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    WriteSettings("rswr.ini", "[Params]\nRswr=" + c.stored + "\n");
    ASSERT_TRUE(QDir().mkpath(Path("out")));
    const std::string warning = "Rswr = " + c.stored + " cannot make a valid Touchstone file.\n";

    const ProcessResult run = Convert({"--settings", Path("rswr.ini"), "-o", Path("out"), Path("sweep.lobeset")});
    EXPECT_EQ(run.status, 0);
    // A reference resistance too large to square leaves no point an S11,
    // and the archive names its model: no other model is suggested.
    const std::string points = std::isinf(c.value * c.value)
                                   ? "lobeset2s1p: " + Path("sweep.lobeset").toStdString() +
                                         ": all 7 points could not be computed (written as 0 0)\n"
                                   : "";
    EXPECT_EQ(run.err, warning + points + "Well Done! 1 converted\n");
    CalibrationValues values = EffectiveDefaults();
    values.Rswr = c.value;
    EXPECT_EQ(ReadFile(Path("out/sweep.s1p")), Expected(values));

    const ProcessResult print = Convert({"--settings", Path("rswr.ini"), "--print-calibration"});
    EXPECT_EQ(print.status, 0);
    EXPECT_EQ(print.err, warning);
    EXPECT_NE(print.out.find("\nRswr = " + FormatGeneral(c.value) + " (stored, not usable)\n"), std::string::npos)
        << print.out;
  }

  WriteSettings("fine.ini", "[Params]\nRswr=75\n");
  const ProcessResult fine = Convert({"--settings", Path("fine.ini"), "--print-calibration"});
  EXPECT_EQ(fine.err, "");
  EXPECT_NE(fine.out.find("\nRswr = 75 (stored)\n"), std::string::npos) << fine.out;
}

TEST_F(CliSettings, SettingsFileThatIsNoIniFileIsWarnedAbout) {
  WriteSettings("json.ini", "{\"Params\": {\"Rswr\": 75}}\n");
  ASSERT_TRUE(QDir().mkpath(Path("out")));
  const ProcessResult run = Convert({"--settings", Path("json.ini"), "-o", Path("out"), Path("sweep.lobeset")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, Path("json.ini").toStdString() + " is not a valid settings file.\nWell Done! 1 converted\n");
  EXPECT_EQ(ReadFile(Path("out/sweep.s1p")), Expected(EffectiveDefaults()));
}

TEST_F(CliSettings, MissingSettingsFileIsAUsageError) {
  const ProcessResult run = Convert({"--settings", Path("absent.ini"), "-o", Path("out"), Path("sweep.lobeset")});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "lobeset2s1p: " + Path("absent.ini").toStdString() + ": cannot read the settings file\n");
  EXPECT_FALSE(QFile::exists(Path("out/sweep.s1p")));
}

}  // namespace
}  // namespace lobeset
