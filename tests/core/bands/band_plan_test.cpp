// Band plans: the built-in regions' bands hold together, and a user's plan
// reads as written or fails naming the line and what is wrong with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bands/band_plan.h"

namespace lobeset {
namespace {

TEST(BandPlan, BuiltInPlansHaveOrderedBandsWithTheirRegionsEdges) {
  struct Row {
    const char* key;
    const char* name;
    std::vector<AmateurBand> some;  // a few bands each region has its own edges for
    bool hasFourMetres;
  };
  const std::vector<Row> rows = {
      {"iaru1", "IARU Region 1", {{"160 m", 1.81, 2.0}, {"40 m", 7.0, 7.2}, {"2 m", 144, 146}}, true},
      {"IARU2", "IARU Region 2", {{"80 m", 3.5, 4.0}, {"40 m", 7.0, 7.3}, {"6 m", 50, 54}}, false},
      {"iaru3", "IARU Region 3", {{"80 m", 3.5, 3.9}, {"40 m", 7.0, 7.2}, {"2 m", 144, 148}}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    const std::optional<IaruRegion> region = BuiltInPlanKey(row.key);
    ASSERT_TRUE(region);
    EXPECT_EQ(BuiltInPlanKey(KeyOfBuiltInPlan(*region)), region);
    const BandPlan plan = BuiltInBandPlan(*region);
    EXPECT_EQ(plan.name, row.name);
    for (const AmateurBand& band : row.some)
      EXPECT_NE(std::find(plan.bands.begin(), plan.bands.end(), band), plan.bands.end()) << band.name;
    ASSERT_FALSE(plan.bands.empty());
    EXPECT_EQ(plan.bands.front().name, "160 m");
    EXPECT_EQ(plan.bands.back().name, "70 cm");
    bool fourMetres = false;
    for (std::size_t i = 0; i < plan.bands.size(); ++i) {
      const AmateurBand& band = plan.bands[i];
      EXPECT_LT(band.lowMHz, band.highMHz) << band.name;
      if (i > 0) {
        EXPECT_LT(plan.bands[i - 1].highMHz, band.lowMHz) << band.name;
      }
      fourMetres = fourMetres || band.name == "4 m";
    }
    EXPECT_EQ(fourMetres, row.hasFourMetres);
  }
  EXPECT_FALSE(BuiltInPlanKey("iaru4"));
  EXPECT_FALSE(BuiltInPlanKey("iaru"));
}

TEST(BandPlan, ReadsAUsersPlanWithCommentsBlanksAndNamesOfSeveralWords) {
  const Result<BandPlan> plan = ParseBandPlan(
      "# my antennas\r\n"
      "\n"
      "40m 7.0 7.2\r\n"
      "  ; the channels\n"
      "60 m channels\t5.3515   5.3665\n"
      "! the high end\n"
      "10m 28 2.97e1",
      "shack.txt");
  ASSERT_TRUE(plan.ok()) << Message(plan.status());
  EXPECT_EQ(plan->name, "shack.txt");
  const std::vector<AmateurBand> expected = {{"40m", 7.0, 7.2}, {"60 m channels", 5.3515, 5.3665}, {"10m", 28, 29.7}};
  EXPECT_EQ(plan->bands, expected);
}

TEST(BandPlan, RefusesALineThatIsNoBandNamingTheLine) {
  struct Row {
    const char* text;
    const char* message;
  };
  const std::vector<Row> rows = {
      {"40m 7.0\n", "Line 1: expected a band's name and its lower and upper edge in MHz, as in \"40m 7.0 7.2\"."},
      {"# ok\n40m 7,0 7,2\n", "Line 2: \"7,0\" is not a frequency in MHz (write it as in 7.05, with a point)."},
      {"40m 7.0 7.2MHz\n", "Line 1: \"7.2MHz\" is not a frequency in MHz (write it as in 7.05, with a point)."},
      {"20m 14 14.35\n40m 7.2 7.0\n", "Line 2: the lower edge 7.2 MHz is not below the upper edge 7.0 MHz."},
      {"x 7 7\n", "Line 1: the lower edge 7 MHz is not below the upper edge 7 MHz."},
      {"dc -1 2\n", "Line 1: the edge \"-1\" is not a frequency above 0 MHz."},
      {"far 1 1e999\n", "Line 1: the edge \"1e999\" is not a frequency above 0 MHz."},
      {"20m 14 14.35\n4\x1b[2K0m 7.0 7.2\n", "Line 2: the line holds control characters or bytes that are not UTF-8."},
      {"40m\xff 7.0 7.2\n", "Line 1: the line holds control characters or bytes that are not UTF-8."},
      {"# \x1b]0;title\x07\n40m 7.0 7.2\n", "Line 1: the line holds control characters or bytes that are not UTF-8."},
      {"# nothing\n\n", "The band plan holds no band."},
      {"", "The band plan holds no band."},
  };
  for (const Row& row : rows) {
    const Result<BandPlan> plan = ParseBandPlan(row.text, "plan");
    ASSERT_FALSE(plan.ok()) << row.text;
    EXPECT_EQ(Message(plan.status()), row.message) << row.text;
  }
}

}  // namespace
}  // namespace lobeset
