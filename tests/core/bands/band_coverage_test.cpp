// Band coverage on sweeps of a few points whose SWR is set by hand, so that
// each crossing of the limit can be worked out on paper: SWR changes
// linearly between points.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "bands/band_coverage.h"
#include "bands/band_figures.h"

namespace lobeset {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::vector<PreviewPoint> Sweep(const std::vector<std::pair<double, double>>& mhzAndSwr) {
  std::vector<PreviewPoint> points;
  for (const auto& [mhz, swr] : mhzAndSwr) points.push_back({mhz, 50, 0, 0, 0, 0, swr, 0});
  return points;
}

struct Expected {
  const char* band;
  double inSpanLow, inSpanHigh;
  bool partly;
  double coveredMHz;
};

struct Case {
  const char* name;
  std::vector<std::pair<double, double>> sweep;
  std::vector<Expected> coverage;
};

TEST(BandCoverage, SharesOfTheBandsInTheSpanWithInterpolatedEdges) {
  const BandPlan plan{"test", {{"80 m", 3.5, 3.8}, {"40 m", 7.0, 7.2}, {"30 m", 10.1, 10.15}, {"20 m", 14.0, 14.35}}};
  const std::vector<Case> cases = {
      // In at 1/3 of the way from 7.0 down to 6.9 (outside the band), out at
      // 0.8/1.3 of the way from 7.1 to 7.2.
      {"one run across the lower edge",
       {{6.9, 3}, {7.0, 1.5}, {7.1, 1.2}, {7.2, 2.5}, {7.3, 4}},
       {{"40 m", 7.0, 7.2, false, 0.1 + 0.1 * 0.8 / 1.3}}},
      // Two runs inside the band add up; 30 m lies beyond the span.
      {"two runs",
       {{7.0, 2.5}, {7.05, 1.5}, {7.1, 3}, {7.15, 1.0}, {7.2, 2.0}},
       {{"40 m", 7.0, 7.2, false, 0.05 * (0.5 / 1 + 0.5 / 1.5) + 0.05 * (1 / 2.0) + 0.05}}},
      // The span ends inside 40 m and inside 80 m: only the part in the span counts.
      {"bands partly in the span",
       {{3.7, 1.5}, {5.0, 1.5}, {7.1, 1.5}},
       {{"80 m", 3.7, 3.8, true, 0.1}, {"40 m", 7.0, 7.1, true, 0.1}}},
      // A band touching the span's end only is not in it; nothing at the limit.
      {"touching and uncovered", {{7.2, 3}, {10.12, 3}}, {{"30 m", 10.1, 10.12, true, 0}}},
      // A point without S11 or with a total reflection stops a run at the last
      // point with a finite SWR; no crossing is made up towards it.
      {"undefined and infinite neighbours",
       {{13.9, kNaN}, {14.0, 1.2}, {14.1, 1.2}, {14.2, kInf}, {14.3, 1.0}, {14.4, 1.0}},
       {{"20 m", 14.0, 14.35, false, 0.1 + 0.05}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<PreviewPoint> points = Sweep(c.sweep);
    const std::vector<BandCoverage> coverage = CoverageOfBands(points, plan, 2);
    const std::vector<Expected>& expected = c.coverage;
    ASSERT_EQ(coverage.size(), expected.size());
    for (std::size_t i = 0; i < coverage.size(); ++i) {
      const BandCoverage& got = coverage[i];
      const Expected& want = expected[i];
      EXPECT_EQ(got.band.name, want.band);
      EXPECT_DOUBLE_EQ(got.inSpan.lowMHz, want.inSpanLow);
      EXPECT_DOUBLE_EQ(got.inSpan.highMHz, want.inSpanHigh);
      EXPECT_EQ(got.partlyInSpan, want.partly);
      EXPECT_NEAR(got.coveredMHz, want.coveredMHz, 1e-12);
      EXPECT_NEAR(got.share, want.coveredMHz / (want.inSpanHigh - want.inSpanLow), 1e-12);
    }
  }
}

TEST(BandCoverage, NoSweepNoBands) {
  const BandPlan plan{"test", {{"40 m", 7.0, 7.2}}};
  EXPECT_TRUE(CoverageOfBands({}, plan, 2).empty());
  EXPECT_TRUE(CoverageOfBands(Sweep({{7.1, 1.0}}), plan, 2).empty());  // a span of no width
}

TEST(BandCoverage, RangesKeepTheRunsOfTheBandsAtALimitAndWidenThem) {
  const std::vector<PreviewPoint> points = Sweep({{1, 1.0}, {2, 3}, {3, 1.5}, {4, 1.5}, {5, 2.5}});
  const std::vector<SwrBand> runs = SwrBandsAt(points, 2);
  const std::vector<FrequencyRange> ranges = SwrRangesAt(points, 2);
  ASSERT_EQ(runs.size(), 2u);
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_DOUBLE_EQ(ranges[0].lowMHz, 1);
  EXPECT_DOUBLE_EQ(ranges[0].highMHz, 1.5);
  EXPECT_DOUBLE_EQ(ranges[1].lowMHz, 3 - 0.5 / 1.5);
  EXPECT_DOUBLE_EQ(ranges[1].highMHz, 4.5);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_LE(ranges[i].lowMHz, runs[i].lowMHz);
    EXPECT_GE(ranges[i].highMHz, runs[i].highMHz);
  }
}

TEST(BandCoverage, TextSaysWhichPartOfABandIsInTheSpan) {
  const AmateurBand twenty{"20 m", 14.0, 14.35};
  const struct {
    FrequencyRange inSpan;
    bool partly;
    const char* text;
  } rows[] = {
      {{14.0, 14.35}, false, "20 m, 14.000 to 14.350 MHz: SWR ≤ 1.5 over 25.0 %"},
      {{14.0, 14.2}, true, "20 m, 14.000 to 14.350 MHz, in the span to 14.200 MHz: SWR ≤ 1.5 over 25.0 % of that part"},
      {{14.1, 14.35},
       true,
       "20 m, 14.000 to 14.350 MHz, in the span from 14.100 MHz: SWR ≤ 1.5 over 25.0 % of that part"},
      {{14.1, 14.2},
       true,
       "20 m, 14.000 to 14.350 MHz, in the span from 14.100 MHz to 14.200 MHz: SWR ≤ 1.5 over 25.0 % of that part"},
  };
  for (const auto& row : rows) {
    const BandCoverage coverage{twenty, row.inSpan, row.partly, 0, 0.25};
    EXPECT_EQ(BandCoverageText(coverage, 1.5, 3), row.text);
  }
  const BandPlan plan{"IARU Region 2", {twenty}};
  EXPECT_EQ(BandsHeadingText(plan, true), "Bands of IARU Region 2 in the span:");
  EXPECT_EQ(BandsHeadingText(plan, false), "No band of IARU Region 2 in the span");
  // A plan read from a file is named by its path, shown as a terminal can show it.
  EXPECT_EQ(BandsHeadingText(BandPlan{"plan\r.txt", plan.bands}, true), "Bands of 'plan'$'\\r''.txt' in the span:");
}

}  // namespace
}  // namespace lobeset
