// A sweep's figures for scripts: span, minimum SWR, reactance zeros, SWR
// dips and bandwidths, on small sweeps whose R and X are chosen so that each
// figure can be worked out by hand.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "preview/preview_texts.h"
#include "preview/sweep_numbers.h"
#include "tests/support/archive_writer.h"
#include "tests/support/preview_fixture.h"

namespace lobeset {
namespace {

constexpr InstrumentKind kQz16 = 5;  // direct impedance, no compensation by default

struct Band {
  double low, high;
};
struct Dip {
  double mhz, swr;
};

// R = 50 ohms everywhere against 50 ohms: SWR <= 2 exactly where |X| <=
// 35.36 ohms, SWR <= 3 where |X| <= 57.7 ohms, and the SWR grows with |X|.
struct Case {
  const char* name;
  std::vector<double> x;  // at 1, 2, 3, ... MHz
  double swrLimit;
  std::vector<double> zeros;
  std::vector<Band> bands;
  std::vector<double> dipsAt;
  double minimumAt;
};

SweepPreview PreviewOf(const std::vector<double>& x) {
  std::vector<CLobeSet> records;
  std::uint32_t hz = 1'000'000;
  for (const double reactance : x) {
    records.emplace_back(hz, tools::DirectImpedancePayload(50, reactance));
    hz += 1'000'000;
  }
  return testing::PreviewOfArchive(records, tools::DescriptionNaming(kQz16), 0, EffectiveDefaults());
}

TEST(SweepNumbers, FindsTheResonancesBandsAndDipsOfHandMadeSweeps) {
  const std::vector<Case> cases = {
      // X rising through zero halfway between 4 and 5 MHz.
      {"one resonance", {-45, -35, -25, -5, 5, 25, 35, 45}, 2, {4.5}, {{2, 7}}, {4}, 4},
      // Through zero upwards near 2.33 MHz and down again near 6.67 MHz: two
      // bands, each with its own dip.
      {"two resonances",
       {-40, -10, 20, 60, 60, 20, -10, -40},
       2,
       {2 + 10.0 / 30, 6 + 20.0 / 30},
       {{2, 3}, {6, 7}},
       {2, 7},
       2},
      // A point at X = 0 (give or take the formulas' rounding) is one zero.
      {"zero at a point", {-30, 0, 30}, 2, {2}, {{1, 3}}, {2}, 2},
      {"no resonance", {100, 80, 90, 120}, 2, {}, {}, {}, 2},
      // At SWR 3 the band of the first sweep takes in 1 and 8 MHz too.
      {"wider limit", {-45, -35, -25, -5, 5, 25, 35, 45}, 3, {4.5}, {{1, 8}}, {4}, 4},
      // At 1.25 the two bands of the second sweep shrink to their dips.
      {"narrower limit",
       {-40, -10, 20, 60, 60, 20, -10, -40},
       1.25,
       {2 + 10.0 / 30, 6 + 20.0 / 30},
       {{2, 2}, {7, 7}},
       {2, 7},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SweepPreview preview = PreviewOf(c.x);
    const SweepNumbers numbers = ComputeSweepNumbers(preview, c.swrLimit);

    EXPECT_EQ(numbers.points, c.x.size());
    EXPECT_EQ(numbers.firstMHz, 1.0);
    EXPECT_EQ(numbers.lastMHz, static_cast<double>(c.x.size()));
    EXPECT_EQ(numbers.minimumAtMHz, c.minimumAt);
    EXPECT_EQ(numbers.minimumSwr, preview.points[static_cast<std::size_t>(c.minimumAt) - 1].swr);
    ASSERT_EQ(numbers.reactanceZerosMHz.size(), c.zeros.size());
    for (std::size_t i = 0; i < c.zeros.size(); ++i) EXPECT_NEAR(numbers.reactanceZerosMHz[i], c.zeros[i], 1e-9);
    ASSERT_EQ(numbers.bands.size(), c.bands.size());
    ASSERT_EQ(numbers.swrDips.size(), c.bands.size());
    for (std::size_t i = 0; i < c.bands.size(); ++i) {
      EXPECT_EQ(numbers.bands[i].lowMHz, c.bands[i].low);
      EXPECT_EQ(numbers.bands[i].highMHz, c.bands[i].high);
      EXPECT_EQ(numbers.swrDips[i].frequencyMHz, c.dipsAt[i]);
      EXPECT_EQ(numbers.swrDips[i].swr, preview.points[static_cast<std::size_t>(c.dipsAt[i]) - 1].swr);
      EXPECT_LE(numbers.swrDips[i].swr, c.swrLimit);
    }
  }
}

TEST(SweepNumbers, AReactanceOfExactlyZeroIsOneZeroNotOneFromEachSide) {
  SweepPreview preview;
  for (const auto& [mhz, x] : std::vector<std::pair<double, double>>{{1, -30}, {2, 0}, {3, 30}, {4, 0}}) {
    preview.points.push_back({.frequencyMHz = mhz, .R = 50, .X = x});
  }
  EXPECT_EQ(ComputeSweepNumbers(preview).reactanceZerosMHz, (std::vector<double>{2, 4}));
}

TEST(SweepNumbers, AnEmptySweepHasNoFigures) {
  const SweepNumbers numbers = ComputeSweepNumbers(PreviewOf({}), 1.5);
  EXPECT_EQ(numbers.points, 0u);
  EXPECT_FALSE(numbers.firstMHz || numbers.lastMHz || numbers.minimumSwr || numbers.minimumAtMHz);
  EXPECT_TRUE(numbers.reactanceZerosMHz.empty() && numbers.bands.empty() && numbers.swrDips.empty());
}

TEST(SweepNumbers, BandTextsNameTheirLimit) {
  const SweepPreview preview = PreviewOf({-45, -35, -25, -5, 5, 25, 35, 45});
  // At 2 the wording is the preview's, unchanged.
  EXPECT_EQ(texts::SwrBandText(preview, preview.swrBands, 2), texts::SwrBandText(preview));
  EXPECT_EQ(texts::SwrBandText(preview, ComputeSweepNumbers(preview, 3).bands, 3),
            "SWR ≤ 3 from 1.000 to 8.000 MHz (7000 kHz)");
  EXPECT_EQ(texts::SwrBandText(preview, ComputeSweepNumbers(preview, 1.01).bands, 1.01), "SWR stays above 1.01");
}

}  // namespace
}  // namespace lobeset
