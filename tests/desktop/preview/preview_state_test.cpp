// The preview's state without its widgets: the markers' rows as sweeps,
// units and placements change, the frequency window kept inside the drawn
// sweeps, and pinned sweeps widening it and summarised once.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <memory>
#include <string>
#include <vector>

#include "base/status.h"
#include "desktop/preview/marker_model.h"
#include "desktop/preview/pin_model.h"
#include "desktop/preview/preview_loader.h"
#include "desktop/preview/preview_readout.h"
#include "desktop/preview/preview_state.h"
#include "impedance/calibration.h"
#include "preview/preview_view.h"
#include "preview/sweep_preview.h"
#include "tests/support/archive_writer.h"
#include "tests/support/preview_fixture.h"

namespace lobeset::ui {
namespace {

constexpr InstrumentKind kQz16 = 5;

// A QZ-16 sweep of a 45 Ohm antenna resonant in the middle of the span, as
// the loader delivers it.
std::shared_ptr<const LoadedPreview> Loaded(const std::string& name, std::uint32_t points, std::uint32_t startHz,
                                            std::uint32_t stopHz) {
  std::vector<CLobeSet> records;
  for (const auto& p : tools::SyntheticSweep(kQz16, points, startHz, stopHz))
    records.emplace_back(p.frequency, p.payload);
  auto loaded = std::make_shared<LoadedPreview>();
  loaded->path = "/sweeps/" + name;
  loaded->preview = lobeset::testing::PreviewOfArchive(records, std::string(), kQz16, EffectiveDefaults());
  loaded->curves = BuildPreviewCurves(loaded->preview);
  loaded->order = FrequencyOrder(loaded->preview.points);
  loaded->frequencyDecimals = FrequencyDecimals(loaded->preview);
  return loaded;
}

QStringList RowTexts(const MarkerModel& model, int row) {
  QStringList texts;
  for (int column = 0; column < MarkerModel::kRemove; ++column) texts << model.index(row, column).data().toString();
  return texts;
}

QStringList Expected(const LoadedPreview& loaded, int number, std::size_t index, const FrequencyUnit& unit = kMHz) {
  const PointReadout r = ReadPoint(loaded.preview, index, loaded.frequencyDecimals, unit);
  return {QString::number(number), r.frequency, r.swr,    r.returnLoss, r.impedance, r.magnitude, r.element, r.parallel,
          r.parallelElement,       r.q,         QString()};
}

std::vector<std::size_t> MarkedPoints(const MarkerModel& model) {
  std::vector<std::size_t> points;
  for (const MarkerModel::Marker& marker : model.markers()) points.push_back(marker.index);
  return points;
}

// The rows always hold the markers in order of number, each with its point's
// readout in the unit set, and move by frequency to another sweep; the
// model's signals agree with its rows (the tester aborts on the first that
// does not).
TEST(MarkerModel, RowsFollowPlacingRemovingUnitsAndTheSweep) {
  const auto sweep = Loaded("a.lobeset", 21, 100'000, 2'100'000);  // 100 kHz apart
  MarkerModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QSignalSpy changed(&model, &MarkerModel::markersChanged);
  QSignalSpy alreadyMarked(&model, &MarkerModel::alreadyMarked);
  EXPECT_EQ(model.place(3), std::nullopt);  // no sweep yet
  model.setSweep(&sweep->preview, sweep->frequencyDecimals);

  EXPECT_EQ(model.place(5), 1);
  EXPECT_EQ(model.place(14), 2);
  EXPECT_EQ(model.place(18), 3);
  EXPECT_EQ(model.place(21), std::nullopt);  // past the last point
  EXPECT_EQ(model.place(14), std::nullopt);  // marked already: its row is named
  ASSERT_EQ(alreadyMarked.size(), 1);
  EXPECT_EQ(alreadyMarked[0][0].toInt(), 1);
  ASSERT_EQ(model.rowCount(), 3);
  EXPECT_EQ(RowTexts(model, 0), Expected(*sweep, 1, 5));
  EXPECT_EQ(RowTexts(model, 2), Expected(*sweep, 3, 18));
  EXPECT_EQ(changed.size(), 3);

  model.remove(1);
  model.remove(7);               // no such marker
  EXPECT_EQ(model.place(0), 1);  // the freed number, in the first row
  EXPECT_EQ(MarkedPoints(model), (std::vector<std::size_t>{0, 14, 18}));
  EXPECT_EQ(RowTexts(model, 0), Expected(*sweep, 1, 0));
  EXPECT_EQ(RowTexts(model, 1), Expected(*sweep, 2, 14));
  for (std::size_t index : {1, 2, 3}) model.place(index);
  EXPECT_EQ(model.rowCount(), 6);

  // Read in kHz, every row's frequency follows; the rows stay.
  const FrequencyUnit kHz = FrequencyUnitFor({0.1, 0.5});
  ASSERT_EQ(kHz.text(), QStringLiteral("kHz"));
  QSignalSpy texts(&model, &MarkerModel::dataChanged);
  const qsizetype placed = changed.size();
  model.setUnit(kHz);
  EXPECT_EQ(texts.size(), 1);
  EXPECT_EQ(changed.size(), placed);
  EXPECT_EQ(RowTexts(model, 1), Expected(*sweep, 2, 14, kHz));
  EXPECT_EQ(RowTexts(model, 5), Expected(*sweep, 6, 3, kHz));

  // The same sweep again keeps the markers as they are. On another each
  // marker moves to its nearest point: those at 0.2, 0.3 and 0.4 MHz (4 to
  // 6) to 0.22, 0.32 and 0.42 MHz; those at 0.1, 1.5 and 1.9 MHz fall
  // outside it and are dropped.
  model.setSweep(&sweep->preview, sweep->frequencyDecimals);
  EXPECT_EQ(model.rowCount(), 6);
  const auto other = Loaded("b.lobeset", 11, 120'000, 1'120'000);
  model.setSweep(&other->preview, other->frequencyDecimals);
  EXPECT_EQ(changed.size(), placed + 1);
  EXPECT_EQ(MarkedPoints(model), (std::vector<std::size_t>{1, 2, 3}));
  EXPECT_EQ(RowTexts(model, 0), Expected(*other, 4, 1, kHz));
  EXPECT_EQ(model.place(14), std::nullopt);  // beyond the new sweep's points
  EXPECT_EQ(model.place(10), 1);
  EXPECT_EQ(RowTexts(model, 0), Expected(*other, 1, 10, kHz));

  // Without a sweep there are no rows, but the markers come back on the
  // next one; two that move to the same point are one marker, the first.
  model.setSweep(nullptr, 6);
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.place(1), std::nullopt);
  const auto coarse = Loaded("c.lobeset", 2, 200'000, 1'200'000);
  model.setSweep(&coarse->preview, coarse->frequencyDecimals);
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(RowTexts(model, 0), Expected(*coarse, 1, 1, kHz));
  EXPECT_EQ(RowTexts(model, 1), Expected(*coarse, 4, 0, kHz));
}

// One marker is the reference: the others read their difference to it, and
// removing it ends the comparison. A search's many points are placed up to
// the most there may be, each point once.
TEST(MarkerModel, ReadsAgainstAReferenceAndPlacesManyUpToTheMost) {
  const auto sweep = Loaded("a.lobeset", 101, 1'000'000, 11'000'000);
  MarkerModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  model.setSweep(&sweep->preview, sweep->frequencyDecimals);
  QSignalSpy changed(&model, &MarkerModel::markersChanged);
  EXPECT_EQ(model.placeEach({10, 40, 10, 200}), 2);  // a repeat and a point past the last are skipped
  EXPECT_EQ(changed.size(), 1);
  model.setReference(7);  // no such marker
  EXPECT_EQ(model.reference(), std::nullopt);
  model.setReference(2);
  EXPECT_EQ(model.index(1, MarkerModel::kDelta).data().toString(), QStringLiteral("reference"));
  EXPECT_EQ(model.index(0, MarkerModel::kDelta).data().toString(),
            DeltaText(sweep->preview, 40, 10, sweep->frequencyDecimals));
  model.remove(2);
  EXPECT_EQ(model.reference(), std::nullopt);
  EXPECT_EQ(model.index(0, MarkerModel::kDelta).data().toString(), QString());

  std::vector<std::size_t> every(sweep->preview.points.size());
  for (std::size_t i = 0; i < every.size(); ++i) every[i] = i;
  EXPECT_EQ(model.placeEach(every), MarkerModel::kMostMarkers - 1);
  EXPECT_EQ(model.rowCount(), MarkerModel::kMostMarkers);
  EXPECT_EQ(model.place(100), std::nullopt);
  model.removeAll();
  EXPECT_EQ(model.rowCount(), 0);
}

// The window never leaves the sweep nor outgrows it, the frequencies are
// read in its unit (the markers' too), and a new sweep starts whole with
// the cursor on its minimum SWR.
TEST(PreviewState, WindowStaysInsideTheSweepAndTheUnitFollowsIt) {
  PreviewState state;
  QSignalSpy windows(&state, &PreviewState::windowChanged);
  state.zoomAround(14.0, 1);  // nothing shown: nothing to zoom
  EXPECT_EQ(windows.size(), 0);

  const auto sweep = Loaded("low.lobeset", 301, 100'000, 30'000'000);
  state.setShown(sweep);
  const AxisRange whole = sweep->curves.frequencyMHz;
  EXPECT_EQ(state.window().low, whole.low);
  EXPECT_EQ(state.window().high, whole.high);
  EXPECT_FALSE(state.isZoomed());
  EXPECT_EQ(state.cursor(), sweep->preview.minimumSwrIndex);
  EXPECT_EQ(state.unit().text(), QStringLiteral("MHz"));

  // Each notch shows 80 % of the span, the frequency under the pointer staying put.
  state.zoomAround(10.1, 1);
  const double span = 0.8 * (whole.high - whole.low);
  EXPECT_NEAR(state.window().high - state.window().low, span, 1e-9);
  EXPECT_NEAR((10.1 - state.window().low) / span, (10.1 - whole.low) / (whole.high - whole.low), 1e-12);
  state.panBy(-100);
  EXPECT_EQ(state.window().low, whole.low);  // the sweep's end stops it
  EXPECT_NEAR(state.window().high - state.window().low, span, 1e-9);
  state.zoomAround(5, -10);
  EXPECT_FALSE(state.isZoomed());  // never wider than the sweep

  ASSERT_EQ(state.placeMarkerAt(0.2), 1);  // nearest point: 0.2 MHz
  QSignalSpy units(&state, &PreviewState::unitChanged);
  state.zoomTo(0.75, 0.15);  // either way round
  EXPECT_NEAR(state.window().low, 0.15, 1e-12);
  EXPECT_NEAR(state.window().high, 0.75, 1e-12);
  EXPECT_TRUE(state.isZoomed());
  EXPECT_EQ(state.unit().text(), QStringLiteral("kHz"));
  EXPECT_EQ(units.size(), 1);
  EXPECT_EQ(state.markers()->index(0, MarkerModel::kFrequency).data().toString(), QStringLiteral("200 kHz"));

  state.zoomTo(0.3, 0.3);  // never narrower than a millionth of the sweep
  EXPECT_NEAR(state.window().high - state.window().low, (whole.high - whole.low) * 1e-6, 1e-12);
  state.resetZoom();
  EXPECT_EQ(state.unit().text(), QStringLiteral("MHz"));
  EXPECT_EQ(state.markers()->index(0, MarkerModel::kFrequency).data().toString(), QStringLiteral("0.200 MHz"));

  // A cursor past the last point is none; a failed read leaves nothing to read.
  state.setCursor(301);
  EXPECT_EQ(state.cursor(), std::nullopt);
  state.setCursor(7);
  auto failed = std::make_shared<LoadedPreview>();
  failed->status = Status::Failure(ErrorCode::FailedToOpenDocument);
  state.setShown(failed);
  EXPECT_EQ(state.sweep(), nullptr);
  EXPECT_EQ(state.cursor(), std::nullopt);
  EXPECT_EQ(state.markers()->rowCount(), 0);
  EXPECT_FALSE(state.pinShown());
}

// Pinned sweeps keep the window wide enough for all of them, each in a
// colour of its own; the previewed sweep is summarised once, after them,
// even when it is pinned too.
TEST(PreviewState, PinnedSweepsWidenTheWindowAndAreSummarisedOnce) {
  PreviewState state;
  QSignalSpy pins(&state, &PreviewState::pinsChanged);
  const auto first = Loaded("first.lobeset", 21, 13'000'000, 15'000'000);
  const auto second = Loaded("second.lobeset", 21, 14'000'000, 16'000'000);
  state.setShown(first);
  EXPECT_TRUE(state.canPinShown());
  EXPECT_TRUE(state.pinShown());
  EXPECT_FALSE(state.pinShown());  // pinned already
  EXPECT_FALSE(state.canPinShown());
  EXPECT_EQ(pins.size(), 1);

  state.setShown(second);
  EXPECT_EQ(state.window().low, first->curves.frequencyMHz.low);
  EXPECT_EQ(state.window().high, second->curves.frequencyMHz.high);
  state.zoomTo(14.0, 16.0);
  EXPECT_TRUE(state.isZoomed());  // the pinned sweep's part is outside
  EXPECT_TRUE(state.pinShown());
  EXPECT_FALSE(state.isZoomed());  // pinning shows them all
  const std::vector<PinModel::PinnedSweep>& pinned = state.pins()->pinned();
  ASSERT_EQ(pinned.size(), 2u);
  EXPECT_NE(pinned[0].colour, pinned[1].colour);
  EXPECT_EQ(state.pins()->index(1, PinModel::kArchive).data().toString(), QStringLiteral("second.lobeset"));

  std::vector<QString> names;
  for (const SweepSummary& summary : state.summaries()) names.push_back(summary.archive);
  EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("first.lobeset"), QStringLiteral("second.lobeset")}));

  state.pins()->unpin(0);
  EXPECT_EQ(state.window().low, second->curves.frequencyMHz.low);  // no wider than what is left
  EXPECT_EQ(state.pins()->names(), QStringList{QStringLiteral("second.lobeset")});
  state.pins()->unpinAll();
  EXPECT_EQ(state.summaries().size(), 1u);
  EXPECT_EQ(pins.size(), 4);
}

// A view reaches the previewed and every pinned sweep, the previewed one
// stays the pinned one, and the cursor, markers and window stay; shown
// where it was measured again, each is the sweep as loaded.
TEST(PreviewState, AViewShowsEverySweepThroughTheLineAndKeepsThePlaceInIt) {
  PreviewState state;
  const auto pinnedOnly = Loaded("pinned.lobeset", 21, 13'000'000, 15'000'000);
  const auto shown = Loaded("shown.lobeset", 41, 13'000'000, 15'000'000);
  state.setShown(pinnedOnly);
  ASSERT_TRUE(state.pinShown());
  state.setShown(shown);
  ASSERT_TRUE(state.pinShown());
  state.zoomTo(13.5, 14.5);
  state.setCursor(7);
  ASSERT_EQ(state.markers()->place(30), 1);
  const AxisRange window = state.window();
  QSignalSpy viewChanged(&state, &PreviewState::viewChanged);

  PreviewView view = DefaultPreviewView();
  view.shownAt = LineEnd::Antenna;
  view.referenceOhms = 75;
  state.setView(view);
  EXPECT_EQ(viewChanged.size(), 1);
  const SweepPreview expectedShown = ViewedPreview(shown->preview, view);
  const SweepPreview expectedPinned = ViewedPreview(pinnedOnly->preview, view);
  ASSERT_EQ(state.sweep()->points.size(), expectedShown.points.size());
  EXPECT_EQ(state.sweep()->points[7].swr, expectedShown.points[7].swr);
  EXPECT_EQ(state.shown()->measured, shown);
  const std::vector<PinModel::PinnedSweep>& pinned = state.pins()->pinned();
  ASSERT_EQ(pinned.size(), 2u);
  EXPECT_EQ(pinned[0].sweep->preview.points[3].R, expectedPinned.points[3].R);
  EXPECT_TRUE(state.isShownPinned());
  EXPECT_EQ(state.summaries()[0].minimumSwr, SummariseSweep({}, expectedPinned).minimumSwr);
  EXPECT_EQ(state.cursor(), 7u);
  EXPECT_EQ(state.window().low, window.low);
  EXPECT_EQ(state.window().high, window.high);
  ASSERT_EQ(state.markers()->rowCount(), 1);
  EXPECT_EQ(RowTexts(*state.markers(), 0)[2], ReadPoint(expectedShown, 30, shown->frequencyDecimals).swr);

  view.shownAt = LineEnd::Analyzer;
  view.referenceOhms.reset();
  state.setView(view);
  EXPECT_EQ(state.shown(), shown);
  EXPECT_EQ(state.pins()->pinned()[0].sweep, pinnedOnly);
  EXPECT_TRUE(state.isShownPinned());
  EXPECT_EQ(state.markers()->rowCount(), 1);
}

}  // namespace
}  // namespace lobeset::ui
