// What the preview draws and writes beside the plots: long sweeps thinned to
// their envelope without losing the dip, values off the axis pinned to its
// edge, and the readout texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/byte_source.h"
#include "desktop/preview/preview_curves.h"
#include "desktop/preview/preview_readout.h"
#include "desktop/preview/value_axes.h"
#include "preview/sweep_envelope.h"
#include "tests/support/archive_writer.h"
#include "tests/support/preview_fixture.h"

namespace lobeset::ui {
namespace {

constexpr InstrumentKind kQz16 = 5;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<CLobeSet> Sweep(std::uint32_t count, std::uint32_t startHz, std::uint32_t stopHz) {
  std::vector<CLobeSet> records;
  for (const auto& p : tools::SyntheticSweep(kQz16, count, startHz, stopHz))
    records.emplace_back(p.frequency, p.payload);
  return records;
}

// Points 1 MHz apart from `startMHz`, holding the given R and X.
std::vector<CLobeSet> Impedances(const std::vector<std::pair<double, double>>& rx, std::uint32_t startMHz = 1) {
  std::vector<CLobeSet> records;
  std::uint32_t hz = startMHz * 1'000'000;
  for (const auto& [r, x] : rx) {
    records.emplace_back(hz, tools::DirectImpedancePayload(r, x));
    hz += 1'000'000;
  }
  return records;
}

SweepPreview PreviewOf(const std::vector<CLobeSet>& records, const std::string& description = "") {
  return testing::PreviewOfArchive(records, description, kQz16, EffectiveDefaults());
}

bool Contains(const QList<QPointF>& curve, QPointF point) {
  for (const QPointF& p : curve)
    if (p.x() == point.x() && p.y() == point.y()) return true;
  return false;
}

TEST(PreviewCurves, LongSweepKeepsItsEnvelopeAndTheDip) {
  const SweepPreview preview = PreviewOf(Sweep(100'001, 10'000'000, 18'000'000));
  const PreviewCurves curves = BuildPreviewCurves(preview, 500);

  for (const QList<QPointF>* curve : {&curves.swr, &curves.returnLoss, &curves.resistance, &curves.reactance,
                                      &curves.magnitude, &curves.phase, &curves.quality}) {
    EXPECT_LE(curve->size(), 1000);
    EXPECT_GE(curve->size(), 500);
    for (qsizetype i = 1; i < curve->size(); ++i) ASSERT_LT((*curve)[i - 1].x(), (*curve)[i].x());
  }
  ASSERT_TRUE(curves.minimumSwr.has_value());
  EXPECT_EQ(curves.minimumSwr->x(), 14.0);
  EXPECT_TRUE(Contains(curves.swr, *curves.minimumSwr));
  // The reactance's extremes are the sweep's ends.
  EXPECT_TRUE(Contains(curves.reactance, {10.0, preview.points.front().X}));
  EXPECT_TRUE(Contains(curves.reactance, {18.0, preview.points.back().X}));
  // Every defined point is on the Smith chart.
  EXPECT_EQ(curves.reflection.size(), 100'001);
}

TEST(PreviewCurves, ZoomedWindowOfALongSweepDrawsEveryPointInside) {
  // 80 Hz apart: a window of 40 kHz holds 501 points, which the whole
  // sweep's 500 slices show as about three.
  const SweepPreview preview = PreviewOf(Sweep(100'001, 10'000'000, 18'000'000));
  const PreviewCurves whole = BuildPreviewCurves(preview, 500);
  const AxisRange window{14.0, 14.04};
  const std::optional<FrequencyCurves> zoomed = BuildWindowCurves(preview, whole, window, 500);
  ASSERT_TRUE(zoomed.has_value());

  const auto inside = [&](const QList<QPointF>& curve) {
    return std::count_if(curve.begin(), curve.end(),
                         [&](QPointF p) { return p.x() >= window.low && p.x() <= window.high; });
  };
  EXPECT_LT(inside(whole.reactance), 10);
  for (const QList<QPointF>* curve : {&zoomed->swr, &zoomed->returnLoss, &zoomed->resistance, &zoomed->reactance}) {
    EXPECT_EQ(inside(*curve), 501);
    // One point beyond each edge, so the line reaches both sides of the plot.
    ASSERT_EQ(curve->size(), 503);
    EXPECT_LT(curve->front().x(), window.low);
    EXPECT_GT(curve->back().x(), window.high);
  }
  const std::size_t first = 4 * 100'000 / 8 - 1;  // the point just below 14 MHz
  EXPECT_EQ(zoomed->reactance.front(), QPointF(preview.points[first].frequencyMHz, preview.points[first].X));

  // Nothing finer to show: the whole sweep in the window, a short sweep, or
  // frequencies that fall in sweep order.
  EXPECT_FALSE(BuildWindowCurves(preview, whole, {9, 19}, 500));
  const SweepPreview shortSweep = PreviewOf(Sweep(1000, 10'000'000, 18'000'000));
  EXPECT_FALSE(BuildWindowCurves(shortSweep, BuildPreviewCurves(shortSweep, 500), window, 500));
  std::vector<CLobeSet> falling = Sweep(100'001, 10'000'000, 18'000'000);
  std::reverse(falling.begin(), falling.end());
  const SweepPreview fallingPreview = PreviewOf(falling);
  EXPECT_FALSE(BuildWindowCurves(fallingPreview, BuildPreviewCurves(fallingPreview, 500), window, 500));
}

// A long sweep's preview holding only its envelope reads a zoomed window's
// points again from the archive, and draws exactly what the preview of
// every point draws there.
TEST(PreviewCurves, ZoomedWindowOfAnEnvelopeIsReadAgainAsTheWholePreviewDrawsIt) {
  tools::ArchiveContents archive;
  archive.points = tools::SyntheticSweep(kQz16, 100'001, 10'000'000, 18'000'000);
  const std::vector<std::uint8_t> bytes = tools::EncodeArchive(archive);
  const MemoryByteSource source(bytes);
  const Result<SweepPreview> every = LoadSweepPreview(source, kQz16, EffectiveDefaults());
  const Result<SweepPreview> envelope = LoadSweepEnvelope(source, 64, kQz16, EffectiveDefaults());
  ASSERT_TRUE(every.ok() && envelope.ok());
  const PreviewCurves everyCurves = BuildPreviewCurves(*every, 500);
  const PreviewCurves envelopeCurves = BuildPreviewCurves(*envelope, 500);

  for (const AxisRange window : {AxisRange{14.0, 14.04}, AxisRange{10.0, 10.001}, AxisRange{17.9, 18.0}}) {
    const std::optional<SweepRange> range = WindowToRead(*envelope, envelopeCurves, window);
    ASSERT_TRUE(range.has_value());
    EXPECT_LE(range->count, 3 * 1'563u);  // a block each side at most
    const Result<std::vector<PreviewPoint>> read =
        ReadPreviewPoints(source, range->first, range->count, envelope->kind, EffectiveDefaults());
    ASSERT_TRUE(read.ok());
    const FrequencyCurves fromFile = WindowCurvesOf(*read, window, 500);
    const std::optional<FrequencyCurves> fromMemory = BuildWindowCurves(*every, everyCurves, window, 500);
    ASSERT_TRUE(fromMemory.has_value());
    EXPECT_EQ(fromFile.swr, fromMemory->swr) << window.low;
    EXPECT_EQ(fromFile.returnLoss, fromMemory->returnLoss) << window.low;
    EXPECT_EQ(fromFile.resistance, fromMemory->resistance) << window.low;
    EXPECT_EQ(fromFile.reactance, fromMemory->reactance) << window.low;
    EXPECT_EQ(fromFile.magnitude, fromMemory->magnitude) << window.low;
    EXPECT_EQ(fromFile.phase, fromMemory->phase) << window.low;
    EXPECT_EQ(fromFile.quality, fromMemory->quality) << window.low;
  }

  // Nothing to read: the whole sweep in the window, a window of more points
  // than allowed, or a preview that holds every point.
  EXPECT_FALSE(WindowToRead(*envelope, envelopeCurves, {9, 19}));
  EXPECT_FALSE(WindowToRead(*envelope, envelopeCurves, {14.0, 14.04}, 100));
  EXPECT_FALSE(WindowToRead(*every, everyCurves, {14.0, 14.04}));
}

TEST(PreviewCurves, ShortSweepIsDrawnPointForPointWithTheUndrawableLeftOut) {
  // A match (return loss +inf), a point without S11, and a short circuit
  // whose infinite SWR is drawn far above the axis, which leaves it out.
  CalibrationValues values = EffectiveDefaults();
  const std::vector<CLobeSet> records = Impedances({{60, 0}, {kNaN, 0}, {50, 0}, {45, 10}, {1e-3, 0}});
  const SweepPreview preview = testing::PreviewOfArchive(records, "", kQz16, values);
  const PreviewCurves curves = BuildPreviewCurves(preview);

  ASSERT_EQ(curves.swr.size(), 4);
  EXPECT_EQ(curves.swr[0].x(), 1.0);
  EXPECT_EQ(curves.swr[1].x(), 3.0);
  EXPECT_EQ(curves.swr[3].y(), kDrawnSwrCeiling);
  EXPECT_LE(curves.swrAxis.high, 10.0);
  EXPECT_EQ(curves.returnLoss.size(), 4);
  EXPECT_EQ(curves.reflection.size(), 4);
  EXPECT_LT(curves.frequencyMHz.low, 1.0);
  EXPECT_GT(curves.frequencyMHz.high, 5.0);
}

// Only the points inside the window count, and neither values drawn at a
// ceiling for an infinity nor undefined ones.
TEST(ValueAxes, VisibleRangeIsOfThePointsInsideTheWindow) {
  VisibleRange visible({2, 4});
  visible.include({{1, 100}, {2, 3}, {3, kNaN}, {3.5, kDrawnSwrCeiling}, {4, 1.5}, {5, 0.5}}, kDrawnSwrCeiling);
  visible.include({{2.5, 2}});
  ASSERT_TRUE(visible.range());
  EXPECT_EQ(visible.range()->low, 1.5);
  EXPECT_EQ(visible.range()->high, 3);
  EXPECT_FALSE(VisibleRange({6, 7}).range());
}

// Stretches of SWR above the axis, for the strip along its top edge: an
// undefined point is not off the axis, and stretches closer than a slice
// of the span are joined, so that a noisy sweep gives a bounded number.
TEST(PreviewCurves, SwrAboveTheAxisIsFoundInStretches) {
  const SweepPreview preview = PreviewOf(
      Impedances({{50, 0}, {1e-3, 0}, {1e-3, 0}, {50, 0}, {kNaN, 0}, {50, 0}, {1e-3, 0}, {50, 0}, {1e-3, 0}}));
  const struct {
    int slices;
    std::vector<std::pair<double, double>> stretches;  // MHz
  } cases[] = {{2048, {{2, 3}, {7, 7}, {9, 9}}}, {4, {{2, 3}, {7, 9}}}, {2, {{2, 9}}}};
  for (const auto& c : cases) {
    const PreviewCurves curves = BuildPreviewCurves(preview, c.slices);
    EXPECT_EQ(curves.swrAxis.high, 10.0);
    std::vector<std::pair<double, double>> found;
    for (const AxisRange& r : curves.swrOffScale) found.emplace_back(r.low, r.high);
    EXPECT_EQ(found, c.stretches) << c.slices << " slices";
  }
}

TEST(PreviewReadout, TextsNameTheAnalyzerTheMinimumAndTheBands) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> rx;
    std::string description;
    QString analyzer, minimum, bands, undefined;
  };
  const std::vector<Case> cases = {
      {"one band",
       {{200, 0}, {60, 0}, {45, 0}, {55, 0}, {300, 0}},
       tools::DescriptionNaming(kQz16),
       "QZ-16",
       "Minimum SWR 1.10 at 14.000 MHz (return loss 26.4 dB)",
       "SWR ≤ 2 from 12.000 to 14.000 MHz (2000 kHz)",
       ""},
      {"several bands, one of a single point, and an undefined point",
       {{50, 0}, {300, 0}, {40, 0}, {kNaN, 0}, {60, 0}, {70, 0}},
       std::string("Instrument: QZ-99;"),
       "analyzer not named in the archive; shown as QZ-16",
       "Minimum SWR 1.00 at 11.000 MHz (return loss 212.0 dB)",
       "SWR ≤ 2 in 3 bands: at 11.000 MHz only; at 13.000 MHz only; 15.000–16.000 MHz (1000 kHz)",
       "1 point has no defined S11 (written as 0 in the Touchstone file)"},
      {"no band",
       {{500, 0}, {400, 0}},
       "",
       "analyzer not named in the archive; shown as QZ-16",
       "Minimum SWR 8.00 at 12.000 MHz (return loss 2.2 dB)",
       "SWR stays above 2",
       ""},
      // Neither "no finite SWR" nor "above 2": there is nothing to measure.
      {"no points",
       {},
       "",
       "analyzer not named in the archive; shown as QZ-16",
       "This archive holds no points.",
       "",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SweepPreview preview = PreviewOf(Impedances(c.rx, 11), c.description);
    EXPECT_EQ(AnalyzerText(preview).toStdString(), c.analyzer.toStdString());
    EXPECT_EQ(MinimumSwrText(preview).toStdString(), c.minimum.toStdString());
    EXPECT_EQ(SwrBandText(preview).toStdString(), c.bands.toStdString());
    EXPECT_EQ(UndefinedPointsText(preview).toStdString(), c.undefined.toStdString());
  }
}

TEST(PreviewReadout, CursorTextGivesThePointWithItsSeriesElementAndQ) {
  const SweepPreview preview = PreviewOf(Impedances({{45, 5}, {25, -100}, {100, 0}, {kNaN, 0}}, 14));
  const std::string expected[] = {
      // L = X / (2 pi f); Q = |X| / R.
      "14.000 MHz · SWR 1.16 · RL 22.6 dB · Z 45.00 + j5.00 Ohm · |Z| 45.28 Ohm · L 56.8 nH · Q 0.111",
      // C = 1 / (2 pi f |X|).
      "15.000 MHz · SWR 10.40 · RL 1.7 dB · Z 25.00 − j100.00 Ohm · |Z| 103.08 Ohm · C 106 pF · Q 4",
      // The archive holds X = 1e-8 Ohm here, below the readout's resolution.
      "16.000 MHz · SWR 2.00 · RL 9.5 dB · Z 100.00 + j0.00 Ohm · |Z| 100.00 Ohm · resistive · Q 0",
      "17.000 MHz · SWR – · RL – dB · Z – + j– Ohm · |Z| – Ohm · L/C – · Q –",
  };
  for (std::size_t i = 0; i < std::size(expected); ++i)
    EXPECT_EQ(CursorText(preview, i, FrequencyDecimals(preview)).toStdString(), expected[i]);
}

TEST(PreviewReadout, FrequencyDecimalsFollowTheSpan) {
  EXPECT_EQ(FrequencyDecimals(PreviewOf(Sweep(11, 1'000'000, 30'000'000))), 3);
  EXPECT_EQ(FrequencyDecimals(PreviewOf(Sweep(11, 14'000'000, 14'010'000))), 5);
  EXPECT_EQ(FrequencyDecimals(PreviewOf(Sweep(11, 14'000'000, 14'000'100))), 6);
  EXPECT_EQ(FrequencyDecimals(PreviewOf(Sweep(1, 14'000'000, 14'000'000))), 6);
}

}  // namespace
}  // namespace lobeset::ui
