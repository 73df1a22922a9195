#include <gtest/gtest.h>

#include <cmath>

#include "preview/display_number.h"
#include "preview/preview_texts.h"

namespace lobeset::texts {
namespace {

// Values exactly halfway round away from zero (as Qt's and the browser's
// number texts do, unlike printf); -0 shows no sign, other negatives keep
// theirs even when they round to zero.
TEST(DisplayNumber, FixedTextRoundsHalfwayValuesAwayFromZero) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {0.125, 2, "0.13"},
      {-0.125, 2, "-0.13"},
      {14.0625, 3, "14.063"},
      {2.5, 0, "3"},
      {2.675, 2, "2.67"},
      {0.1, 3, "0.100"},
      {-0.0, 2, "0.00"},
      {-0.001, 2, "-0.00"},
      {999.9996, 3, "1000.000"},
      {0.0625, 3, "0.063"},
      {1e21, 1, "1000000000000000000000.0"},
      {5e-324, 3, "0.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(FixedText(c.value, c.decimals), c.text) << c.value << " to " << c.decimals;
}

TEST(DisplayNumber, SignificantTextDropsTrailingZerosAndSwitchesToExponentForm) {
  const struct {
    double value;
    int significant;
    const char* text;
  } cases[] = {
      {0.0625, 3, "0.0625"},       {0.0625, 2, "0.063"},    {56.8, 3, "56.8"},         {4.0, 3, "4"},
      {1234567, 6, "1.23457e+06"}, {1e6, 6, "1e+06"},       {999999.5, 6, "1e+06"},    {1e-7, 3, "1e-07"},
      {0.0001234, 3, "0.000123"},  {-106.2, 3, "-106"},     {1.5e-300, 3, "1.5e-300"}, {-0.0, 3, "0"},
      {12345, 4, "1.235e+04"},     {832500, 3, "8.33e+05"},
  };
  for (const auto& c : cases) EXPECT_EQ(SignificantText(c.value, c.significant), c.text) << c.value;
}

TEST(PreviewTexts, FrequencyTextInAnotherUnitKeepsTheResolution) {
  EXPECT_EQ(FrequencyText(0.13675, 6, {"kHz", 3}), "136.750 kHz");
  EXPECT_EQ(FrequencyText(1234.5, 3, {"GHz", -3}), "1.234500 GHz");
  EXPECT_EQ(FrequencyText(14.0625, 3), "14.063 MHz");
}

}  // namespace
}  // namespace lobeset::texts
