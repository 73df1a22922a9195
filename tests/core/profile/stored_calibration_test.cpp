#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "impedance/calibration.h"
#include "impedance/calibration_table.h"
#include "profile/profile_file.h"
#include "profile/stored_calibration.h"

namespace lobeset {
namespace {

StoredTextLookup From(const std::map<std::string, std::string>& stored) {
  return [stored](std::string_view key) -> std::optional<std::string> {
    const auto found = stored.find(std::string(key));
    if (found == stored.end()) return std::nullopt;
    return found->second;
  };
}

std::string KeptText(const StoredCalibration& read, std::string_view key) {
  const auto records = CalibrationRecords();
  for (std::size_t i = 0; i < records.size(); ++i)
    if (records[i].Key() == key) return read.keptTexts[i];
  return "no such key";
}

// Texts read as the desktop reads its profile: a double by its longest
// numeric prefix, an integer only when it is exactly one, a missing key as
// its default; what is kept for each is what the desktop writes back.
TEST(StoredCalibration, TextsReadAndKeptAsTheDesktopsProfileDoes) {
  const StoredCalibration read = ReadStoredCalibration(From({
      {"CconQZ11", "12abc"},
      {"CompConQZ11", " +1 "},
      {"CompConQZ13", "yes"},
      {"Rswr", "1e999 ohm"},
      {"Uopen", "abc"},
  }));
  const CalibrationValues defaults = EffectiveDefaults();
  EXPECT_EQ(read.values.Ccon[0], 12);
  EXPECT_EQ(KeptText(read, "CconQZ11"), "12");
  EXPECT_EQ(read.values.CompCon[0], 1);
  EXPECT_EQ(read.values.CompCon[2], defaults.CompCon[2]);
  EXPECT_TRUE(std::isinf(read.values.Rswr));
  EXPECT_EQ(KeptText(read, "Rswr"), "1e999");
  EXPECT_EQ(read.values.Uopen, 0);
  EXPECT_EQ(KeptText(read, "Uopen"), "0");
  EXPECT_EQ(read.values.Rup, defaults.Rup);
  EXPECT_EQ(KeptText(read, "Rup"), "43.53");
}

TEST(StoredCalibration, WarningsNameTheStoredTextOrTheValue) {
  const StoredTextLookup stored = From({{"Rswr", "-50.0"}, {"CconQZ13", "1e999"}, {"CompConQZ11", "abc"}});
  const StoredCalibration read = ReadStoredCalibration(stored);
  EXPECT_EQ(CalibrationWarnings(read.values, stored),
            (std::vector<std::string>{"CconQZ13 = 1e999 cannot make a valid Touchstone file.",
                                      "Rswr = -50.0 cannot make a valid Touchstone file."}));
  CalibrationValues values = EffectiveDefaults();
  values.Rswr = 0;
  EXPECT_EQ(CalibrationWarnings(values, From({})),
            std::vector<std::string>{"Rswr = 0 cannot make a valid Touchstone file."});
}

// The registry's texts (UTF-16, one value per key) by the INI file's rules:
// an integer's blanks around it dropped, a double's text kept as it is.
TEST(StoredCalibration, Utf16TextsReadByTheIniFilesRules) {
  const std::map<std::string, std::u16string> stored = {
      {"Rswr", u" 75 "}, {"CompConQZ11", u"\u00a0 0\t"}, {"Rup", u"4\u00b53"}, {"Uopen", u"1\xd800"}};
  const StoredTextLookup textOf = CalibrationTexts([&stored](std::string_view key) -> std::optional<std::u16string> {
    const auto found = stored.find(std::string(key));
    if (found == stored.end()) return std::nullopt;
    return found->second;
  });
  EXPECT_EQ(textOf("Rswr"), " 75 ");
  EXPECT_EQ(textOf("CompConQZ11"), "0");
  EXPECT_EQ(textOf("Rup"),
            "4\xc2\xb5"
            "3");
  EXPECT_EQ(textOf("Uopen"), "1?");
  EXPECT_EQ(textOf("Rdown"), std::nullopt);
  const StoredCalibration read = ReadStoredCalibration(textOf);
  EXPECT_EQ(KeptText(read, "CompConQZ11"), "0");
  EXPECT_EQ(KeptText(read, "Rswr"), "75");
}

}  // namespace
}  // namespace lobeset
