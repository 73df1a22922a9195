#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QCoreApplication>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "settings/calibration_profile.h"
#include "settings/profile_store.h"
#include "settings/program_state.h"

namespace lobeset {
namespace {

// A settings file in a fresh temporary folder, written and read the way the
// user's profile is on Linux (an INI file with the section "Params").
class ProfileFile : public ::testing::Test {
 protected:
  std::string Path() const { return (m_dir.path() + "/convertLobeset.conf").toStdString(); }

  void WriteRaw(const std::string& text) const { std::ofstream(Path()) << text; }

  std::string ReadRaw() const {
    std::ifstream in(Path());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  ProfileStore Open() const { return ProfileStore::OpenFile(Path(), ProfileStore::Access::ReadWrite); }

  // One run of the program: load at start, write back at exit.
  CalibrationValues RunProgram() const {
    CalibrationProfile profile;
    ProfileStore store = Open();
    profile.Load(store);
    store.Update([&](ProfileStore& s) { profile.Save(s); });
    return profile.Values();
  }

  QString Stored(const char* key) const { return Open().Value(QStringLiteral("Params/") + key).toString(); }

  // The file as another program sees it.
  std::unique_ptr<QSettings> Inspect() const {
    return std::make_unique<QSettings>(QString::fromStdString(Path()), QSettings::IniFormat);
  }

  QTemporaryDir m_dir;
};

void ExpectSameValues(const CalibrationValues& actual, const CalibrationValues& expected) {
  for (std::size_t k = 0; k < static_cast<std::size_t>(kInstrumentKindCount); ++k) {
    SCOPED_TRACE("kind " + std::to_string(k));
    EXPECT_EQ(actual.Ccon[k], expected.Ccon[k]);
    EXPECT_EQ(actual.Lcon[k], expected.Lcon[k]);
    EXPECT_EQ(actual.Cser[k], expected.Cser[k]);
    EXPECT_EQ(actual.CompCon[k], expected.CompCon[k]);
    EXPECT_EQ(actual.AllowCompCon[k], expected.AllowCompCon[k]);
  }
  EXPECT_EQ(actual.Rswr, expected.Rswr);
  EXPECT_EQ(actual.Rdown, expected.Rdown);
  EXPECT_EQ(actual.Rup, expected.Rup);
  EXPECT_EQ(actual.Uopen, expected.Uopen);
}

TEST_F(ProfileFile, FirstRunUsesTheDefaultsAndStoresThe57Values) {
  const CalibrationValues values = RunProgram();
  ExpectSameValues(values, EffectiveDefaults());
  // The built-in 999999999000 goes through its text form "1e+012".
  EXPECT_EQ(values.Cser[0], 1e12);

  auto store = Inspect();
  store->beginGroup("Params");
  EXPECT_EQ(store->childKeys().size(), 57);
  for (const QString& key : store->childKeys()) {
    EXPECT_FALSE(key.endsWith("QZ16") || key.endsWith("QZ17")) << key.toStdString();
  }
  EXPECT_FALSE(store->contains("AllowCompConQZ12"));
  EXPECT_FALSE(store->contains("AllowCompConQZ15"));
  const std::pair<const char*, const char*> expected[] = {
      {"CconQZ11", "3.5"},       {"LconQZ11", "13"},     {"CserQZ11", "1e+012"}, {"CompConQZ11", "1"},
      {"AllowCompConQZ11", "1"}, {"CserQZ13", "100000"}, {"LconQZ14", "11.5"},   {"CompConQZ12", "0"},
      {"CconQZ22", "2"},         {"CconQZDATA", "0"},    {"Rswr", "50"},         {"Rdown", "51.1"},
      {"Rup", "43.53"},          {"Uopen", "1.852"},
  };
  for (const auto& [key, text] : expected) EXPECT_EQ(store->value(key).toString().toStdString(), text) << key;

  CalibrationProfile profile;
  profile.Load(Open());
  int doubles = 0;
  int integers = 0;
  for (const auto& entry : profile.BoundRecords()) (entry.real ? doubles : integers)++;
  EXPECT_EQ(doubles, 37);
  EXPECT_EQ(integers, 20);
}

TEST_F(ProfileFile, SecondRunWithUnchangedValuesDoesNotRewriteTheFile) {
  WriteRaw("[Other]\nx=1\n");
  RunProgram();
  Inspect()->setValue("Params/Unrelated", "keep me");  // a key the program does not use
  struct stat before {};
  ASSERT_EQ(stat(Path().c_str(), &before), 0);
  const std::string text = ReadRaw();

  RunProgram();

  struct stat after {};
  ASSERT_EQ(stat(Path().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(ReadRaw(), text);
  EXPECT_EQ(Stored("Unrelated"), "keep me");
}

TEST_F(ProfileFile, StoredTextIsReadAsWrittenAndRewrittenInNumberForm) {
  struct Case {
    const char* key;
    const char* stored;  // as the user typed it into the file
    double loaded;
    const char* rewritten;
  };
  const Case cases[] = {
      {"CconQZ11", "3.50", 3.5, "3.5"},
      {"LconQZ11", "abc", 0.0, "0"},
      {"CserQZ11", "12abc", 12.0, "12"},
      {"CconQZ13", "1E+12", 1e12, "1e+012"},
      {"LconQZ13", "1e+12", 1e12, "1e+012"},
      {"Rup", "43.525861", 43.525861, "43.5259"},
      {"CconQZ14", "1,5", 1.0, "1"},  // QSettings reads this as a list
      {"LconQZ14", ".5", 0.5, "0.5"},
      {"CserQZ14", "5.e3", 5000.0, "5000"},
      {"CconQZ18", "2.5d1", 25.0, "25"},
      {"LconQZ18", "inf", 0.0, "0"},
      {"CserQZ18", "0x10", 0.0, "0"},
      {"Uopen", "1e-5", 1e-5, "1e-005"},
      {"Rswr", "123456.5", 123456.5, "123457"},
      {"Rdown", "-0.00012345678", -0.00012345678, "-0.000123457"},
      // Beyond the range of a double: kept as written, so it reads the same next time.
      {"CconQZ19", "1e999", std::numeric_limits<double>::infinity(), "1e999"},
      // Only the number is kept of one followed by more text.
      {"LconQZ19", "-1e999x", -std::numeric_limits<double>::infinity(), "-1e999"},
  };
  std::string text = "[Params]\n";
  for (const Case& c : cases) text += std::string(c.key) + "=" + c.stored + "\n";
  WriteRaw(text);

  CalibrationProfile profile;
  ProfileStore store = Open();
  profile.Load(store);
  std::map<std::string, double> loaded;
  for (const auto& entry : profile.BoundRecords()) {
    if (entry.real) loaded[entry.Key()] = entry.real->value;
  }
  store.Update([&](ProfileStore& s) { profile.Save(s); });

  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + std::string(" = ") + c.stored);
    EXPECT_EQ(loaded[c.key], c.loaded);
    EXPECT_EQ(Stored(c.key).toStdString(), c.rewritten);
  }
  // The next run computes with the rewritten text.
  EXPECT_EQ(RunProgram().Rup, 43.5259);
}

TEST_F(ProfileFile, IntegersReadAsStoredOrDefaultAndAreRewrittenWhenUnreadable) {
  WriteRaw(
      "[Params]\n"
      "CompConQZ18=1\n"
      "CompConQZ11=abc\n"
      "CompConQZ13=1.5\n"
      "AllowCompConQZ11=2147483647\n"
      "AllowCompConQZ13=-2147483648\n"
      "AllowCompConQZ14=4294967296\n");
  CalibrationProfile profile;
  ProfileStore store = Open();
  profile.Load(store);
  const CalibrationValues v = profile.Values();
  EXPECT_EQ(v.CompCon[7], 1);
  EXPECT_EQ(v.CompCon[0], 1);  // unreadable: the default
  EXPECT_EQ(v.CompCon[2], 1);
  EXPECT_EQ(v.AllowCompCon[0], 2147483647);
  EXPECT_EQ(v.AllowCompCon[2], -2147483648);
  EXPECT_EQ(v.AllowCompCon[3], 1);  // beyond 32 bits: the default

  // Deleted while the program runs: the largest value must still be written,
  // though one more than it wraps to the smallest.
  Inspect()->remove("Params/AllowCompConQZ11");
  store.Update([&](ProfileStore& s) { profile.Save(s); });
  EXPECT_EQ(Stored("AllowCompConQZ11"), "2147483647");
  EXPECT_EQ(Stored("AllowCompConQZ13"), "-2147483648");
  EXPECT_EQ(Stored("CompConQZ11"), "1");
  EXPECT_EQ(Stored("CompConQZ13"), "1");
  EXPECT_EQ(Stored("AllowCompConQZ14"), "1");
  EXPECT_EQ(Stored("CompConQZ18"), "1");
}

TEST_F(ProfileFile, ReportListsTheValuesInLoadOrderWithTheirSource) {
  WriteRaw("[Params]\nCompConQZ18=1\nCconQZ18=4.7\n");
  CalibrationProfile profile;
  profile.Load(Open());
  const std::string report = DescribeCalibration(profile, Path());

  std::vector<std::string> lines;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 58u);
  EXPECT_EQ(lines[0], "Calibration values read from " + Path());
  EXPECT_EQ(lines[1], "CconQZ11 = 3.5 (default)");
  EXPECT_EQ(lines[3], "CserQZ11 = 1e+012 (default)");
  EXPECT_EQ(lines[6], "CconQZ12 = 0 (default)");  // kind 1 has no AllowCompCon
  EXPECT_EQ(lines[57], "Uopen = 1.852 (default)");
  const auto at = [&lines](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
  };
  EXPECT_LT(at("CconQZ18 = 4.7 (stored)"), at("CompConQZ18 = 1 (stored)"));
  // Kind 10 ("QZ22") is read before kind 9 ("QZ21").
  EXPECT_LT(at("CconQZ22 = 2 (default)"), at("CconQZ21 = 2 (default)"));
  EXPECT_LT(at("AllowCompConQZDATA = 0 (default)"), at("Rswr = 50 (default)"));
}

TEST(ProgramStateStart, SessionStartsAtTheDefaultsAndKindZero) {
  const ProgramState state;
  EXPECT_EQ(state.Session().CurrentInstrumentKind(), 0);
  EXPECT_EQ(state.Session().Calibration().Rswr, 50);
  EXPECT_EQ(state.Session().Calibration().Cser[0], 1e12);
}

TEST_F(ProfileFile, SessionValuesComeFromTheProfile) {
  WriteRaw("[Params]\nCompConQZ18=1\nCconQZ18=4.7\nLconQZ18=8\nRswr=75\n");
  ProgramState state;
  state.UseProfile(Open());
  state.LoadCalibrationParameters();
  const KindCalibration qz18 = ForKind(state.Session().Calibration(), 7);
  EXPECT_EQ(qz18.CompCon, 1);
  EXPECT_EQ(qz18.Ccon, 4.7);
  EXPECT_EQ(qz18.Lcon, 8);
  EXPECT_EQ(state.Session().Calibration().Rswr, 75);
  EXPECT_EQ(state.Profile().BoundRecords().size(), 57u);

  state.SaveCalibrationParameters();
  EXPECT_EQ(Stored("CconQZ11"), "3.5");
  EXPECT_EQ(Stored("Rswr"), "75");
}

TEST(ProfileStoreFile, UnreadableOrUnwritableProfileGivesDefaultsAndIsIgnored) {
  QTemporaryDir dir;
  const std::string blocker = (dir.path() + "/not-a-folder").toStdString();
  std::ofstream(blocker) << "x";
  ProgramState state;
  state.UseProfile(ProfileStore::OpenFile(blocker + "/convertLobeset.conf", ProfileStore::Access::ReadWrite));
  state.LoadCalibrationParameters();
  ExpectSameValues(state.Session().Calibration(), EffectiveDefaults());
  EXPECT_TRUE(state.LoadWarnings().empty());
  state.SaveCalibrationParameters();
  EXPECT_TRUE(std::filesystem::is_regular_file(blocker));
}

TEST_F(ProfileFile, DamagedProfileFileIsNotRewritten) {
  const std::string damaged = "[Params\nCconQZ11=4\n";
  WriteRaw(damaged);
  ProgramState state;
  state.UseProfile(Open());
  state.LoadCalibrationParameters();
  EXPECT_TRUE(state.ProfileDamaged());
  state.SaveCalibrationParameters();
  EXPECT_EQ(ReadRaw(), damaged);
}

// Numbers in the profile keep "." and the C form whatever the user's locale.
TEST_F(ProfileFile, UserLocaleWithDecimalCommaChangesNothing) {
  int argc = 1;
  char name[] = "settings_test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);  // takes the user's locale into the C library
  const bool cLocaleChanged = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  if (!cLocaleChanged) std::cout << "no de_DE.UTF-8 locale installed: only Qt's default locale is German\n";

  WriteRaw("[Params]\nRup=43.525861\n");
  const CalibrationValues first = RunProgram();
  EXPECT_EQ(first.Ccon[0], 3.5);
  EXPECT_EQ(first.Rup, 43.525861);
  EXPECT_EQ(Stored("CconQZ11"), "3.5");
  EXPECT_EQ(Stored("Rdown"), "51.1");
  EXPECT_EQ(Stored("Rup"), "43.5259");

  QLocale::setDefault(QLocale::c());
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace lobeset
