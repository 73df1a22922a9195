// A sweep seen at the other end of a feed line and against another
// reference: the line model's own impedances, S11 against the chosen Z0,
// the minimum and bands found again, and a line taken out and put back in
// giving the sweep back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <vector>

#include "line/cable_presets.h"
#include "preview/preview_view.h"
#include "preview/sweep_envelope.h"
#include "tests/support/archive_writer.h"
#include "tests/support/preview_fixture.h"

namespace lobeset {
namespace {

using testing::PreviewOfArchive;
using Complex = std::complex<double>;

constexpr InstrumentKind kQz16 = 5;  // direct impedance: R and X as stored

// A dipole-like sweep from 1 to 30 MHz, a point a megahertz; point 13
// (14 MHz) holds no number.
SweepPreview Measured() {
  std::vector<CLobeSet> records;
  for (int i = 0; i < 30; ++i) {
    const double mhz = 1 + i;
    const double r = i == 13 ? std::numeric_limits<double>::quiet_NaN() : 20 + 3 * mhz;
    records.emplace_back(static_cast<std::uint32_t>(mhz * 1e6), tools::DirectImpedancePayload(r, 40 * (mhz - 9)));
  }
  return PreviewOfArchive(records, tools::DescriptionNaming(kQz16), kQz16, EffectiveDefaults());
}

PreviewView Through(const FeedLine& line, LineEnd measuredAt, LineEnd shownAt,
                    std::optional<double> reference = std::nullopt) {
  return {line, measuredAt, shownAt, reference};
}

TEST(PreviewViewTest, PointsAreTheLineModelsImpedancesAgainstTheChosenReference) {
  const SweepPreview measured = Measured();
  const FeedLine rg58 = LineOfCable(*CablePresetNamed("rg-58"), 12.5);
  const struct {
    PreviewView view;
    double reference;
    Complex (*expected)(const FeedLine&, Complex, double);
  } cases[] = {
      {Through(rg58, LineEnd::Analyzer, LineEnd::Antenna), 50, ImpedanceAtFarEnd},
      {Through(rg58, LineEnd::Antenna, LineEnd::Analyzer, 75), 75, ImpedanceThroughLine},
      {Through(rg58, LineEnd::Antenna, LineEnd::Antenna, 75), 75, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    const SweepPreview viewed = ViewedPreview(measured, c.view);
    ASSERT_EQ(viewed.points.size(), measured.points.size());
    EXPECT_EQ(viewed.referenceOhms, c.reference);
    for (const std::size_t i : {0u, 6u, 12u, 29u}) {
      const PreviewPoint& was = measured.points[i];
      const PreviewPoint& is = viewed.points[i];
      const Complex z = c.expected ? c.expected(rg58, {was.R, was.X}, was.frequencyMHz * 1e6) : Complex(was.R, was.X);
      EXPECT_EQ(is.frequencyMHz, was.frequencyMHz);
      EXPECT_EQ(is.R, z.real()) << i;
      EXPECT_EQ(is.X, z.imag()) << i;
      const Complex s11 = (z - c.reference) / (z + c.reference);
      EXPECT_NEAR(is.s11Re, s11.real(), 1e-12) << i;
      EXPECT_NEAR(is.s11Im, s11.imag(), 1e-12) << i;
      EXPECT_NEAR(is.swr, (1 + std::abs(s11)) / (1 - std::abs(s11)), 1e-9 * is.swr) << i;
      EXPECT_NEAR(is.returnLossDb, -20 * std::log10(std::abs(s11)), 1e-9) << i;
    }
    EXPECT_TRUE(std::isnan(viewed.points[13].gamma));
    EXPECT_EQ(viewed.undefinedPoints, 1u);
    // The minimum and the bands are the viewed sweep's own.
    std::size_t lowest = 0;
    for (std::size_t i = 0; i < viewed.points.size(); ++i)
      if (viewed.points[i].swr < viewed.points[lowest].swr || std::isnan(viewed.points[lowest].swr)) lowest = i;
    EXPECT_EQ(viewed.minimumSwrIndex, lowest);
    const std::vector<SwrBand> bands = SwrBandsAt(viewed.points, kSwrBandLimit);
    ASSERT_EQ(viewed.swrBands.size(), bands.size());
    for (std::size_t b = 0; b < bands.size(); ++b) EXPECT_EQ(viewed.swrBands[b].first, bands[b].first);
  }
  // A lossy line of the reference's impedance hides part of every mismatch
  // (|S11| falls by its loss twice over): at the antenna, SWR is higher at
  // every point.
  const SweepPreview atAntenna = ViewedPreview(measured, cases[0].view);
  for (std::size_t i = 0; i < measured.points.size(); ++i) {
    if (i == 13) continue;
    EXPECT_GT(atAntenna.points[i].swr, measured.points[i].swr) << i;
  }
}

// Taking a lossy line out and putting it back in again gives the measured
// impedances back, to a few parts in 10^10 of their size (tanh of a lossy
// line's length, and Z0 +- Z tanh of lines near a quarter wave, lose a few
// digits each way).
TEST(PreviewViewTest, ALineTakenOutAndPutBackGivesTheSweepBack) {
  const SweepPreview measured = Measured();
  for (const CablePreset& cable : CablePresets()) {
    for (const double metres : {0.7, 12.5, 60.0}) {
      SCOPED_TRACE(::testing::Message() << cable.key << " " << metres << " m");
      const FeedLine line = LineOfCable(cable, metres);
      const SweepPreview atAntenna = ViewedPreview(measured, Through(line, LineEnd::Analyzer, LineEnd::Antenna));
      const SweepPreview back = ViewedPreview(atAntenna, Through(line, LineEnd::Antenna, LineEnd::Analyzer));
      for (std::size_t i = 0; i < measured.points.size(); ++i) {
        if (i == 13) continue;
        const double size = std::abs(Complex(measured.points[i].R, measured.points[i].X));
        EXPECT_NEAR(back.points[i].R, measured.points[i].R, 1e-10 * size) << i;
        EXPECT_NEAR(back.points[i].X, measured.points[i].X, 1e-10 * size) << i;
        EXPECT_NEAR(back.points[i].swr, measured.points[i].swr, 1e-9 * measured.points[i].swr) << i;
      }
      EXPECT_EQ(back.minimumSwrIndex, measured.minimumSwrIndex);
    }
  }
}

// Shown where it was measured, at its own reference, a sweep is left as it
// is; an envelope that a view changes is no longer exact.
TEST(PreviewViewTest, AViewThatChangesNothingLeavesTheSweepAndAnEnvelopeIsExactOnlyThen) {
  const SweepPreview measured = Measured();
  const FeedLine line = LineOfCable(*CablePresetNamed("rg-213"), 30);
  for (const PreviewView& same : {Through(line, LineEnd::Analyzer, LineEnd::Analyzer),
                                  Through(line, LineEnd::Antenna, LineEnd::Antenna, measured.referenceOhms)}) {
    const SweepPreview viewed = ViewedPreview(measured, same);
    ASSERT_EQ(viewed.points.size(), measured.points.size());
    for (std::size_t i = 0; i < measured.points.size(); ++i) {
      EXPECT_EQ(std::memcmp(&viewed.points[i], &measured.points[i], sizeof(PreviewPoint)), 0) << i;
    }
    EXPECT_TRUE(ViewIsExact(same, measured));
  }

  tools::ArchiveContents contents;
  contents.points = tools::SyntheticSweep(kQz16, 4000, 1'000'000, 30'000'000);
  contents.description = tools::DescriptionNaming(kQz16);
  const std::vector<std::uint8_t> bytes = tools::EncodeArchive(contents);
  const Result<SweepPreview> envelope = LoadSweepEnvelope(MemoryByteSource(bytes), 64, kQz16, EffectiveDefaults());
  ASSERT_TRUE(envelope.ok());
  EXPECT_TRUE(ViewIsExact(Through(line, LineEnd::Antenna, LineEnd::Antenna), *envelope));
  EXPECT_FALSE(ViewIsExact(Through(line, LineEnd::Analyzer, LineEnd::Antenna), *envelope));
  EXPECT_FALSE(ViewIsExact(Through(line, LineEnd::Antenna, LineEnd::Antenna, 75), *envelope));
  EXPECT_TRUE(ViewIsExact(Through(line, LineEnd::Analyzer, LineEnd::Antenna), measured));
}

}  // namespace
}  // namespace lobeset
