// Two sweeps compared before and after a change: the resonance each is used
// at, the bandwidth around its lowest SWR, and the line that says how they
// moved; on figures made up by hand, and once from sweeps read as the
// program reads them.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "preview/before_after.h"
#include "preview/preview_texts.h"
#include "tests/support/archive_writer.h"
#include "tests/support/preview_fixture.h"

namespace lobeset {
namespace {

SweepNumbers Numbers(std::optional<double> minimumAt, std::vector<double> zeros, std::vector<SwrDip> dips,
                     std::vector<SwrBand> bands, double swrLimit = 2) {
  SweepNumbers numbers;
  numbers.swrLimit = swrLimit;
  numbers.minimumAtMHz = minimumAt;
  if (minimumAt) numbers.minimumSwr = 1.5;
  numbers.reactanceZerosMHz = std::move(zeros);
  numbers.swrDips = std::move(dips);
  numbers.bands = std::move(bands);
  return numbers;
}

TEST(BeforeAfter, TheResonanceAndBandwidthAreTheOnesAroundTheLowestSwr) {
  struct Case {
    const char* name;
    SweepNumbers numbers;
    std::optional<double> resonance, bandwidth;
  };
  const std::vector<Case> cases = {
      // Of two reactance zeros the one nearer the lowest SWR, though a dip is nearer still.
      {"zeros and dips", Numbers(7.25, {7.0, 7.3}, {{7.26, 1.5}}, {{0, 3, 6.9, 7.05}, {10, 20, 7.2, 7.4}}), 7.3,
       7.4 - 7.2},
      // No zero: the dip nearest the lowest SWR, which is its own band's.
      {"dips only", Numbers(7.1, {}, {{6.5, 1.9}, {7.1, 1.5}}, {{0, 1, 6.45, 6.55}, {4, 9, 7.0, 7.25}}), 7.1, 0.25},
      // A lowest SWR above the limit: no band, no dip, no resonance without a zero.
      {"above the limit", Numbers(7.1, {}, {}, {}), std::nullopt, std::nullopt},
      // The lowest SWR between two bands is in neither.
      {"between bands", Numbers(7.1, {7.12}, {}, {{0, 3, 6.9, 7.05}, {10, 20, 7.2, 7.4}}), 7.12, std::nullopt},
      // Without a finite SWR anywhere there is nothing to be near.
      {"no finite SWR", Numbers(std::nullopt, {7.0}, {}, {}), std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResonanceNearMinimum(c.numbers), c.resonance) << c.name;
    EXPECT_EQ(BandwidthAroundMinimum(c.numbers), c.bandwidth) << c.name;
  }
}

TEST(BeforeAfter, TheLineSaysHowEachFigureMoved) {
  struct Case {
    const char* name;
    BeforeAfter change;
    int decimals;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"every figure",
       {2, {14.0, 14.1}, {0.7, 0.8}, {1.11, 1.05}},
       3,
       "Resonance 14.000 MHz → 14.100 MHz (+100 kHz) · bandwidth at SWR ≤ 2 700 kHz → 800 kHz (+100 kHz) · "
       "minimum SWR 1.11 → 1.05 (−0.06)"},
      {"lower, finer and at another limit",
       {1.5, {7.1502, 7.1313}, {0.04, 0.025}, {1.2, 1.45}},
       4,
       "Resonance 7.1502 MHz → 7.1313 MHz (−18.9 kHz) · bandwidth at SWR ≤ 1.5 40.0 kHz → 25.0 kHz (−15.0 kHz) · "
       "minimum SWR 1.20 → 1.45 (+0.25)"},
      {"figures a sweep lacks",
       {2, {std::nullopt, 14.05}, {0.3, std::nullopt}, {2.5, 1.8}},
       3,
       "Resonance none → 14.050 MHz · bandwidth at SWR ≤ 2 300 kHz → none · minimum SWR 2.50 → 1.80 (−0.70)"},
      // A move smaller than the last digit shown has no sign.
      {"unchanged",
       {2, {14.0, 14.0002}, {0.7, 0.7}, {1.11, 1.11}},
       3,
       "Resonance 14.000 MHz → 14.000 MHz (0 kHz) · bandwidth at SWR ≤ 2 700 kHz → 700 kHz (0 kHz) · "
       "minimum SWR 1.11 → 1.11 (0.00)"},
  };
  for (const Case& c : cases) EXPECT_EQ(BeforeAfterText(c.change, c.decimals), c.text) << c.name;
}

// Two sweeps of R = 50 Ohm against 50 Ohm, 1 to 8 MHz (SWR <= 2 where
// |X| <= 35.4 Ohm): the second's reactance is about the first's a megahertz
// earlier, so its resonance is a megahertz lower, and its band a point wider.
TEST(BeforeAfter, ComparesSweepsAsReadFromArchives) {
  const auto preview = [](const std::vector<double>& x) {
    std::vector<CLobeSet> records;
    std::uint32_t hz = 1'000'000;
    for (const double reactance : x) {
      records.emplace_back(hz, tools::DirectImpedancePayload(50, reactance));
      hz += 1'000'000;
    }
    return testing::PreviewOfArchive(records, tools::DescriptionNaming(5), 0, EffectiveDefaults());
  };
  const SweepNumbers before = ComputeSweepNumbers(preview({-60, -45, -30, -10, 10, 30, 45, 60}));
  const SweepNumbers after = ComputeSweepNumbers(preview({-45, -30, -10, 10, 30, 33, 45, 60}));
  const BeforeAfter change = CompareBeforeAfter(before, after);
  EXPECT_EQ(change.resonanceMHz.before, 4.5);
  EXPECT_EQ(change.resonanceMHz.after, 3.5);
  EXPECT_EQ(change.bandwidthMHz.before, 3.0);  // 3 to 6 MHz
  EXPECT_EQ(change.bandwidthMHz.after, 4.0);   // 2 to 6 MHz
  EXPECT_EQ(BeforeAfterText(change, 3),
            "Resonance 4.500 MHz → 3.500 MHz (−1000 kHz) · bandwidth at SWR ≤ 2 3000 kHz → 4000 kHz (+1000 kHz) · "
            "minimum SWR " +
                texts::SwrText(*before.minimumSwr) + " → " + texts::SwrText(*after.minimumSwr) + " (0.00)");
}

}  // namespace
}  // namespace lobeset
