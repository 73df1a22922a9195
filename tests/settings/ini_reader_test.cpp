// The command line's INI reader (core, no Qt) against the desktop's
// settings library on the same files: for every calibration key the same
// stored text or the same absence, the same condition of the file, and the
// same calibration values once read.

#include <gtest/gtest.h>

#include <QStringList>
#include <QVariant>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "impedance/calibration_table.h"
#include "profile/profile_file.h"
#include "profile/stored_calibration.h"
#include "settings/calibration_profile.h"
#include "settings/profile_store.h"
#include "tests/support/scratch_folder.h"

namespace lobeset {
namespace {

using testing::ScratchFolder;

// What one reader found in a file.
struct Reading {
  ProfileCondition condition;
  std::vector<std::optional<std::string>> texts;         // per record: a double's stored text
  std::vector<std::optional<std::string>> integerTexts;  // per record: an integer's, blanks taken off
  CalibrationValues values;
};

ProfileCondition ConditionOf(ProfileStore::Condition condition) {
  switch (condition) {
    case ProfileStore::Condition::Missing:
      return ProfileCondition::Missing;
    case ProfileStore::Condition::Read:
      return ProfileCondition::Read;
    case ProfileStore::Condition::Damaged:
      return ProfileCondition::Damaged;
    case ProfileStore::Condition::Unreadable:
      break;
  }
  return ProfileCondition::Unreadable;
}

// The desktop's way: QSettings behind the profile store, its values turned
// into text as the calibration records turn them.
Reading ReadWithQt(const std::string& path) {
  const ProfileStore store = ProfileStore::OpenFile(path, ProfileStore::Access::ReadOnly);
  Reading reading{ConditionOf(store.FileCondition()), {}, {}, {}};
  for (const CalibrationRecord& record : CalibrationRecords()) {
    const QVariant stored = store.Value(QString::fromStdString("Params/" + record.Key()));
    std::optional<std::string> text;
    std::optional<std::string> integerText;
    if (stored.isValid() && stored.typeId() == QMetaType::QStringList) {
      text = stored.toStringList().join(QLatin1Char(',')).toStdString();
    } else if (stored.isValid() && stored.canConvert<QString>()) {
      text = stored.toString().toStdString();
      integerText = stored.toString().trimmed().toStdString();
    }
    reading.texts.push_back(text);
    reading.integerTexts.push_back(integerText);
  }
  CalibrationProfile profile;
  profile.Load(store);
  reading.values = profile.Values();
  return reading;
}

Reading ReadWithCore(const std::string& path) {
  const ProfileFile file = ReadProfileFile(path);
  Reading reading{file.condition, {}, {}, {}};
  for (const CalibrationRecord& record : CalibrationRecords()) {
    reading.texts.push_back(StoredText(file.content, "Params/" + record.Key()));
    reading.integerTexts.push_back(StoredIntegerText(file.content, "Params/" + record.Key()));
  }
  reading.values = ReadStoredCalibration(CalibrationTexts(file.content)).values;
  return reading;
}

// The file's bytes as a C string literal, for failure messages.
std::string Escaped(const std::string& bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      text += "\\n";
    } else if (c == '\\' || c == '"') {
      text += std::string("\\") + c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      text += hex;
    } else {
      text += c;
    }
  }
  return text;
}

bool SameDouble(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Both readers on `text`; true when they agree, failures added otherwise.
bool ExpectSameReading(const ScratchFolder& scratch, const std::string& text) {
  const std::string path = scratch / "profile.conf";
  std::ofstream(path, std::ios::binary) << text;
  const Reading qt = ReadWithQt(path);
  const Reading core = ReadWithCore(path);
  SCOPED_TRACE("file: \"" + Escaped(text) + "\"");
  bool same = qt.condition == core.condition;
  EXPECT_EQ(static_cast<int>(core.condition), static_cast<int>(qt.condition)) << "condition";
  const auto records = CalibrationRecords();
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string key = records[i].Key();
    same = same && qt.texts[i] == core.texts[i] && qt.integerTexts[i] == core.integerTexts[i];
    EXPECT_EQ(core.texts[i], qt.texts[i]) << key;
    EXPECT_EQ(core.integerTexts[i], qt.integerTexts[i]) << key;
    const double qtValue = RecordValue(qt.values, records[i]);
    const double coreValue = RecordValue(core.values, records[i]);
    same = same && SameDouble(qtValue, coreValue);
    EXPECT_TRUE(SameDouble(coreValue, qtValue)) << key << ": " << coreValue << " read, " << qtValue << " expected";
  }
  return same;
}

TEST(IniReaderTest, ReadsProfilesAsTheSettingsLibraryDoes) {
  ScratchFolder scratch;
  const char* const texts[] = {
      "",
      "[Params]\nRswr=75\nCconQZ18=3.50\nCompConQZ18=1\n",
      "[Params]\r\nRswr=75\r\nCompConQZ11=0\r\n",  // CRLF
      "\xEF\xBB\xBF[Params]\nRswr=75\n",           // byte order mark
      "\xEF\xBB\xBFParams\\Rswr=75\n",
      "[Params]\rRswr=75\rUopen=2\r",                                          // CR alone
      "[Params]\nRswr = \t 75 \t \nRup=\n",                                    // blanks, empty value
      "[Params]\nRswr=\"  75 \"\nRup=\"4\"3\" x\"\n",                          // quotes
      "[Params]\nRswr=\"a;b\" ; comment\n; Rup=1\nUopen=2;3\n",                // comments
      "# hash\n[Params]\nRswr=75\n",                                           // "#" is no comment
      "[Params]\nRswr=7\\\n5\nRup=\\x41\\101\\n\\t\\0\\q\\\n",                 // escapes, continuation
      "[Params]\nRswr=1\\x\nRup=\\xD800\\xffff1\\777777\n",                    // escapes without digits, too large
      "[Params]\nRswr=1\nRswr=2\n[Other]\nRswr=3\n[Params]\nRswr=4\nRup=5\n",  // duplicates, repeated group
      "[params]\nRswr=1\n[PARAMS]\nRup=2\n[Params]\nrswr=3\n",                 // case
      "[Params]\nno equals here\nRswr=75\n",                                   // a line without "="
      "[Params\nRswr=75\n",                                                    // a group without "]"
      "[Params]\nRswr=1,5\nRup=a, b ,\" c \",\nUopen=,\n",                     // lists
      "[Params]\nRswr=@ByteArray(75)\nRup=@String(4,5)\nUopen=@@x\nRdown=@Invalid()\n",
      "[Params]\nRswr=@Variant(\\0\\0\\0\\x6@R\\xc0\\0\\0\\0\\0\\0)\nRup=@Variant(\\0\\0\\0\\x2\\0\\0\\0)\n",
      "[Params]\nRswr=@Rect(1 2 3 4)\nRup=@Point(1 2)\nUopen=@Size(1)\nRdown=@x,@@y\n",
      "[Params]\nRswr=\xC3\xA9\xFF 75\nRup=\xE2\x82\nCconQZ11=\"\xC3\"\"\xA9\"\n",         // bytes that are no UTF-8
      "[Params]\nCompConQZ18=\xC2\xA0 1 \xE3\x80\x80\nCompConQZ11= +1\nCompConQZ13=1,\n",  // blanks beyond ASCII
      "[Par%61ms]\nR%73wr=75\n%55open=3\nR%U0075p=4\nRdown%=5\n",                          // escapes in names
      "[General]\nParams\\Rswr=75\nParams/Rup=4\n[Params]\nRup=5\n",                       // keys with their group
      "Params\\Rswr=75\n[Params]\n/Rup=4\nUopen/=3\n",
      "[ Params ]\nRswr=75\n[Other]\nRup=1\n",
      "[Params]\nRswr=\"75\n[Other]\nRup=2\"\nUopen=3\n",  // a quote over lines
  };
  for (const char* text : texts) ExpectSameReading(scratch, text);
}

// Texts built at random from the pieces that matter to either reader,
// with a fixed seed: the cases nobody thought of.
TEST(IniReaderTest, ReadsRandomTextsAsTheSettingsLibraryDoes) {
  static const char* const kPieces[] = {"[Params]",
                                        "[General]",
                                        "[params]",
                                        "[Par%61ms]",
                                        "[Params",
                                        "[",
                                        "]",
                                        "\n",
                                        "\n",
                                        "\n",
                                        "\r\n",
                                        "\r",
                                        "Rswr",
                                        "Rup",
                                        "CompConQZ18",
                                        "Params\\",
                                        "Params/",
                                        "%52",
                                        "%U0052",
                                        "%",
                                        "=",
                                        "=",
                                        "=",
                                        " ",
                                        "\t",
                                        "\"",
                                        "\\",
                                        "\\n",
                                        "\\x4",
                                        "\\101",
                                        ";",
                                        "#",
                                        ",",
                                        "@",
                                        "@ByteArray(",
                                        "@String(",
                                        "@Variant(",
                                        ")",
                                        "1",
                                        "2.5",
                                        "-3",
                                        "+",
                                        "0x",
                                        "e9",
                                        "\xC3\xA9",
                                        "\xFF",
                                        "\xE2\x82",
                                        "\xEF\xBB\xBF",
                                        "\xC2\xA0",
                                        "\xE3\x80\x80",
                                        "abc",
                                        "\\\n",
                                        "\\x",
                                        "\\0",
                                        "\\0\\0\\0\\x2",
                                        "\\x6",
                                        "%U",
                                        "%+4",
                                        "%U 05",
                                        "Uopen"};
  constexpr int kTexts = 2000;
  ScratchFolder scratch;
  std::mt19937 random(20261217);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> length(1, 30);
  int differing = 0;
  for (int n = 0; n < kTexts && differing < 5; ++n) {
    // Most texts have the group; some start with what comes.
    std::string text = n % 4 == 0 ? "" : "[Params]\n";
    for (int i = length(random); i > 0; --i) text += kPieces[piece(random)];
    if (!ExpectSameReading(scratch, text)) ++differing;
  }
}

TEST(IniReaderTest, ConditionOfWhatIsAtTheProfilesPlace) {
  ScratchFolder scratch;
  EXPECT_EQ(ReadProfileFile(scratch / "absent.conf").condition, ProfileCondition::Missing);
  EXPECT_EQ(ReadProfileFile(scratch / "absent/below.conf").condition, ProfileCondition::Missing);
  EXPECT_EQ(ReadProfileFile(scratch / "").condition, ProfileCondition::Unreadable);  // the folder itself
  std::ofstream(scratch / "damaged.conf") << "[Params\n";
  EXPECT_EQ(ReadProfileFile(scratch / "damaged.conf").condition, ProfileCondition::Damaged);
  ExpectSameReading(scratch, "[Params\n");
}

// The folder comes from the environment, as the desktop's library finds it.
TEST(IniReaderTest, UserProfileIsWhereTheDesktopKeepsIt) {
  const char* const savedXdg = std::getenv("XDG_CONFIG_HOME");
  const char* const savedHome = std::getenv("HOME");
  const std::optional<std::string> xdg = savedXdg ? std::optional<std::string>(savedXdg) : std::nullopt;
  const std::optional<std::string> home = savedHome ? std::optional<std::string>(savedHome) : std::nullopt;
  const struct {
    const char* xdg;  // nullptr: unset
    const char* home;
  } cases[] = {
      {"/tmp/config/", "/home/x"},
      {"rel/x", "/home/x"},
      {"", "/tmp//h/./a/../"},
      {"", ""},
      {"", "a/../.."},
      {nullptr, "/home/x"},
      {"", "/.."},
      {"/tmp/\xFF", "/home/x"},
      {nullptr, "/tmp/\xFF/"},
  };
  for (const auto& c : cases) {
    if (c.xdg) {
      setenv("XDG_CONFIG_HOME", c.xdg, 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    setenv("HOME", c.home, 1);
    EXPECT_EQ(UserProfilePath(), ProfileStore::OpenUserProfile(ProfileStore::Access::ReadOnly).Source())
        << (c.xdg ? c.xdg : "(unset)") << " " << c.home;
  }
  for (const auto& [name, value] : {std::pair{"XDG_CONFIG_HOME", xdg}, std::pair{"HOME", home}}) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
}

}  // namespace
}  // namespace lobeset
