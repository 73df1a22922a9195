// The "Feed line" panel driven through real input under a display: a cable
// picked, a length typed and the sweep switched to "at the antenna" change
// the readouts to what the core's view of the sweep gives; the choice comes
// back at the next start from its own group of the profile; a 75 Ohm
// reference changes SWR.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "desktop/app/convert_lobeset_app.h"
#include "desktop/app/main_frame.h"
#include "desktop/preview/preview_readout.h"
#include "desktop/preview/smith_chart_widget.h"
#include "desktop/preview/sweep_preview_widget.h"
#include "line/cable_presets.h"
#include "preview/preview_view.h"
#include "tests/support/archive_writer.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/user_profile.h"

namespace lobeset::ui {
namespace {

constexpr InstrumentKind kQz16 = 5;

CconvertLobesetApp& App() { return *static_cast<CconvertLobesetApp*>(qApp); }

class FeedLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 45 Ohm antenna resonant at 14 MHz, seen at the analyzer.
    tools::ArchiveContents contents;
    contents.points = tools::SyntheticSweep(kQz16, 41, 13'000'000, 15'000'000);
    contents.description = tools::DescriptionNaming(kQz16);
    ASSERT_TRUE(tools::WriteFile(m_archive, tools::EncodeArchive(contents)));
  }
  void TearDown() override { testing::OpenUserProfile()->remove(QStringLiteral("PreviewView")); }

  // Starts the program on the archive and waits for its preview.
  void Start() {
    ASSERT_TRUE(App().startWith(m_archive));
    ASSERT_TRUE(testing::ActivateWindow(*App().mainFrame()));
    QSignalSpy shown(&Preview(), &SweepPreviewWidget::previewShown);
    if (!Preview().preview()) ASSERT_TRUE(shown.wait(10'000));
    ASSERT_TRUE(Preview().isShowingPlots()) << Preview().messageText().toStdString();
  }
  SweepPreviewWidget& Preview() { return *App().mainFrame()->preview(); }
  template <typename T>
  T* Control(const char* name) {
    T* control = App().mainFrame()->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }

  // The cursor's readout of `expected`, the sweep as the core views it.
  QString ExpectedCursorText(const SweepPreview& expected, int decimals) {
    return CursorText(expected, *Preview().cursorIndex(), decimals, Preview().frequencyUnit());
  }

  testing::ScratchFolder m_folder;
  std::string m_archive = m_folder / "dipole.lobeset";
};

TEST_F(FeedLineTest, ALineChosenInThePanelChangesTheReadoutsAndComesBackAtTheNextStart) {
  Start();
  const SweepPreview measured = *Preview().preview();
  const int decimals = FrequencyDecimals(measured);
  const QString before = Preview().cursorText();
  ASSERT_FALSE(before.isEmpty());
  const std::optional<int> marker = Preview().placeMarkerAt(14.5);
  ASSERT_TRUE(marker);
  auto* smith = App().mainFrame()->findChild<SmithChartWidget*>();
  ASSERT_NE(smith, nullptr);

  auto* panel = Control<QWidget>("FeedLinePanel");
  EXPECT_FALSE(panel->isVisible()) << "closed until asked for";
  QTest::mouseClick(Control<QPushButton>("FeedLineToggle"), Qt::LeftButton);
  ASSERT_TRUE(panel->isVisible());

  // RG-213, two cables after the RG-58 offered first; then 12.5 m typed;
  // then the antenna end.
  auto* cable = Control<QComboBox>("FeedLineCable");
  ASSERT_EQ(cable->currentText(), "RG-58");
  cable->setFocus();
  QTest::keyClick(cable, Qt::Key_Down);
  QTest::keyClick(cable, Qt::Key_Down);
  ASSERT_EQ(cable->currentText(), "RG-213");
  EXPECT_EQ(Preview().cursorText(), before) << "shown at the analyzer, where it was measured";
  auto* length = Control<QDoubleSpinBox>("FeedLineLength");
  length->setFocus();
  QTest::keyClick(length, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(length, "12.5");
  QTest::keyClick(length, Qt::Key_Return);
  EXPECT_EQ(length->value(), 12.5);
  QTest::mouseClick(Control<QRadioButton>("FeedLineAtAntenna"), Qt::LeftButton);

  const PreviewView atAntenna{LineOfCable(*CablePresetNamed("rg-213"), 12.5), LineEnd::Analyzer, LineEnd::Antenna, {}};
  const SweepPreview expected = ViewedPreview(measured, atAntenna);
  EXPECT_NE(Preview().cursorText(), before);
  EXPECT_EQ(Preview().cursorText(), ExpectedCursorText(expected, decimals));
  EXPECT_EQ(Preview().readoutText().split('\n').first(), MinimumSwrText(expected, Preview().frequencyUnit()));
  EXPECT_TRUE(Preview().analyzerText().contains("At the antenna: RG-213, 12.5 m"))
      << Preview().analyzerText().toStdString();
  App().mainFrame()->close();

  const auto profile = testing::OpenUserProfile();
  EXPECT_EQ(profile->value("PreviewView/line").toString(), "rg-213:12.5");
  EXPECT_EQ(profile->value("PreviewView/shown-at").toString(), "antenna");
  EXPECT_FALSE(profile->contains("Params/line"));

  // The next run shows the archive at the antenna again, and the panel says so.
  Start();
  QTest::mouseClick(Control<QPushButton>("FeedLineToggle"), Qt::LeftButton);
  EXPECT_EQ(Control<QComboBox>("FeedLineCable")->currentText(), "RG-213");
  EXPECT_EQ(Control<QDoubleSpinBox>("FeedLineLength")->value(), 12.5);
  EXPECT_TRUE(Control<QRadioButton>("FeedLineAtAntenna")->isChecked());
  EXPECT_EQ(Preview().cursorText(), ExpectedCursorText(expected, decimals));

  // 75 Ohm: the same impedances, SWR against another reference.
  auto* reference = Control<QComboBox>("ReferenceImpedance");
  reference->setFocus();
  QTest::keyClick(reference, Qt::Key_Down);
  QTest::keyClick(reference, Qt::Key_Down);
  ASSERT_EQ(reference->currentText(), "75 Ohm");
  PreviewView at75 = atAntenna;
  at75.referenceOhms = 75;
  const SweepPreview expected75 = ViewedPreview(measured, at75);
  const std::size_t cursor = *Preview().cursorIndex();
  EXPECT_EQ(Preview().preview()->points[cursor].swr, expected75.points[cursor].swr);
  EXPECT_NE(expected75.points[cursor].swr, expected.points[cursor].swr);
  EXPECT_EQ(Preview().preview()->points[cursor].R, expected.points[cursor].R);
  EXPECT_EQ(Preview().cursorText(), ExpectedCursorText(expected75, decimals));
  EXPECT_TRUE(Preview().analyzerText().contains("Z0 75 Ohm")) << Preview().analyzerText().toStdString();
  App().mainFrame()->close();
  EXPECT_EQ(testing::OpenUserProfile()->value("PreviewView/reference").toString(), "75");
}

}  // namespace
}  // namespace lobeset::ui
