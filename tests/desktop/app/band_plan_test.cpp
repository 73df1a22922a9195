// The band plan chosen through real input under a display: a plot's menu
// names the plan, its bands are shaded on the frequency plots, the lines
// under the plots are the core's coverage and trim hint (with the working
// in the tooltip), and the choice comes back at the next start from the
// profile's [Bands] group, where lobeset2s1p reads the same plan.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <fstream>

#include "bands/band_figures.h"
#include "bands/band_plan_file.h"
#include "desktop/app/convert_lobeset_app.h"
#include "desktop/app/main_frame.h"
#include "desktop/preview/band_plan_choice.h"
#include "desktop/preview/preview_state.h"
#include "desktop/preview/sweep_charts.h"
#include "desktop/preview/sweep_preview_widget.h"
#include "preview/preview_texts.h"
#include "tests/support/archive_writer.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/user_profile.h"

namespace lobeset::ui {
namespace {

constexpr InstrumentKind kQz16 = 5;

CconvertLobesetApp& App() { return *static_cast<CconvertLobesetApp*>(qApp); }

class BandPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An antenna resonant at 7.3 MHz, above the 40 m band's centre, with
    // SWR <= 2 over the upper part of the band.
    tools::ArchiveContents contents;
    contents.points = tools::SyntheticSweep(kQz16, 161, 6'900'000, 7'700'000);
    contents.description = tools::DescriptionNaming(kQz16);
    ASSERT_TRUE(tools::WriteFile(m_archive, tools::EncodeArchive(contents)));
  }
  void TearDown() override { testing::OpenUserProfile()->remove(QStringLiteral("Bands")); }

  // Starts the program on the archive and waits for its preview.
  void Start() {
    ASSERT_TRUE(App().startWith(m_archive));
    ASSERT_TRUE(testing::ActivateWindow(*App().mainFrame()));
    QSignalSpy shown(&Preview(), &SweepPreviewWidget::previewShown);
    if (!Preview().preview()) {
      ASSERT_TRUE(shown.wait(10'000));
    }
    ASSERT_TRUE(Preview().isShowingPlots()) << Preview().messageText().toStdString();
    m_swr = App().mainFrame()->findChild<SwrChartView*>();
    m_impedance = App().mainFrame()->findChild<ImpedanceChartView*>();
    ASSERT_TRUE(m_swr && m_impedance);
  }
  SweepPreviewWidget& Preview() { return *App().mainFrame()->preview(); }

  void Settle() {
    for (int i = 0; i < 3; ++i) {
      App().mainFrame()->repaint();
      QCoreApplication::processEvents();
    }
  }

  // Right click on the plot, then the menu's entries (a submenu's after '/').
  void Choose(CursorChartView* chart, const QString& entry) {
    QWidget* window = chart->window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                      chart->viewport()->mapTo(window, chart->positionOf(7.3)));
    for (const QString& text : entry.split(QLatin1Char('/'))) {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_TRUE(menu) << "no menu for " << text.toStdString();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
      QAction* action = nullptr;
      for (QAction* candidate : menu->actions())
        if (candidate->text() == text) action = candidate;
      ASSERT_TRUE(action) << "no entry " << text.toStdString();
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
      if (action->menu()) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == action->menu(); }));
      }
    }
    Settle();
  }

  // The lines under the plots, and their tooltips.
  QList<QLabel*> CoverageLines() {
    return App().mainFrame()->findChildren<QLabel*>(QStringLiteral("BandCoverageLine"));
  }
  QStringList CoverageTexts() {
    QStringList texts;
    for (const QLabel* line : CoverageLines())
      if (line->isVisibleTo(App().mainFrame())) texts << line->text();
    return texts;
  }

  // What the core says of the previewed sweep against `plan` at SWR 2: the
  // heading, then a line per band in the span.
  QStringList ExpectedLines(const BandPlan& plan) {
    const SweepPreview& sweep = *Preview().preview();
    const SweepNumbers numbers = ComputeSweepNumbers(sweep, 2);
    const std::vector<BandFigures> figures = FiguresOfBands(sweep, numbers, plan);
    QStringList lines{QString::fromStdString(BandsHeadingText(plan, !figures.empty()))};
    for (const BandFigures& band : figures)
      lines << QString::fromStdString(BandLineText(band, 2, texts::FrequencyDecimals(sweep)));
    return lines;
  }

  // lobeset2s1p's summary of the archive, with the user's profile.
  QString CommandLineSummary() {
    QProcess process;
    process.start(QString::fromLocal8Bit(qgetenv("LOBESET_BUILD_DIR")) + "/cli/lobeset2s1p",
                  {"--summary", QFile::decodeName(QByteArray::fromStdString(m_archive))});
    EXPECT_TRUE(process.waitForFinished(60'000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
  }

  testing::ScratchFolder m_folder;
  std::string m_archive = m_folder / "dipole.lobeset";
  SwrChartView* m_swr = nullptr;
  ImpedanceChartView* m_impedance = nullptr;
};

TEST_F(BandPlanTest, ABuiltInPlanIsShadedMeasuredAndKeptForTheNextStartAndTheCommandLine) {
  Start();
  EXPECT_TRUE(CoverageTexts().isEmpty()) << "no plan until one is chosen";
  EXPECT_TRUE(m_swr->planBands().isEmpty());

  Choose(m_swr, QStringLiteral("Band plan/IARU Region 1"));
  const BandPlan regionOne = BuiltInBandPlan(IaruRegion::One);
  for (const CursorChartView* chart :
       {static_cast<CursorChartView*>(m_swr), static_cast<CursorChartView*>(m_impedance)}) {
    ASSERT_EQ(chart->planBands().size(), static_cast<qsizetype>(regionOne.bands.size()));
    const auto forty = std::find_if(chart->planBands().begin(), chart->planBands().end(),
                                    [](const PlanBand& band) { return band.name == "40 m"; });
    ASSERT_NE(forty, chart->planBands().end());
    EXPECT_EQ(forty->mhz.low, 7.0);
    EXPECT_EQ(forty->mhz.high, 7.2);
  }
  // Drawn over the band and nowhere below it: without the plan's bands, a
  // column inside 40 m looks otherwise, one at 6.95 MHz the same.
  Settle();
  const QImage shaded = m_swr->viewport()->grab().toImage();
  const QList<PlanBand> bands = m_swr->planBands();
  m_swr->setPlanBands({});
  const QImage plain = m_swr->viewport()->grab().toImage();
  m_swr->setPlanBands(bands);
  ASSERT_EQ(shaded.size(), plain.size());
  const auto changedIn = [&](double mhz) {
    const int x = static_cast<int>(m_swr->positionOf(mhz).x() * shaded.devicePixelRatio());
    int changed = 0;
    for (int y = 0; y < shaded.height(); ++y) changed += shaded.pixel(x, y) != plain.pixel(x, y);
    return changed;
  };
  EXPECT_GT(changedIn(7.1), shaded.height() / 4);
  EXPECT_EQ(changedIn(6.95), 0);

  // The lines are the core's; the resonance at 7.3 MHz is above the band's
  // centre (7.1 MHz): lengthen by 7.3 / 7.1 - 1 = 2.8 %.
  const QStringList expected = ExpectedLines(regionOne);
  ASSERT_EQ(expected.size(), 2) << "the heading and 40 m";
  EXPECT_EQ(CoverageTexts(), expected);
  EXPECT_TRUE(expected[1].contains("resonance 7.3000 MHz; lengthen by ≈2.8 % to centre it in 40 m"))
      << expected[1].toStdString();
  const SweepNumbers numbers = ComputeSweepNumbers(*Preview().preview(), 2);
  const std::optional<TrimHint> hint = TrimHintFor(regionOne.bands[3], numbers);
  ASSERT_TRUE(hint);
  ASSERT_EQ(CoverageLines().size(), 2);
  EXPECT_EQ(CoverageLines()[1]->toolTip(),
            QString::fromStdString(TrimFormulaText(*hint, texts::FrequencyDecimals(*Preview().preview()))));

  // Zoomed beyond the band, no band is listed; the shares never depend on the zoom.
  Preview().zoomTo(7.25, 7.6);
  Settle();
  EXPECT_TRUE(CoverageTexts().isEmpty()) << CoverageTexts().join('\n').toStdString();
  Preview().zoomTo(7.1, 7.4);
  Settle();
  EXPECT_EQ(CoverageTexts(), expected);
  App().mainFrame()->close();

  EXPECT_EQ(testing::OpenUserProfile()->value("Bands/Plan").toString(), "iaru1");
  EXPECT_FALSE(testing::OpenUserProfile()->contains("Params/Plan"));
  // The command line measures against the plan the desktop chose, and says it alike.
  const QString summary = CommandLineSummary();
  EXPECT_TRUE(summary.contains(expected[0])) << summary.toStdString();
  EXPECT_TRUE(summary.contains(expected[1])) << summary.toStdString();

  Start();
  Settle();
  EXPECT_EQ(CoverageTexts(), expected);
  EXPECT_EQ(m_impedance->planBands().size(), static_cast<qsizetype>(regionOne.bands.size()));
  Choose(m_impedance, QStringLiteral("Band plan/None"));
  EXPECT_TRUE(CoverageTexts().isEmpty());
  EXPECT_TRUE(m_swr->planBands().isEmpty());
  App().mainFrame()->close();
  EXPECT_FALSE(testing::OpenUserProfile()->contains("Bands/Plan"));
}

TEST_F(BandPlanTest, APlanFileIsChosenInItsDialogAndOneThatIsNoPlanIsRefused) {
  const std::string plan = m_folder / "my bands.txt";
  const std::string broken = m_folder / "broken.txt";
  std::ofstream(plan) << "# the bands this antenna is for\n40m 7.0 7.2\nnet 7.25 7.35\n";
  std::ofstream(broken) << "40m 7.0 7.2\n7.25\n";
  Start();

  const auto chooseFile = [&](const QString& entry, const std::string& path) {
    Choose(m_swr, QStringLiteral("Band plan/") + entry);
    QFileDialog* dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) != nullptr; }));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    QTest::keyClicks(name, QFile::decodeName(QByteArray::fromStdString(path)));
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    Settle();
  };
  chooseFile(QStringLiteral("Plan file..."), plan);
  const Result<BandPlan> read = LoadBandPlan(plan);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(CoverageTexts(), ExpectedLines(*read));
  EXPECT_EQ(CoverageTexts().size(), 3);
  EXPECT_EQ(m_swr->planBands().size(), 2);

  // Refused with the core's reason; the plan before stays.
  chooseFile(QStringLiteral("Plan file (my bands.txt)..."), broken);
  const Result<BandPlan> refused = LoadBandPlan(broken);
  ASSERT_FALSE(refused.ok());
  const QStringList lines = CoverageTexts();
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_TRUE(lines.front().endsWith(QString::fromStdString(Message(refused.status())))) << lines.front().toStdString();
  EXPECT_EQ(lines.mid(1), ExpectedLines(*read));
  EXPECT_EQ(*Preview().state()->bandPlan()->name(), plan);
  App().mainFrame()->close();
  EXPECT_EQ(testing::OpenUserProfile()->value("Bands/Plan").toString(),
            QFile::decodeName(QByteArray::fromStdString(plan)));
}

}  // namespace
}  // namespace lobeset::ui
