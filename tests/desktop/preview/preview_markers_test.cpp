// Markers placed other than by a click, through the controls under the
// plots: the marker tool, a typed frequency, the searches, a reference
// marker the others are read against, and markers that keep their
// frequency when another sweep is previewed.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <vector>

#include "desktop/preview/marker_controls.h"
#include "desktop/preview/marker_model.h"
#include "desktop/preview/preview_readout.h"
#include "desktop/preview/preview_state.h"
#include "desktop/preview/sweep_charts.h"
#include "desktop/preview/sweep_preview_widget.h"
#include "impedance/calibration.h"
#include "tests/support/archive_writer.h"
#include "tests/support/gui_fixture.h"

namespace lobeset::ui {
namespace {

constexpr InstrumentKind kQz16 = 5;

class PreviewMarkers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    m_widget.resize(1100, 800);
    m_widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_widget));
    m_swr = m_widget.findChild<SwrChartView*>();
    m_table = m_widget.findChild<QTableView*>(QStringLiteral("MarkerTable"));
    m_tool = m_widget.findChild<QToolButton*>(QStringLiteral("MarkerTool"));
    m_frequency = m_widget.findChild<QLineEdit*>(QStringLiteral("MarkerFrequency"));
    m_reference = m_widget.findChild<QComboBox*>(QStringLiteral("MarkerReference"));
    ASSERT_TRUE(m_swr && m_table && m_tool && m_frequency && m_reference);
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
    for (int i = 0; i < 3; ++i) {
      m_widget.repaint();
      QCoreApplication::processEvents();
    }
  }

  // A 45 Ohm antenna resonant in the middle of the span.
  void previewSynthetic(std::uint32_t points, std::uint32_t startHz, std::uint32_t stopHz) {
    preview(tools::SyntheticSweep(kQz16, points, startHz, stopHz));
  }

  std::vector<std::size_t> marked() const {
    std::vector<std::size_t> points;
    for (const MarkerModel::Marker& marker : m_widget.state()->markers()->markers()) points.push_back(marker.index);
    return points;
  }

  void type(const QString& text) {
    m_frequency->clear();
    QTest::keyClicks(m_frequency, text);
    QTest::keyClick(m_frequency, Qt::Key_Return);
  }

  void click(const char* button) {
    auto* found = m_widget.findChild<QAbstractButton*>(QString::fromLatin1(button));
    ASSERT_NE(found, nullptr) << button;
    QTest::mouseClick(found, Qt::LeftButton);
  }

  // Find opens its menu, and the entry `name` is clicked in it.
  void search(const char* name) {
    auto* find = m_widget.findChild<QToolButton*>(QStringLiteral("MarkerSearch"));
    auto* action = m_widget.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_TRUE(find && action) << name;
    bool chosen = false;
    QTimer::singleShot(0, [action, &chosen] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
      chosen = true;
    });
    QTest::mouseClick(find, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(chosen) << name;
  }

  QString cell(int row, int column) const { return m_table->model()->index(row, column).data().toString(); }

  QTemporaryDir m_folder;
  int m_archives = 0;
  SweepPreviewWidget m_widget;
  SwrChartView* m_swr = nullptr;
  QTableView* m_table = nullptr;
  QToolButton* m_tool = nullptr;
  QLineEdit* m_frequency = nullptr;
  QComboBox* m_reference = nullptr;
};

// A plain click focuses the plot and places nothing; Ctrl+click places a
// marker, and so does a plain click while the marker tool is on.
TEST_F(PreviewMarkers, APlainClickFocusesAndTheMarkerToolPlaces) {
  m_widget.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m_widget));
  previewSynthetic(21, 13'000'000, 15'000'000);  // points 100 kHz apart
  QTest::mouseClick(m_swr->viewport(), Qt::LeftButton, {}, m_swr->positionOf(13.5));
  EXPECT_TRUE(m_swr->hasFocus());
  EXPECT_TRUE(marked().empty());
  EXPECT_FALSE(m_table->isVisible());
  m_widget.setCursorIndex(5);
  QTest::keyClick(m_swr, Qt::Key_Right);  // the focused plot steps the cursor
  EXPECT_EQ(m_widget.cursorIndex(), 6u);

  QTest::mouseClick(m_swr->viewport(), Qt::LeftButton, Qt::ControlModifier, m_swr->positionOf(13.5));
  EXPECT_EQ(marked(), (std::vector<std::size_t>{5}));

  QTest::mouseClick(m_tool, Qt::LeftButton);
  EXPECT_TRUE(m_widget.state()->markers()->clickPlaces());
  QTest::mouseClick(m_swr->viewport(), Qt::LeftButton, {}, m_swr->positionOf(14.2));
  EXPECT_EQ(marked(), (std::vector<std::size_t>{5, 12}));
  QTest::mouseClick(m_tool, Qt::LeftButton);
  QTest::mouseClick(m_swr->viewport(), Qt::LeftButton, {}, m_swr->positionOf(14.6));
  EXPECT_EQ(marked(), (std::vector<std::size_t>{5, 12}));
}

// A typed frequency, in the axis's unit or with its own, marks the nearest
// point; one outside the sweep or no frequency at all is refused and left
// to correct. Chosen as the reference, a marker reads "reference" and the
// others their difference to it.
TEST_F(PreviewMarkers, TypedFrequenciesAndADifferenceToTheReference) {
  previewSynthetic(21, 13'000'000, 15'000'000);
  const SweepPreview& sweep = *m_widget.preview();
  EXPECT_TRUE(m_table->isColumnHidden(MarkerModel::kDelta));
  EXPECT_FALSE(m_reference->isEnabled());  // nothing to compare yet

  type(QStringLiteral("13.52"));
  type(QStringLiteral("14420 kHz"));
  EXPECT_EQ(marked(), (std::vector<std::size_t>{5, 14}));
  EXPECT_TRUE(m_frequency->text().isEmpty());
  for (const QString& refused : {QStringLiteral("15.5"), QStringLiteral("fourteen"), QStringLiteral("0 MHz")}) {
    type(refused);
    EXPECT_EQ(m_frequency->text(), refused);
    EXPECT_FALSE(m_frequency->toolTip().isEmpty());
  }
  EXPECT_EQ(marked(), (std::vector<std::size_t>{5, 14}));

  // Down in the list: the first marker is the reference.
  ASSERT_TRUE(m_reference->isEnabled());
  m_reference->setFocus();
  QTest::keyClick(m_reference, Qt::Key_Down);
  EXPECT_EQ(m_widget.state()->markers()->reference(), 1);
  EXPECT_FALSE(m_table->isColumnHidden(MarkerModel::kDelta));
  const int decimals = FrequencyDecimals(sweep);
  EXPECT_EQ(cell(0, MarkerModel::kDelta), QStringLiteral("reference"));
  EXPECT_EQ(cell(1, MarkerModel::kDelta), DeltaText(sweep, 5, 14, decimals, m_widget.frequencyUnit()));
  EXPECT_TRUE(cell(1, MarkerModel::kDelta).startsWith(QStringLiteral("Δ +0.900 MHz · SWR ")));

  // Removing the reference ends the comparison.
  QTest::mouseClick(m_table->findChild<QToolButton*>(QStringLiteral("RemoveMarker1")), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(m_widget.state()->markers()->reference(), std::nullopt);
  EXPECT_TRUE(m_table->isColumnHidden(MarkerModel::kDelta));
  EXPECT_EQ(m_reference->currentIndex(), 0);
}

// Each search of the Find menu marks what it finds, a point once: on an antenna with
// two resonances only the first of which gets below SWR 2, the dips are
// one and the X = 0 crossings two; Clear takes them all away.
TEST_F(PreviewMarkers, SearchButtonsMarkWhatTheyFind) {
  // At 1 to 10 MHz; from 6 MHz on R is 200 Ohm, where the SWR stays above 4.
  const std::vector<double> x = {-80, -40, -10, 20, 150, 150, 20, -10, -40, -80};
  std::vector<tools::ArchivePoint> points;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double r = i >= 5 ? 200 : 50;
    points.push_back({static_cast<std::uint32_t>((i + 1) * 1'000'000), tools::DirectImpedancePayload(r, x[i])});
  }
  preview(points);

  struct Search {
    const char* button;
    std::vector<std::size_t> marks;
  };
  for (const Search& search : {Search{"MarkMinimumSwr", {2}}, Search{"MarkMaximumReturnLoss", {2}},
                               Search{"MarkDips", {2}}, Search{"MarkResonances", {2, 7}}}) {
    SCOPED_TRACE(search.button);
    this->search(search.button);
    EXPECT_EQ(marked(), search.marks);
    this->search(search.button);  // again: the points are marked already
    EXPECT_EQ(marked(), search.marks);
    click("RemoveMarkers");
    EXPECT_TRUE(marked().empty());
  }

  // At SWR 4.1 the second resonance is a dip too.
  m_widget.state()->setSwrLimit(4.1);
  search("MarkDips");
  EXPECT_EQ(marked(), (std::vector<std::size_t>{2, 7}));
}

// On another sweep each marker moves to the point nearest its frequency,
// keeping its number, and is dropped when outside the sweep's span.
TEST_F(PreviewMarkers, MarkersKeepTheirFrequencyAcrossSweeps) {
  previewSynthetic(21, 13'000'000, 15'000'000);
  for (const char* typed : {"13.5", "14.3", "14.8"}) type(QString::fromLatin1(typed));
  ASSERT_EQ(marked(), (std::vector<std::size_t>{5, 13, 18}));

  previewSynthetic(9, 14'020'000, 15'620'000);  // 14.02, 14.22, ... MHz
  EXPECT_EQ(marked(), (std::vector<std::size_t>{1, 4}));
  ASSERT_EQ(m_swr->markers().size(), 2);
  EXPECT_EQ(m_swr->markers()[0].number, 2);
  EXPECT_EQ(m_swr->markers()[0].mhz, m_widget.preview()->points[1].frequencyMHz);
  EXPECT_EQ(m_swr->markers()[1].number, 3);
  EXPECT_EQ(cell(1, MarkerModel::kFrequency), QStringLiteral("14.820 MHz"));
}

}  // namespace
}  // namespace lobeset::ui
