// A feed line from the command line's text, and the words the metadata
// says it with.

#include <gtest/gtest.h>

#include "line/cable_presets.h"
#include "touchstone/feed_line_text.h"

namespace lobeset {
namespace {

TEST(FeedLineTextTest, ReadsTheValuesAndCableForms) {
  const struct {
    const char* text;
    FeedLine line;
    const char* described;
  } cases[] = {
      {"12.5,0.66", {12.5, 0.66, 50, 0, 0, {}}, "12.5 m, VF 0.66, Z0 50 Ohm, lossless"},
      {"3,1,75", {3, 1, 75, 0, 0, {}}, "3 m, VF 1, Z0 75 Ohm, lossless"},
      {"30,0.91,450,1.2@14.2", {30, 0.91, 450, 1.2, 14.2e6, {}}, "30 m, VF 0.91, Z0 450 Ohm, 1.2 dB/100 m at 14.2 MHz"},
      {"1e1,.8,3e2,0@1", {10, 0.8, 300, 0, 1e6, {}}, "10 m, VF 0.8, Z0 300 Ohm, lossless"},
      {"rg-58:12.5", {12.5, 0.66, 50, 20, 150e6, "RG-58"}, "RG-58, 12.5 m, VF 0.66, Z0 50 Ohm, 20 dB/100 m at 150 MHz"},
      {"LMR-400:40",
       {40, 0.85, 50, 4.9, 150e6, "LMR-400"},
       "LMR-400, 40 m, VF 0.85, Z0 50 Ohm, 4.9 dB/100 m at 150 MHz"},
      {"Window-450:20",
       {20, 0.91, 450, 1, 100e6, "450 Ohm window line"},
       "450 Ohm window line, 20 m, VF 0.91, Z0 450 Ohm, 1 dB/100 m at 100 MHz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const ParsedFeedLine parsed = ParseFeedLine(c.text);
    ASSERT_TRUE(parsed.line) << parsed.problem;
    EXPECT_EQ(parsed.line->lengthMetres, c.line.lengthMetres);
    EXPECT_EQ(parsed.line->velocityFactor, c.line.velocityFactor);
    EXPECT_EQ(parsed.line->z0Ohms, c.line.z0Ohms);
    EXPECT_EQ(parsed.line->lossDbPer100m, c.line.lossDbPer100m);
    EXPECT_EQ(parsed.line->lossFrequencyHz, c.line.lossFrequencyHz);
    EXPECT_EQ(parsed.line->cableName, c.line.cableName);
    EXPECT_EQ(DescribeFeedLine(*parsed.line), c.described);
  }
}

// A line kept as text (the desktop keeps its feed line so) comes back as
// the same line, a preset's with its name, one edited after it was picked
// without it.
TEST(FeedLineTextTest, WritesALineItReadsBackUnchanged) {
  FeedLine editedRg58 = LineOfCable(*CablePresetNamed("rg-58"), 7);
  editedRg58.lossDbPer100m = 21;
  editedRg58.cableName = {};
  const struct {
    FeedLine line;
    const char* text;
  } cases[] = {
      {LineOfCable(*CablePresetNamed("rg-58"), 12.5), "rg-58:12.5"},
      {LineOfCable(*CablePresetNamed("twin-300"), 0.1 + 0.2), "twin-300:0.30000000000000004"},
      {editedRg58, "7,0.66,50,21@150"},
      {{3, 1, 75, 0, 0, {}}, "3,1,75"},
      {{30, 0.91, 450, 1.2, 14.2e6, {}}, "30,0.91,450,1.2@14.2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FeedLineArgument(c.line), c.text);
    const ParsedFeedLine parsed = ParseFeedLine(FeedLineArgument(c.line));
    ASSERT_TRUE(parsed.line) << parsed.problem;
    EXPECT_EQ(*parsed.line, c.line) << DescribeFeedLine(*parsed.line);
  }
}

TEST(FeedLineTextTest, SaysWhatIsWrongWithAValue) {
  const std::string forms = "takes LENGTH,VF[,Z0[,LOSS@FREQ]] or CABLE:LENGTH, not ";
  const std::string length = "takes a length in metres above 0, not ";
  const std::string velocity = "takes a velocity factor above 0 and at most 1, not ";
  const std::string loss = "takes a loss as DB@MHZ (dB per 100 m, 0 or more, at a frequency in MHz above 0), not ";
  const struct {
    const char* text;
    std::string problem;
  } cases[] = {
      {"", forms + "\"\"."},
      {"12.5", forms + "\"12.5\"."},
      {"1,0.66,50,3@10,7", forms + "\"1,0.66,50,3@10,7\"."},
      {"0,0.66", length + "\"0\"."},
      {"-2,0.66", length + "\"-2\"."},
      {"12 m,0.66", length + "\"12 m\"."},
      {"inf,0.66", length + "\"inf\"."},
      {"1e999,0.66", length + "\"1e999\"."},
      {"5,1.5", velocity + "\"1.5\"."},
      {"5,0", velocity + "\"0\"."},
      {"5,", velocity + "\"\"."},
      {"5,0.66,-50", "takes a Z0 in ohms above 0, not \"-50\"."},
      {"5,0.66,50,3", loss + "\"3\"."},
      {"5,0.66,50,3@0", loss + "\"3@0\"."},
      {"5,0.66,50,-1@10", loss + "\"-1@10\"."},
      {"5,0.66,50,1@2@3", loss + "\"1@2@3\"."},
      {"rg-59:10",
       "takes one of the cables rg-58, rg-8x, rg-213, lmr-400, aircell-7, ecoflex-10, window-450, twin-300 before the "
       "colon, not \"rg-59\"."},
      {"rg-58:", length + "\"\"."},
      {"rg-58:10:2", length + "\"10:2\"."},
  };
  for (const auto& c : cases) {
    const ParsedFeedLine parsed = ParseFeedLine(c.text);
    EXPECT_FALSE(parsed.line) << c.text;
    EXPECT_EQ(parsed.problem, c.problem) << c.text;
  }
}

}  // namespace
}  // namespace lobeset
