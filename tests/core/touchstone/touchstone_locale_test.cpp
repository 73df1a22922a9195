// The Touchstone file and the number texts under a user locale with a decimal
// comma, after a Qt application object has switched the process to it (as
// QCoreApplication does on Linux). Kept apart from the core's tests: this is
// the only one that needs Qt.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/archive_writer.h"
#include "tests/support/scratch_folder.h"
#include "preview/display_number.h"
#include "touchstone/number_text.h"
#include "touchstone/touchstone.h"

namespace lobeset {
namespace {

// Makes a German locale available: the system's, or one compiled into
// `folder` with localedef and found through LOCPATH (glibc looks for the
// normalised name "de_DE.utf8").
bool ProvideGermanLocale(const std::string& folder) {
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) return true;
  const std::string command = "localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.utf8' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return false;
  ::setenv("LOCPATH", folder.c_str(), 1);
  return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

TEST(TouchstoneLocale, DecimalCommaLocaleStillWritesPoints) {
  testing::ScratchFolder folder;
  if (!ProvideGermanLocale(folder / "")) GTEST_SKIP() << "no de_DE locale and localedef cannot make one";
  std::setlocale(LC_NUMERIC, "C");

  ::setenv("LC_ALL", "de_DE.UTF-8", 1);
  int argc = 1;
  char name[] = "touchstone_locale_test";
  char* argv[] = {name, nullptr};
  {
    QCoreApplication app(argc, argv);  // switches the C library to the user's locale
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 0.5);
    ASSERT_STREQ(printed, "0,5") << "the locale did not take effect";

    CalibrationValues values = EffectiveDefaults();
    values.CompCon.fill(0);
    values.Rswr = 12.5;
    const std::string path = folder / "x.s1p";
    const std::vector<CLobeSet> points = {CLobeSet(14200000, tools::DirectImpedancePayload(25, 10))};
    ASSERT_TRUE(WriteTouchstone(points, 5, values, path).ok());
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "! Touchstone file converted from .lobeset by convertLobeset (Kestrane QZ-16 antenna analyzer)\r\n"
              "# MHz S RI R 12.5\r\n"
              "! Format: Frequency S-real S-imaginary (normalized to 12.5 Ohm)\r\n"
              "14.200000 0.3776 0.1660\r\n");

    EXPECT_EQ(FormatGeneral(1234.5), "1234.5");
    EXPECT_EQ(ParseNumber("1234.5"), 1234.5);
    EXPECT_EQ(ParseNumber("1234,5"), 1234);
    // The preview's numbers, which the desktop shows under the same locale.
    EXPECT_EQ(texts::FixedText(14.15, 3), "14.150");
    EXPECT_EQ(texts::FixedText(0.125, 2), "0.13");
    EXPECT_EQ(texts::SignificantText(1.23456789, 4), "1.235");
  }
  ::unsetenv("LC_ALL");
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace lobeset
