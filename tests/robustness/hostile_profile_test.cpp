// Settings profiles nobody wrote on purpose: binary garbage and overlong
// values. Loading gives the defaults or the numeric prefixes, and writing
// back touches nothing but the calibration keys it binds. Something else
// than a file at the profile's place is refused at once.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>

#include "settings/calibration_profile.h"
#include "settings/profile_store.h"
#include "tests/robustness/child_process.h"

namespace lobeset {
namespace {

class HostileProfile : public ::testing::Test {
 protected:
  QString Path() const { return m_dir.path() + "/convertLobeset.conf"; }
  ProfileStore Open() const { return ProfileStore::OpenFile(Path().toStdString(), ProfileStore::Access::ReadWrite); }
  // The file as another program reads it.
  std::unique_ptr<QSettings> Inspect() const { return std::make_unique<QSettings>(Path(), QSettings::IniFormat); }

  void WriteRaw(const std::string& bytes) const { std::ofstream(Path().toStdString(), std::ios::binary) << bytes; }

  // Every key and value the store holds.
  std::map<QString, QVariant> Snapshot() const {
    std::map<QString, QVariant> values;
    const auto store = Inspect();
    for (const QString& key : store->allKeys()) {
      if (!key.isEmpty()) values[key] = store->value(key);  // garbage makes empty keys, which have no value
    }
    return values;
  }

  // Load at start, write back at exit, as a run of the program does.
  CalibrationValues Run() const {
    CalibrationProfile profile;
    ProfileStore store = Open();
    profile.Load(store);
    store.Update([&](ProfileStore& s) { profile.Save(s); });
    return profile.Values();
  }

  QTemporaryDir m_dir;
};

bool IsCalibrationKey(const QString& key, const CalibrationProfile& loaded) {
  for (const auto& entry : loaded.BoundRecords()) {
    if (key == "Params/" + QString::fromStdString(entry.Key())) return true;
  }
  return false;
}

// Whatever a run rewrites, every key it does not bind reads as before.
void ExpectOnlyCalibrationKeysChanged(const std::map<QString, QVariant>& before,
                                      const std::map<QString, QVariant>& after, const CalibrationProfile& loaded) {
  for (const auto& [key, value] : before) {
    if (IsCalibrationKey(key, loaded)) continue;
    ASSERT_TRUE(after.contains(key)) << key.toStdString() << " was removed";
    EXPECT_EQ(after.at(key), value) << key.toStdString() << " was changed";
  }
  for (const auto& [key, value] : after) {
    EXPECT_TRUE(before.contains(key) || IsCalibrationKey(key, loaded)) << key.toStdString() << " was added";
  }
}

TEST_F(HostileProfile, BinaryGarbageGivesTheDefaultsAndOnlyCalibrationKeysAreWritten) {
  std::mt19937 random(20200527);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::string garbage(4096 + round * 997, '\0');
    for (char& c : garbage) {
      c = static_cast<char>(random());
      if (c == 'P') c = 'Q';  // no [Params] section can form, so no value is stored
    }
    // Line breaks, brackets and '=' now and then, so the parser meets
    // sections and keys too.
    for (std::size_t i = 0; i < garbage.size(); i += 13) garbage[i] = "\n[]=\\\"\r"[random() % 7];
    WriteRaw(garbage);
    const auto before = Snapshot();

    CalibrationProfile loaded;
    loaded.Load(Open());
    const CalibrationValues values = Run();
    const CalibrationValues defaults = EffectiveDefaults();
    EXPECT_EQ(values.Rswr, defaults.Rswr);
    EXPECT_EQ(values.Rup, defaults.Rup);
    EXPECT_EQ(values.Ccon, defaults.Ccon);
    EXPECT_EQ(values.Cser, defaults.Cser);
    EXPECT_EQ(values.CompCon, defaults.CompCon);
    ExpectOnlyCalibrationKeysChanged(before, Snapshot(), loaded);
  }
}

TEST_F(HostileProfile, ValuesOf100000CharactersReadAsTheirPrefixes) {
  const std::string zeros(99'997, '0');
  const std::string letters(99'999, 'x');
  const std::string nines(100'000, '9');
  WriteRaw("[Other]\nkept=" + letters + "\n[Params]\nCconQZ11=3.5" + zeros + "\nRswr=7" + letters +
           "\nLconQZ18=" + nines + "\nCompConQZ11=" + nines + "\nCconQZ16=" + letters + "\n");
  const auto before = Snapshot();

  CalibrationProfile loaded;
  loaded.Load(Open());
  const CalibrationValues first = Run();
  EXPECT_EQ(first.Ccon[0], 3.5);
  EXPECT_EQ(first.Rswr, 7.0);
  EXPECT_EQ(first.CompCon[0], EffectiveDefaults().CompCon[0]);  // no 32-bit integer: the default
  ExpectOnlyCalibrationKeysChanged(before, Snapshot(), loaded);

  // The rewritten texts give the same values again.
  const CalibrationValues second = Run();
  EXPECT_EQ(second.Ccon[0], 3.5);
  EXPECT_EQ(second.Rswr, 7.0);
  EXPECT_EQ(second.Lcon[8], first.Lcon[8]);
  EXPECT_EQ(Open().Value("Params/CconQZ11").toString(), "3.5");
  EXPECT_EQ(Open().Value("Params/CconQZ16").toString().size(), 99'999);  // kind 5 is never bound
}

// Only a regular file is read, the user's profile as a --settings file: a
// FIFO nobody writes to or a folder at its place ends lobeset2s1p at once
// with a usage error instead of waiting for a writer forever.
TEST_F(HostileProfile, SomethingElseThanAFileAtTheProfilesPlaceIsRefusedAtOnce) {
  const std::string config = m_dir.path().toStdString() + "/config";
  const std::string profile = config + "/Local AppWizard-Generated Applications/convertLobeset.conf";
  const std::string named = m_dir.path().toStdString() + "/named.conf";
  std::filesystem::create_directories(std::filesystem::path(profile).parent_path());
  const struct {
    const char* what;
    std::string path;  // where it is made
    bool fifo;
    std::vector<std::string> arguments;
  } cases[] = {
      {"FIFO as the profile", profile, true, {"--print-calibration"}},
      {"folder as the profile", profile, false, {"--print-calibration"}},
      {"FIFO as --settings", named, true, {"--settings", named, "--print-calibration"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.fifo) {
      ASSERT_EQ(::mkfifo(c.path.c_str(), 0600), 0);
    } else {
      ASSERT_TRUE(std::filesystem::create_directory(c.path));
    }
    testing::Child child([&] { ::setenv("XDG_CONFIG_HOME", config.c_str(), 1); },
                         [&] { return testing::Exec(testing::CliProgram(), c.arguments); });
    const testing::ChildResult result = child.Wait(std::chrono::seconds(20));
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.output, "lobeset2s1p: " + c.path + ": cannot read the settings file\n");
    std::filesystem::remove(c.path);
  }
}

}  // namespace
}  // namespace lobeset
