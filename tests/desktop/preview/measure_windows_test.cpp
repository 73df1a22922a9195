// The preview's measuring windows, opened and driven as a user would: the
// distance view lists the reflections the core finds in the previewed sweep
// for the chosen mode, window and velocity factor (those last asked for,
// however quickly the choices change), and says why an uneven sweep is not
// taken; the matching helper at a marker lists the core's
// networks with the chosen parts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/status.h"
#include "desktop/preview/distance_window.h"
#include "desktop/preview/marker_model.h"
#include "desktop/preview/match_dialog.h"
#include "desktop/preview/measure_chart.h"
#include "desktop/preview/preview_curves.h"
#include "desktop/preview/preview_state.h"
#include "desktop/preview/sweep_preview_widget.h"
#include "impedance/calibration.h"
#include "line/feed_line.h"
#include "matching/matching_text.h"
#include "preview/sweep_reflections.h"
#include "tests/support/archive_writer.h"
#include "tests/support/gui_fixture.h"

namespace lobeset::ui {
namespace {

constexpr InstrumentKind kQz16 = 5;  // records R and X as they are

// 10 m of lossless 50-ohm line, velocity factor 0.66 (the preview's line's),
// ending in 100 ohms, swept from 1 to 200 MHz in 1 MHz steps (or `count`
// steps of `stepHz` from `stepHz`).
std::vector<tools::ArchivePoint> CableSweep(std::uint32_t count = 200, std::uint32_t stepHz = 1'000'000) {
  const FeedLine line{10, 0.66, 50, 0, 0, {}};
  std::vector<tools::ArchivePoint> points;
  for (std::uint32_t i = 1; i <= count; ++i) {
    const std::uint32_t hz = i * stepHz;
    const std::complex<double> z = ImpedanceThroughLine(line, {100, 0}, hz);
    points.push_back({hz, tools::DirectImpedancePayload(z.real(), z.imag())});
  }
  return points;
}

class PreviewMeasures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    m_widget.resize(1100, 800);
    m_widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_widget));
  }

  void preview(const std::vector<tools::ArchivePoint>& points) {
    tools::ArchiveContents contents;
    contents.points = points;
    contents.description = tools::DescriptionNaming(kQz16);
    const QString path = m_folder.filePath(QStringLiteral("sweep%1.lobeset").arg(++m_archives));
    ASSERT_TRUE(tools::WriteFile(QFile::encodeName(path).toStdString(), tools::EncodeArchive(contents)));
    QSignalSpy shown(&m_widget, &SweepPreviewWidget::previewShown);
    m_widget.showArchive(QFile::encodeName(path).toStdString(), kQz16, EffectiveDefaults());
    ASSERT_TRUE(shown.wait(10'000));
    ASSERT_TRUE(m_widget.isShowingPlots()) << m_widget.messageText().toStdString();
    QCoreApplication::processEvents();
  }

  // Find opens its menu, and `entry` is clicked in it, or in its submenu
  // `submenu` (whose entries are listed as it opens).
  void chooseFromFind(const QString& entry, QMenu* submenu = nullptr) {
    auto* find = m_widget.findChild<QToolButton*>(QStringLiteral("MarkerSearch"));
    ASSERT_NE(find, nullptr);
    bool chosen = false;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      if (submenu) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(submenu->menuAction()).center());
        if (!QTest::qWaitFor([&] { return QApplication::activePopupWidget() == submenu; })) return;
        menu = submenu;
      }
      auto* action = menu->findChild<QAction*>(entry);
      if (!action) return;
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
      chosen = true;
    });
    QTest::mouseClick(find, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(chosen) << entry.toStdString();
  }

  DistanceWindow* openDistance() {
    chooseFromFind(QStringLiteral("DistanceView"));
    auto* window = m_widget.findChild<DistanceWindow*>();
    EXPECT_TRUE(window && window->isVisible());
    if (window) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
      settle(window);
    }
    return window;
  }

  // Waits for the response last asked for to be shown.
  static void settle(const DistanceWindow* window) {
    EXPECT_TRUE(QTest::qWaitFor([window] { return !window->isComputing(); }, 10'000));
  }

  // The core's response of the previewed sweep, as the window should show it.
  DistanceResponse coreResponse(const DistanceOptions& options) const {
    const SweepReflections sweep = ReflectionsOf(*m_widget.state()->sweep());
    Result<DistanceResponse> response = ComputeDistanceResponse(sweep.frequenciesHz, sweep.s11, options);
    EXPECT_TRUE(response.ok()) << Message(response.status());
    return response.ok() ? std::move(response).value() : DistanceResponse{};
  }

  // The list's rows, and the core's reflections worded alike.
  static std::vector<QStringList> listed(const DistanceWindow* window) {
    auto* list = window->findChild<QTreeWidget*>(QStringLiteral("DistanceReflections"));
    std::vector<QStringList> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      rows.push_back({list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1)});
    return rows;
  }
  static std::vector<QStringList> expected(const DistanceResponse& response) {
    std::vector<QStringList> rows;
    for (const ReflectionPeak& peak : response.reflections) {
      rows.push_back({QStringLiteral("%1 m").arg(peak.distanceMetres, 0, 'f', 3),
                      QStringLiteral("%1 dB").arg(peak.returnLossDb, 0, 'f', 2)});
    }
    return rows;
  }

  QTemporaryDir m_folder;
  int m_archives = 0;
  SweepPreviewWidget m_widget;
};

TEST_F(PreviewMeasures, DistanceViewListsTheCoresReflectionsForTheChosenOptions) {
  preview(CableSweep());
  DistanceWindow* window = openDistance();
  ASSERT_NE(window, nullptr);
  auto* mode = window->findChild<QComboBox*>(QStringLiteral("DistanceMode"));
  auto* response = window->findChild<QComboBox*>(QStringLiteral("DistanceResponse"));
  auto* shape = window->findChild<QComboBox*>(QStringLiteral("DistanceWindowShape"));
  auto* beta = window->findChild<QDoubleSpinBox*>(QStringLiteral("DistanceKaiserBeta"));
  auto* lineVelocity = window->findChild<QCheckBox*>(QStringLiteral("DistanceLineVelocity"));
  auto* velocity = window->findChild<QDoubleSpinBox*>(QStringLiteral("DistanceVelocityFactor"));
  auto* chart = window->findChild<MeasureChart*>(QStringLiteral("DistanceChart"));
  ASSERT_TRUE(mode && response && shape && beta && lineVelocity && velocity && chart);

  // Low-pass, Kaiser 6, the feed line's velocity factor: the 100-ohm end
  // 10 m away, its impedance a rise.
  DistanceOptions options;
  options.velocityFactor = 0.66;
  EXPECT_EQ(velocity->value(), 0.66);
  const DistanceResponse lowPass = coreResponse(options);
  ASSERT_FALSE(lowPass.reflections.empty());
  EXPECT_NEAR(lowPass.reflections[0].distanceMetres, 10, lowPass.resolutionMetres);
  EXPECT_EQ(listed(window), expected(lowPass));
  auto* list = window->findChild<QTreeWidget*>(QStringLiteral("DistanceReflections"));
  EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("rises"));
  // The plot: the impulse from the reference plane on.
  const QLineSeries* curve = chart->curve();
  ASSERT_GT(curve->count(), 0);
  EXPECT_EQ(curve->at(0).x(), 0);
  const std::size_t plane = lowPass.impulse.size() / 2;
  EXPECT_EQ(curve->at(5).y(), lowPass.impulse[plane + 5]);
  // ... up to the stretch the core first shows, the whole range on request.
  const double shown = FirstShownMetres(lowPass);
  ASSERT_LT(shown, lowPass.rangeMetres);
  const double step = lowPass.sampleSpacingMetres;
  EXPECT_LE(curve->at(curve->count() - 1).x(), shown);
  EXPECT_GT(curve->at(curve->count() - 1).x(), shown - step);
  auto* wholeRange = window->findChild<QCheckBox*>(QStringLiteral("DistanceWholeRange"));
  ASSERT_TRUE(wholeRange);
  wholeRange->setFocus();
  QTest::keyClick(wholeRange, Qt::Key_Space);
  settle(window);
  EXPECT_EQ(curve->at(curve->count() - 1).x(), lowPass.distanceMetres.back());
  QTest::keyClick(wholeRange, Qt::Key_Space);
  settle(window);

  // The step response by key: the same sweep's step, from the plane on.
  response->setFocus();
  QTest::keyClick(response, Qt::Key_Down);
  settle(window);
  EXPECT_EQ(curve->at(5).y(), lowPass.step[plane + 5]);

  // A typed velocity factor moves every reflection.
  lineVelocity->setFocus();
  QTest::keyClick(lineVelocity, Qt::Key_Space);
  EXPECT_FALSE(lineVelocity->isChecked());
  velocity->setFocus();
  velocity->selectAll();
  QTest::keyClicks(velocity, QStringLiteral("0.8"));
  QTest::keyClick(velocity, Qt::Key_Tab);
  settle(window);
  options.velocityFactor = 0.8;
  EXPECT_EQ(listed(window), expected(coreResponse(options)));

  // Band-pass, then no window, by keys: no step, no sign.
  mode->setFocus();
  QTest::keyClick(mode, Qt::Key_Down);
  settle(window);
  options.mode = DistanceMode::BandPass;
  EXPECT_FALSE(response->isEnabled());
  EXPECT_TRUE(list->isColumnHidden(2));
  EXPECT_EQ(listed(window), expected(coreResponse(options)));
  shape->setFocus();
  QTest::keyClick(shape, Qt::Key_Down);
  settle(window);
  options.window.shape = WindowShape::Rectangular;
  EXPECT_FALSE(beta->isEnabled());
  const DistanceResponse bandPass = coreResponse(options);
  EXPECT_EQ(listed(window), expected(bandPass));
  EXPECT_EQ(curve->at(5).y(), bandPass.impulse[bandPass.impulse.size() / 2 + 5]);
}

TEST_F(PreviewMeasures, DistanceViewSaysWhyAnUnevenSweepIsNotTakenAndFollowsTheNext) {
  std::vector<tools::ArchivePoint> uneven = CableSweep();
  uneven[100].frequency += 300'000;
  preview(uneven);
  DistanceWindow* window = openDistance();
  ASSERT_NE(window, nullptr);
  auto* message = window->findChild<QLabel*>(QStringLiteral("DistanceMessage"));
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(message->isVisible());
  EXPECT_FALSE(window->findChild<MeasureChart*>(QStringLiteral("DistanceChart"))->isVisible());
  const SweepReflections sweep = ReflectionsOf(*m_widget.state()->sweep());
  const Result<DistanceResponse> refused = ComputeDistanceResponse(sweep.frequenciesHz, sweep.s11, {});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(message->text(), QString::fromStdString(Message(refused.status())));

  preview(CableSweep());
  settle(window);
  EXPECT_FALSE(message->isVisible());
  DistanceOptions options;
  options.velocityFactor = 0.66;
  EXPECT_EQ(listed(window), expected(coreResponse(options)));
}

// Band-pass asked for and, before its response arrives, low-pass again: the
// band-pass response, whenever it arrives, is dropped.
TEST_F(PreviewMeasures, DistanceViewShowsOnlyTheResponseAskedForLast) {
  preview(CableSweep());
  DistanceWindow* window = openDistance();
  ASSERT_NE(window, nullptr);
  auto* mode = window->findChild<QComboBox*>(QStringLiteral("DistanceMode"));
  auto* list = window->findChild<QTreeWidget*>(QStringLiteral("DistanceReflections"));
  ASSERT_TRUE(mode && list);
  QSignalSpy shown(window, &DistanceWindow::responseShown);
  mode->setFocus();
  QTest::keyClick(mode, Qt::Key_Down);
  EXPECT_TRUE(window->isComputing());
  QTest::keyClick(mode, Qt::Key_Up);
  // Every response asked for delivered, or dropped.
  QThreadPool::globalInstance()->waitForDone();
  settle(window);
  QCoreApplication::processEvents();
  EXPECT_EQ(shown.count(), 1);
  EXPECT_FALSE(list->isColumnHidden(2));
  DistanceOptions options;
  options.velocityFactor = 0.66;
  EXPECT_EQ(listed(window), expected(coreResponse(options)));
}

// A response of more samples than a chart has columns is drawn from each
// slice's lowest and highest sample: fewer points, in order, the same
// extremes, every one a sample of the core's response.
TEST_F(PreviewMeasures, DistanceViewDrawsALongResponseByItsExtremes) {
  preview(CableSweep(2048, 100'000));
  DistanceWindow* window = openDistance();
  ASSERT_NE(window, nullptr);
  const QLineSeries* curve = window->findChild<MeasureChart*>(QStringLiteral("DistanceChart"))->curve();
  auto* wholeRange = window->findChild<QCheckBox*>(QStringLiteral("DistanceWholeRange"));
  wholeRange->setFocus();
  QTest::keyClick(wholeRange, Qt::Key_Space);
  settle(window);
  DistanceOptions options;
  options.velocityFactor = 0.66;
  const DistanceResponse response = coreResponse(options);
  EXPECT_EQ(listed(window), expected(response));
  const std::size_t plane = response.impulse.size() / 2;
  const std::vector<double> metres(response.distanceMetres.begin() + plane, response.distanceMetres.end());
  const std::vector<double> impulse(response.impulse.begin() + plane, response.impulse.end());
  ASSERT_GT(impulse.size(), 2 * std::size_t{kCurveSlices});
  ASSERT_GT(curve->count(), kCurveSlices);
  ASSERT_LE(curve->count(), 2 * kCurveSlices);
  std::size_t previous = 0;
  for (qsizetype i = 0; i < curve->count(); ++i) {
    const auto at = static_cast<std::size_t>(std::ranges::lower_bound(metres, curve->at(i).x()) - metres.begin());
    ASSERT_LT(at, metres.size());
    ASSERT_EQ(metres[at], curve->at(i).x());
    ASSERT_EQ(impulse[at], curve->at(i).y());
    if (i > 0) {
      ASSERT_GT(at, previous);
    }
    previous = at;
  }
  const auto byValue = [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); };
  const QList<QPointF> drawn = curve->points();
  EXPECT_EQ(std::ranges::min_element(drawn, byValue)->y(), std::ranges::min(impulse));
  EXPECT_EQ(std::ranges::max_element(drawn, byValue)->y(), std::ranges::max(impulse));
}

// The networks the core proposes at a marker's point of the previewed sweep,
// with the parts chosen.
TEST_F(PreviewMeasures, MatchingHelperAtAMarkerShowsTheCoresNetworks) {
  preview(tools::SyntheticSweep(kQz16, 101, 13'000'000, 15'000'000));
  PreviewState* state = m_widget.state();
  ASSERT_TRUE(state->placeMarkerAt(13.4).has_value());
  ASSERT_TRUE(state->placeMarkerAt(14.6).has_value());
  QCoreApplication::processEvents();

  // The second row's context menu: right click in the window, as the desktop's would.
  auto* table = m_widget.findChild<QTableView*>(QStringLiteral("MarkerTable"));
  ASSERT_NE(table, nullptr);
  const QPoint cell = table->visualRect(table->model()->index(1, MarkerModel::kFrequency)).center();
  QWidget* top = table->window();
  QTest::mouseClick(top->windowHandle(), Qt::RightButton, {}, table->viewport()->mapTo(top, cell));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  QAction* match = menu->findChild<QAction*>(QStringLiteral("MatchAtMarker"));
  ASSERT_NE(match, nullptr);
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(match).center());
  auto* dialog = m_widget.findChild<MatchDialog*>();
  ASSERT_TRUE(dialog && dialog->isVisible());
  EXPECT_EQ(dialog->marker(), 2);
  ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isComputing(); }, 10'000));

  // The E12 parts, chosen by key.
  auto* parts = dialog->findChild<QComboBox*>(QStringLiteral("MatchParts"));
  ASSERT_NE(parts, nullptr);
  parts->setFocus();
  QTest::keyClick(parts, Qt::Key_Down);
  EXPECT_EQ(parts->currentIndex(), MatchDialog::kE12);

  // The same request made of the marker's point.
  const SweepPreview& sweep = *state->sweep();
  std::vector<double> hz;
  std::vector<std::complex<double>> ohms;
  for (const PreviewPoint& p : sweep.points) {
    hz.push_back(p.frequencyMHz * 1e6);
    ohms.emplace_back(p.R, p.X);
  }
  const PreviewPoint& point = sweep.points[state->markers()->markers()[1].index];
  MatchRequest request;
  request.frequencyHz = point.frequencyMHz * 1e6;
  request.load = {point.R, point.X};
  request.z0 = sweep.referenceOhms;
  request.velocityFactor = state->view().line.velocityFactor;
  request.swrLimit = state->plotChoices().swrLimit;
  const MatchingAnswer answer = MatchLoad(request, {hz, ohms});
  ASSERT_EQ(answer.outcome, MatchOutcome::Networks);
  QStringList networks;
  QStringList responses;
  for (const LNetworkSolution& s : answer.lNetworks) {
    networks << QString::fromStdString(LNetworkText(s.e12));
    responses << QString::fromStdString(ResponseText(s.e12Response, request));
  }
  for (const StubSolution& s : answer.stubs) {
    networks << QString::fromStdString(StubText(s));
    responses << QString::fromStdString(ResponseText(s.response, request));
  }
  for (const QuarterWaveSolution& s : answer.transformers) {
    networks << QString::fromStdString(QuarterWaveText(s));
    responses << QString::fromStdString(ResponseText(s.response, request));
  }
  auto* table2 = dialog->findChild<QTableWidget*>(QStringLiteral("MatchNetworks"));
  ASSERT_NE(table2, nullptr);
  QStringList shownNetworks;
  QStringList shownResponses;
  for (int row = 0; row < table2->rowCount(); ++row) {
    shownNetworks << table2->item(row, 0)->text();
    shownResponses << table2->item(row, 1)->text();
  }
  EXPECT_EQ(shownNetworks, networks);
  EXPECT_EQ(shownResponses, responses);
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("MatchHeading"))->text(),
            QString::fromStdString(MatchingHeading(request)));

  // The SWR plot follows the chosen row: the second network's SWR at each point.
  table2->setFocus();
  QTest::keyClick(table2, Qt::Key_Down);
  const QLineSeries* swr = dialog->findChild<MeasureChart*>(QStringLiteral("MatchSwrChart"))->curve();
  ASSERT_EQ(swr->count(), static_cast<qsizetype>(hz.size()));
  EXPECT_EQ(swr->at(50).y(), std::min(answer.lNetworks[1].e12Response.swr[50], 10.0));
}

// Find's menu asks for the helper at any marker (and opens the distance view).
TEST_F(PreviewMeasures, FindMenuOpensTheMatchingHelperAtAMarker) {
  preview(tools::SyntheticSweep(kQz16, 101, 13'000'000, 15'000'000));
  ASSERT_TRUE(m_widget.state()->placeMarkerAt(13.4).has_value());
  QCoreApplication::processEvents();
  auto* submenu = m_widget.findChild<QMenu*>(QStringLiteral("MatchMenu"));
  ASSERT_NE(submenu, nullptr);
  chooseFromFind(QStringLiteral("MatchAtMarker1"), submenu);
  auto* dialog = m_widget.findChild<MatchDialog*>();
  ASSERT_TRUE(dialog && dialog->isVisible());
  EXPECT_EQ(dialog->marker(), 1);
}

}  // namespace
}  // namespace lobeset::ui
