// Two drawn sweeps compared before and after a change, through the keyboard:
// the line appears once two sweeps are drawn, says what the core says of
// the two chosen, and follows another choice and the SWR limit.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "desktop/preview/before_after_view.h"
#include "desktop/preview/preview_state.h"
#include "desktop/preview/sweep_preview_widget.h"
#include "impedance/calibration.h"
#include "preview/before_after.h"
#include "preview/preview_texts.h"
#include "tests/support/archive_writer.h"
#include "tests/support/gui_fixture.h"

namespace lobeset::ui {
namespace {

constexpr InstrumentKind kQz16 = 5;

class BeforeAfterViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    m_widget.resize(1000, 800);
    m_widget.show();
    ASSERT_TRUE(testing::ActivateWindow(m_widget));
    m_view = m_widget.findChild<BeforeAfterView*>();
    m_before = m_widget.findChild<QComboBox*>(QStringLiteral("BeforeSweep"));
    m_after = m_widget.findChild<QComboBox*>(QStringLiteral("AfterSweep"));
    ASSERT_TRUE(m_view && m_before && m_after);
  }

  // An antenna resonant in the middle of startHz..stopHz, previewed; its preview.
  SweepPreview preview(const QString& name, std::uint32_t startHz, std::uint32_t stopHz) {
    tools::ArchiveContents contents;
    contents.points = tools::SyntheticSweep(kQz16, 201, startHz, stopHz);
    contents.description = tools::DescriptionNaming(kQz16);
    const std::string path = QFile::encodeName(m_folder.filePath(name)).toStdString();
    EXPECT_TRUE(tools::WriteFile(path, tools::EncodeArchive(contents)));
    QSignalSpy shown(&m_widget, &SweepPreviewWidget::previewShown);
    m_widget.showArchive(path, kQz16, EffectiveDefaults());
    EXPECT_TRUE(shown.wait(10'000));
    EXPECT_TRUE(m_widget.isShowingPlots());
    return m_widget.preview() ? *m_widget.preview() : SweepPreview{};
  }

  static QString Expected(const SweepPreview& before, const SweepPreview& after, double limit) {
    const BeforeAfter change =
        CompareBeforeAfter(ComputeSweepNumbers(before, limit), ComputeSweepNumbers(after, limit));
    return QString::fromStdString(
        BeforeAfterText(change, std::max(texts::FrequencyDecimals(before), texts::FrequencyDecimals(after))));
  }

  QTemporaryDir m_folder;
  SweepPreviewWidget m_widget;
  BeforeAfterView* m_view = nullptr;
  QComboBox* m_before = nullptr;
  QComboBox* m_after = nullptr;
};

TEST_F(BeforeAfterViewTest, TheLineSaysWhatTheCoreSaysOfTheTwoSweepsChosen) {
  const SweepPreview first = preview(QStringLiteral("before.lobeset"), 13'000'000, 15'000'000);
  EXPECT_FALSE(m_view->isVisible()) << "one sweep drawn";
  QTest::mouseClick(m_widget.findChild<QPushButton*>(QStringLiteral("PreviewPin")), Qt::LeftButton);
  const SweepPreview second = preview(QStringLiteral("after.lobeset"), 13'200'000, 15'200'000);
  ASSERT_TRUE(m_view->isVisible());

  // The earliest sweep before, the newest after; the resonance moved up by 200 kHz.
  EXPECT_EQ(m_before->currentText(), "before.lobeset");
  EXPECT_EQ(m_after->currentText(), "after.lobeset");
  EXPECT_EQ(m_view->lineText(), Expected(first, second, 2));
  EXPECT_TRUE(m_view->lineText().startsWith("Resonance 14.000 MHz → 14.200 MHz (+200 kHz) · "))
      << m_view->lineText().toStdString();

  // The other way round, chosen with the keys.
  m_before->setFocus();
  QTest::keyClick(m_before, Qt::Key_Down);
  m_after->setFocus();
  QTest::keyClick(m_after, Qt::Key_Up);
  ASSERT_EQ(m_before->currentText(), "after.lobeset");
  ASSERT_EQ(m_after->currentText(), "before.lobeset");
  EXPECT_EQ(m_view->lineText(), Expected(second, first, 2));

  // The bandwidths are at the limit the plots use.
  m_widget.state()->setSwrLimit(3);
  EXPECT_EQ(m_view->lineText(), Expected(second, first, 3));
  EXPECT_TRUE(m_view->lineText().contains("bandwidth at SWR ≤ 3 ")) << m_view->lineText().toStdString();

  // A third sweep keeps both choices.
  QTest::mouseClick(m_widget.findChild<QPushButton*>(QStringLiteral("PreviewPin")), Qt::LeftButton);
  (void)preview(QStringLiteral("third.lobeset"), 13'500'000, 15'500'000);
  EXPECT_EQ(m_before->count(), 3);
  EXPECT_EQ(m_before->currentText(), "after.lobeset");
  EXPECT_EQ(m_after->currentText(), "before.lobeset");
}

}  // namespace
}  // namespace lobeset::ui
