// A long sweep's envelope preview: what it holds is what the whole preview
// has at the same places, each block's extremes and the minimum and bands
// are the whole preview's, and its size does not follow the sweep's length.
// Points read again by their place, and the CSV file written from them, are
// the whole preview's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "preview/sweep_csv.h"
#include "preview/sweep_envelope.h"
#include "preview/sweep_preview.h"
#include "tests/support/archive_writer.h"

namespace lobeset {
namespace {

constexpr InstrumentKind kQz16 = 5;
constexpr InstrumentKind kQz18 = 7;

bool Same(const PreviewPoint& a, const PreviewPoint& b) { return std::memcmp(&a, &b, sizeof(PreviewPoint)) == 0; }

std::vector<std::uint8_t> Archive(std::vector<tools::ArchivePoint> points, InstrumentKind kind) {
  tools::ArchiveContents archive;
  archive.points = std::move(points);
  archive.description = tools::DescriptionNaming(kind);
  archive.countForm = tools::CountForm::Long;
  return tools::EncodeArchive(archive);
}

// Several SWR <= 2 bands, one ending on the last point, reflections of 1 and
// beyond (SWR +inf), points with no S11, and the same lowest SWR twice.
std::vector<tools::ArchivePoint> BandedSweep(std::uint32_t count) {
  std::vector<tools::ArchivePoint> points;
  for (std::uint32_t i = 0; i < count; ++i) {
    const double phase = std::sin(i * 0.0131) + 0.3 * std::cos(i * 0.071);
    double r = 50 + 60 * phase, x = 40 * std::cos(i * 0.017);
    if (i % 997 == 0) r = -5;    // |S11| > 1
    if (i % 1999 == 0) r = NAN;  // S11 undefined
    if (i == count / 3 || i == 2 * count / 3) r = 50, x = 0;
    if (i + 1 == count) r = 50, x = 1;
    points.push_back({5'000'000 + 1'000 * i, tools::DirectImpedancePayload(r, x), 0});
  }
  return points;
}

struct Case {
  const char* name;
  std::vector<std::uint8_t> bytes;
  std::size_t blocks;
};

TEST(SweepEnvelope, HoldsTheWholePreviewsExtremesOfEachBlockItsMinimumAndItsBands) {
  const std::vector<Case> cases = {
      {"resonant", Archive(tools::SyntheticSweep(kQz18, 10'000, 7'000'000, 7'200'000), kQz18), 64},
      {"banded", Archive(BandedSweep(20'011), kQz16), 100},
      {"fewer points than blocks", Archive(BandedSweep(50), kQz16), 64},
  };
  const CalibrationValues values = EffectiveDefaults();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MemoryByteSource source(c.bytes);
    const Result<SweepPreview> whole = LoadSweepPreview(source, 3, values);
    const Result<SweepPreview> envelope = LoadSweepEnvelope(source, c.blocks, 3, values);
    ASSERT_TRUE(whole.ok() && envelope.ok());
    const std::size_t n = whole->points.size();
    EXPECT_EQ(envelope->sweepPoints, n);
    EXPECT_EQ(SweepPointCount(*envelope), n);
    EXPECT_EQ(envelope->kind, whole->kind);
    EXPECT_EQ(envelope->undefinedPoints, whole->undefinedPoints);
    ASSERT_EQ(envelope->sweepIndex.size(), envelope->points.size());
    ASSERT_LE(envelope->points.size(), c.blocks * kEnvelopeHeldPerBlock + 2 * envelope->swrBands.size());
    ASSERT_TRUE(std::is_sorted(envelope->sweepIndex.begin(), envelope->sweepIndex.end()));
    for (std::size_t k = 0; k < envelope->points.size(); ++k)
      ASSERT_TRUE(Same(envelope->points[k], whole->points[envelope->sweepIndex[k]])) << k;
    EXPECT_EQ(envelope->sweepIndex.front(), 0u);
    EXPECT_EQ(envelope->sweepIndex.back(), n - 1);

    // Each block's lowest and highest of every value, NaN left out.
    const std::size_t length = (n + c.blocks - 1) / c.blocks;
    const std::vector<std::function<double(const PreviewPoint&)>> valuesOf = {
        [](const PreviewPoint& p) { return p.swr; },   [](const PreviewPoint& p) { return p.returnLossDb; },
        [](const PreviewPoint& p) { return p.R; },     [](const PreviewPoint& p) { return p.X; },
        [](const PreviewPoint& p) { return p.s11Re; }, [](const PreviewPoint& p) { return p.s11Im; }};
    const auto extremes = [](const auto& value, auto begin, auto end) {
      double low = NAN, high = NAN;
      for (auto p = begin; p != end; ++p) {
        const double v = value(*p);
        if (std::isnan(v)) continue;
        if (std::isnan(low) || v < low) low = v;
        if (std::isnan(high) || v > high) high = v;
      }
      return std::pair(low, high);
    };
    for (std::size_t first = 0; first < n; first += length) {
      const std::size_t end = std::min(first + length, n);
      const auto heldBegin = std::lower_bound(envelope->sweepIndex.begin(), envelope->sweepIndex.end(), first);
      const auto heldEnd = std::lower_bound(envelope->sweepIndex.begin(), envelope->sweepIndex.end(), end);
      const auto held = envelope->points.begin() + (heldBegin - envelope->sweepIndex.begin());
      const auto heldStop = envelope->points.begin() + (heldEnd - envelope->sweepIndex.begin());
      for (std::size_t v = 0; v < valuesOf.size(); ++v) {
        const auto all = extremes(valuesOf[v], whole->points.begin() + first, whole->points.begin() + end);
        const auto kept = extremes(valuesOf[v], held, heldStop);
        EXPECT_TRUE(std::memcmp(&all, &kept, sizeof all) == 0) << "block from " << first << ", value " << v;
      }
    }

    ASSERT_EQ(envelope->minimumSwrIndex.has_value(), whole->minimumSwrIndex.has_value());
    if (whole->minimumSwrIndex) {
      EXPECT_EQ(envelope->sweepIndex[*envelope->minimumSwrIndex], *whole->minimumSwrIndex);
    }
    ASSERT_EQ(envelope->swrBands.size(), whole->swrBands.size());
    for (std::size_t b = 0; b < whole->swrBands.size(); ++b) {
      const SwrBand& kept = envelope->swrBands[b];
      const SwrBand& all = whole->swrBands[b];
      EXPECT_EQ(envelope->sweepIndex[kept.first], all.first) << b;
      EXPECT_EQ(envelope->sweepIndex[kept.last], all.last) << b;
      EXPECT_EQ(kept.lowMHz, all.lowMHz) << b;
      EXPECT_EQ(kept.highMHz, all.highMHz) << b;
    }
    EXPECT_EQ(BandAroundMinimum(*envelope) != nullptr, BandAroundMinimum(*whole) != nullptr);
  }
}

TEST(SweepEnvelope, HoldsNoMoreForFourTimesTheSweep) {
  const CalibrationValues values = EffectiveDefaults();
  std::vector<std::size_t> held;
  for (const std::uint32_t count : {1'000'000u, 4'000'000u}) {
    const std::vector<std::uint8_t> bytes = Archive(tools::SyntheticSweep(kQz16, count, 1'000'000, 30'000'000), kQz16);
    const Result<SweepPreview> envelope = LoadSweepEnvelope(MemoryByteSource(bytes), kEnvelopeBlocks, 3, values);
    ASSERT_TRUE(envelope.ok());
    ASSERT_EQ(envelope->sweepPoints, count);
    held.push_back(HeldBytes(*envelope));
  }
  // The whole preview of the shorter sweep alone holds 64 MB.
  const std::size_t bound = kEnvelopeBlocks * kEnvelopeHeldPerBlock * (sizeof(PreviewPoint) + sizeof(std::uint64_t));
  EXPECT_LE(held[0], bound);
  EXPECT_LE(held[1], held[0] + held[0] / 20) << held[0];
}

TEST(SweepEnvelope, PointsReadAgainByTheirPlaceAreTheWholePreviews) {
  const std::vector<std::uint8_t> bytes = Archive(BandedSweep(70'001), kQz16);
  const MemoryByteSource source(bytes);
  const CalibrationValues values = EffectiveDefaults();
  const Result<SweepPreview> whole = LoadSweepPreview(source, 3, values);
  ASSERT_TRUE(whole.ok());

  struct Window {
    std::uint64_t first;
    std::size_t count;
    std::size_t expected;
  };
  for (const Window& w :
       {Window{0, 1, 1}, Window{12'345, 4'000, 4'000}, Window{69'990, 50, 11}, Window{70'001, 5, 0}}) {
    const Result<std::vector<PreviewPoint>> read = ReadPreviewPoints(source, w.first, w.count, whole->kind, values);
    ASSERT_TRUE(read.ok()) << w.first;
    ASSERT_EQ(read->size(), w.expected) << w.first;
    for (std::size_t i = 0; i < read->size(); ++i)
      EXPECT_TRUE(Same((*read)[i], whole->points[w.first + i])) << w.first + i;
  }

  // Over more than one run of points, to the same bytes as from the whole preview.
  std::string streamed;
  ASSERT_TRUE(StreamSweepCsv(source, whole->kind, values, [&](std::string_view text) {
                streamed += text;
                return true;
              }).ok());
  EXPECT_TRUE(streamed == SweepCsv(*whole));
  EXPECT_FALSE(StreamSweepCsv(source, whole->kind, values, [](std::string_view) { return false; }).ok());

  std::vector<std::uint8_t> truncated = bytes;
  truncated.resize(truncated.size() - 3);
  EXPECT_EQ(Message(LoadSweepEnvelope(MemoryByteSource(truncated), 64, 3, values).status()), "Unexpected file format.");
}

}  // namespace
}  // namespace lobeset
