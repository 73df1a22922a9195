// A sweep's figures found while its archive is read (LoadSweepNumbers, which
// holds none of its points: what lobeset2s1p --summary prints) against those
// of its whole preview held in memory: the numbers, the summary's texts and
// the band plan's lines, on made sweeps of every kind at several SWR limits.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "bands/band_figures.h"
#include "base/byte_source.h"
#include "impedance/instrument_kind.h"
#include "preview/preview_texts.h"
#include "preview/sweep_numbers.h"
#include "tests/support/archive_writer.h"

namespace lobeset {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string Number(const std::optional<double>& value) { return value ? Number(*value) : "none"; }

// Every field, each double in full, so that a difference shows where it is.
std::string Described(const SweepNumbers& n) {
  std::string text = "kind " + std::to_string(n.kind) + (n.kindNamedByArchive ? " named" : " fallback") +
                     (n.fromTouchstone ? " touchstone" : "") + ", Z0 " + Number(n.referenceOhms) + ", " +
                     std::to_string(n.points) + " points, " + std::to_string(n.undefinedPoints) + " undefined\n";
  text += "first " + Number(n.firstMHz) + " last " + Number(n.lastMHz) + " lowest " + Number(n.lowestMHz) +
          " highest " + Number(n.highestMHz) + "\n";
  text += "minimum " + Number(n.minimumSwr) + " at " + Number(n.minimumAtMHz) + " RL " + Number(n.minimumReturnLossDb) +
          ", limit " + Number(n.swrLimit) + "\nzeros";
  for (const double f : n.reactanceZerosMHz) text += " " + Number(f);
  text += "\ndips";
  for (const SwrDip& dip : n.swrDips) text += " " + Number(dip.swr) + "@" + Number(dip.frequencyMHz);
  text += "\nbands";
  for (const SwrBand& band : n.bands)
    text += " [" + std::to_string(band.first) + "-" + std::to_string(band.last) + " " + Number(band.lowMHz) + " " +
            Number(band.highMHz) + "]";
  text += "\nranges";
  for (const FrequencyRange& range : n.swrRanges) text += " " + Number(range.lowMHz) + "-" + Number(range.highMHz);
  return text;
}

std::string Described(const std::vector<BandFigures>& figures, double limit, int decimals) {
  std::string text;
  for (const BandFigures& band : figures) {
    text += BandLineText(band, limit, decimals) + " | covered " + Number(band.coverage.coveredMHz) + " share " +
            Number(band.coverage.share);
    if (band.trim) text += " trim " + Number(band.trim->resonanceMHz) + " " + Number(band.trim->relativeChange);
    text += "\n";
  }
  return text;
}

struct MadeSweep {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

MadeSweep Made(std::string name, InstrumentKind kind, std::vector<tools::ArchivePoint> points, bool named = true) {
  tools::ArchiveContents contents;
  contents.points = std::move(points);
  contents.description = named ? tools::DescriptionNaming(kind) : std::string("Sweep exported without analyzer name");
  return {std::move(name), tools::EncodeArchive(contents)};
}

// Points chosen to meet every rule's corner, repeated over more than one
// run of the reader: a reactance of exactly 0, an undefined S11, a total
// and an impossible reflection (SWR +inf) that end a band, bands on the
// sweep's first and last point, many bands.
std::vector<tools::ArchivePoint> RoughSweep() {
  const struct {
    double r, x;
  } pattern[] = {{50, 20}, {50, 0}, {50, -20}, {kNaN, 0}, {50, 25}, {0, 10}, {50, -30}, {-5, 0}, {50, 80}, {50, -15}};
  std::vector<tools::ArchivePoint> points;
  for (std::uint32_t i = 0; i < 5001; ++i) {
    const auto& p = pattern[i % std::size(pattern)];
    points.push_back({6'950'000 + 60 * i, tools::DirectImpedancePayload(p.r, p.x)});
  }
  return points;
}

std::vector<MadeSweep> Sweeps() {
  std::vector<MadeSweep> sweeps;
  for (InstrumentKind kind = 0; kind < kInstrumentKindCount; ++kind) {
    const bool direct = FamilyOf(kind) == FormulaFamily::DirectImpedance;
    for (int resonances = direct ? 0 : 1; resonances <= (direct ? 2 : 1); ++resonances) {
      sweeps.push_back(Made("kind " + std::to_string(kind) + ", " + std::to_string(resonances) + " resonances", kind,
                            tools::SyntheticSweep(kind, 3001, 1'000'000, 30'000'000, resonances)));
    }
  }
  // Part of 40 m in the span, the SWR at the limit between points.
  sweeps.push_back(Made("40 m, part", 5, tools::SyntheticSweep(5, 2999, 6'950'000, 7'150'000, 1)));
  sweeps.push_back(Made("rough", 5, RoughSweep()));
  sweeps.push_back(Made("kind not named", 5, tools::SyntheticSweep(5, 1001, 13'000'000, 15'000'000, 2), false));
  sweeps.push_back(Made("one point", 5, tools::SyntheticSweep(5, 1, 14'000'000, 14'000'000, 1)));
  sweeps.push_back(Made("no points", 5, {}));
  sweeps.push_back({"zero-length file", {}});
  return sweeps;
}

TEST(FiguresWhileRead, AreTheWholePreviewsNumbersTextsAndBands) {
  const CalibrationValues values = EffectiveDefaults();
  const InstrumentKind kindIfUnnamed = 9;
  const BandPlan plan = BuiltInBandPlan(IaruRegion::One);
  for (const MadeSweep& sweep : Sweeps()) {
    for (const double limit : {1.5, 2.0, 3.0}) {
      SCOPED_TRACE(sweep.name + ", SWR " + Number(limit));
      const Result<SweepPreview> preview = LoadSweepPreview(MemoryByteSource(sweep.bytes), kindIfUnnamed, values);
      const Result<SweepNumbers> read = LoadSweepNumbers(MemoryByteSource(sweep.bytes), kindIfUnnamed, values, limit);
      ASSERT_TRUE(preview.ok() && read.ok()) << Message(preview.status()) << Message(read.status());
      const SweepNumbers whole = ComputeSweepNumbers(*preview, limit);
      // The return loss too, worked out here for the one point shown.
      EXPECT_EQ(Described(*read), Described(whole));

      const int decimals = texts::FrequencyDecimals(*preview);
      EXPECT_EQ(texts::FrequencyDecimals(*read), decimals);
      EXPECT_EQ(texts::AnalyzerText(*read), texts::AnalyzerText(*preview));
      EXPECT_EQ(texts::MinimumSwrText(*read), texts::MinimumSwrText(*preview));
      EXPECT_EQ(texts::SwrBandText(*read), texts::SwrBandText(*preview, limit));
      EXPECT_EQ(texts::UndefinedPointsText(*read), texts::UndefinedPointsText(*preview));
      EXPECT_EQ(Described(FiguresOfBands(*read, plan), limit, decimals),
                Described(FiguresOfBands(*preview, whole, plan), limit, decimals));
    }
  }
}

// The rough sweep is what it is made for, or the comparison above proves
// little.
TEST(FiguresWhileRead, TheRoughSweepMeetsTheCorners) {
  const MadeSweep rough = Made("rough", 5, RoughSweep());
  const Result<SweepNumbers> read = LoadSweepNumbers(MemoryByteSource(rough.bytes), 5, EffectiveDefaults(), 2);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read->undefinedPoints, 500u);
  EXPECT_GT(read->bands.size(), 1000u);
  ASSERT_FALSE(read->bands.empty());
  EXPECT_EQ(read->bands.front().first, 0u);
  EXPECT_EQ(read->bands.back().last, 5000u);
  EXPECT_GT(read->reactanceZerosMHz.size(), 1000u);
}

}  // namespace
}  // namespace lobeset
