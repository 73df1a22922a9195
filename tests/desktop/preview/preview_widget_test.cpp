// The preview area: a known sweep's plots and readout, the kind note of an
// archive that names no analyzer, a failed read shown in place, the newest
// request winning, and Save as PNG.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QPushButton>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>
#include <charconv>
#include <deque>
#include <fstream>

#include <sys/resource.h>
#include <unistd.h>

#include "conversion/archive_conversion.h"
#include "desktop/preview/smith_chart_widget.h"
#include "desktop/preview/sweep_charts.h"
#include "desktop/preview/sweep_preview_widget.h"
#include "impedance/calibration.h"
#include "tests/support/archive_writer.h"
#include "tests/support/gui_fixture.h"

namespace lobeset::ui {

class PreviewWidgetTest : public QObject {
  Q_OBJECT

 private:
  static constexpr InstrumentKind kQz13 = 2;
  static constexpr InstrumentKind kQz16 = 5;

  QTemporaryDir m_folder;

  static std::string Bytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

  QString write(const QString& name, const tools::ArchiveContents& contents, std::size_t keepBytes = SIZE_MAX) {
    std::vector<std::uint8_t> bytes = tools::EncodeArchive(contents);
    if (keepBytes < bytes.size()) bytes.resize(keepBytes);
    const QString path = m_folder.filePath(name);
    if (!tools::WriteFile(QFile::encodeName(path).toStdString(), bytes)) qFatal("cannot write %s", qPrintable(path));
    return path;
  }

  QString resonantArchive(const QString& name, std::uint32_t points) {
    tools::ArchiveContents contents;
    contents.points = tools::SyntheticSweep(kQz16, points, 13'000'000, 15'000'000);
    contents.description = tools::DescriptionNaming(kQz16);
    return write(name, contents);
  }

  static bool showAndWait(SweepPreviewWidget& widget, const QString& path, InstrumentKind kindIfUnnamed) {
    QSignalSpy shown(&widget, &SweepPreviewWidget::previewShown);
    widget.showArchive(Bytes(path), kindIfUnnamed, EffectiveDefaults());
    return shown.wait(10'000);
  }

 private slots:
  void initTestCase() { QVERIFY(m_folder.isValid()); }

  void resonantSweepShowsItsMinimum() {
    SweepPreviewWidget widget;
    widget.resize(900, 700);
    widget.show();
    QVERIFY(showAndWait(widget, resonantArchive("resonant.lobeset", 201), kQz13));

    QVERIFY(widget.isShowingPlots());
    const SweepPreview* preview = widget.preview();
    QVERIFY(preview && preview->minimumSwrIndex);
    QCOMPARE(preview->points[*preview->minimumSwrIndex].frequencyMHz, 14.0);
    const auto* chart = widget.findChild<SwrChartView*>();
    QVERIFY(chart);
    QCOMPARE(chart->marker().x(), 14.0);
    QCOMPARE(chart->marker().y(), preview->points[*preview->minimumSwrIndex].swr);
    QCOMPARE(widget.analyzerText(), QStringLiteral("QZ-16 · 201 points · Z0 50 Ohm"));
    QVERIFY2(widget.readoutText().startsWith(QStringLiteral("Minimum SWR 1.11 at 14.000 MHz")),
             qPrintable(widget.readoutText()));
    QVERIFY2(widget.readoutText().contains(QStringLiteral("SWR ≤ 2 from ")), qPrintable(widget.readoutText()));
  }

  void unnamedArchiveIsShownWithTheGivenKind() {
    tools::ArchiveContents contents;
    contents.points = tools::SyntheticSweep(kQz13, 50, 1'800'000, 2'000'000);
    contents.description = "Instrument: QZ-99; field notes";
    const QString path = write("unnamed.lobeset", contents);

    SweepPreviewWidget widget;
    QVERIFY(showAndWait(widget, path, kQz13));
    QVERIFY(widget.preview());
    QCOMPARE(widget.preview()->kind, kQz13);
    QVERIFY2(widget.analyzerText().startsWith(QStringLiteral("analyzer not named in the archive; shown as QZ-13")),
             qPrintable(widget.analyzerText()));
  }

  void failedReadIsShownInPlace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("message");
    QTest::newRow("truncated") << "truncated.lobeset" << true << "Unexpected file format.";
    QTest::newRow("missing") << "missing.lobeset" << false << "%1 was not found.";
  }
  void failedReadIsShownInPlace() {
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFETCH(QString, message);
    tools::ArchiveContents contents;
    contents.points = tools::SyntheticSweep(kQz16, 10, 1'000'000, 2'000'000);
    const QString path = exists ? write(name, contents, 2 + 56 * 4) : m_folder.filePath(name);

    SweepPreviewWidget widget;
    widget.show();
    QVERIFY(showAndWait(widget, resonantArchive("before.lobeset", 20), kQz16));
    QVERIFY(widget.isShowingPlots());
    QVERIFY(showAndWait(widget, path, kQz16));
    QVERIFY(!widget.isShowingPlots());
    QVERIFY(!widget.preview());
    QCOMPARE(widget.messageText(), QString(message).replace(QStringLiteral("%1"), path));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }

  // Under a memory limit (here the address space's; a cgroup's counts the
  // same way) a sweep too long to hold is refused with a message, and a
  // short one is still shown. A longer sweep still, whose preview holds only
  // its envelope, is shown too, and saved as CSV it has every point.
  void sweepTooLongForTheMemoryLeftIsRefusedInPlace() {
    const QString refused = resonantArchive("refused.lobeset", 1'000'000);
    const QString longSweep = resonantArchive("long.lobeset", 1'100'000);
    const QString shortSweep = resonantArchive("short.lobeset", 201);
    SweepPreviewWidget widget;
    widget.show();
    QVERIFY(showAndWait(widget, shortSweep, kQz16));  // the worker thread is started before the limit

    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    statm >> pages;
    rlimit before{};
    QCOMPARE(::getrlimit(RLIMIT_AS, &before), 0);
    const rlimit limited{pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)) + (64u << 20), before.rlim_max};
    QCOMPARE(::setrlimit(RLIMIT_AS, &limited), 0);
    const bool refusedShown = showAndWait(widget, refused, kQz16);
    const QString message = widget.messageText();
    const bool shortShown = showAndWait(widget, shortSweep, kQz16) && widget.isShowingPlots();
    const bool longShown = showAndWait(widget, longSweep, kQz16) && widget.isShowingPlots();
    const QString analyzer = widget.analyzerText();
    QCOMPARE(::setrlimit(RLIMIT_AS, &before), 0);

    QVERIFY(refusedShown);
    QVERIFY2(message.startsWith(QStringLiteral("This sweep's 1000000 points need about 92 MB of memory to preview, "
                                               "more than the ")) &&
                 message.endsWith(QStringLiteral(" MB this program can still take. It can still be converted.")),
             qPrintable(message));
    QVERIFY(shortShown);
    QVERIFY(longShown);
    QVERIFY2(analyzer.contains(QStringLiteral(" · 1100000 points · ")), qPrintable(analyzer));
    QVERIFY(widget.preview()->points.size() < 1'100'000 / 4);
    QVERIFY(widget.preview()->minimumSwrIndex);
    const Result<SweepPreview> whole = LoadSweepPreview(Bytes(longSweep), kQz16, EffectiveDefaults());
    QVERIFY(whole.ok() && whole->minimumSwrIndex);
    QCOMPARE(widget.preview()->points[*widget.preview()->minimumSwrIndex].frequencyMHz,
             whole->points[*whole->minimumSwrIndex].frequencyMHz);

    const QString csv = m_folder.filePath(QStringLiteral("long.csv"));
    QVERIFY(widget.saveCsv(csv));
    const QString converted = m_folder.filePath(QStringLiteral("long-converted.csv"));
    const StreamedConversion conversion = ConvertArchiveStreaming(
        Bytes(longSweep), Bytes(converted), [](std::optional<InstrumentKind>) { return kQz16; }, EffectiveDefaults(),
        OutputFormat{.file = FileKind::Csv});
    QVERIFY(conversion.readStatus.ok() && conversion.writeStatus.ok());
    QFile saved(csv), expected(converted);
    QVERIFY(saved.open(QIODevice::ReadOnly) && expected.open(QIODevice::ReadOnly));
    QVERIFY(saved.size() == expected.size() && saved.readAll() == expected.readAll());
  }

  // Zoomed into a sweep long enough that its preview holds only its
  // envelope, the plots draw every point inside the window, read again from
  // the archive: the curve the preview of every point gives there.
  void zoomedLongSweepIsReadAgainFromTheArchive() {
    const QString path = resonantArchive("zoomed.lobeset", 1'100'000);
    SweepPreviewWidget widget;
    widget.resize(900, 700);
    widget.show();
    QVERIFY(showAndWait(widget, path, kQz16));
    QVERIFY(widget.preview()->points.size() < 1'100'000 / 4);
    QSignalSpy read(&widget, &SweepPreviewWidget::windowRead);
    widget.zoomTo(14.0, 14.002);
    QVERIFY(read.wait(10'000));

    const Result<SweepPreview> every = LoadSweepPreview(Bytes(path), kQz16, EffectiveDefaults());
    QVERIFY(every.ok());
    const std::optional<FrequencyCurves> expected =
        BuildWindowCurves(*every, BuildPreviewCurves(*every), widget.frequencyWindow());
    QVERIFY(expected);
    QVERIFY(expected->swr.size() > 1000);  // 1,100 points inside
    const auto* chart = widget.findChild<SwrChartView*>();
    QVERIFY(chart);
    QList<QPointF> drawn;
    for (QAbstractSeries* series : chart->chart()->series())
      if (auto* line = qobject_cast<QLineSeries*>(series); line && line->name() == QLatin1String("SWR"))
        drawn = line->points();
    QCOMPARE(drawn, expected->swr);
  }

  // A long sweep is drawn at once from some of its points, over its whole
  // span; the cursor waits for the whole sweep, which then replaces it.
  void longSweepShowsAFirstPictureWhileItIsRead() {
    const QString path = resonantArchive("first-picture.lobeset", 300'000);
    SweepPreviewWidget widget;
    widget.resize(900, 700);
    widget.show();
    const auto* chart = widget.findChild<SwrChartView*>();
    QVERIFY(chart);
    struct Seen {
      bool plots = false;
      bool read = true;
      AxisRange window;
    };
    std::optional<Seen> draft;
    connect(&widget, &SweepPreviewWidget::draftShown, this, [&] {
      draft = Seen{widget.isShowingPlots(), widget.preview() != nullptr, chart->frequencyWindow()};
    });
    QVERIFY(showAndWait(widget, path, kQz16));
    QVERIFY(draft);
    QVERIFY(draft->plots);
    QVERIFY(!draft->read);
    QCOMPARE(draft->window.low, chart->frequencyWindow().low);
    QCOMPARE(draft->window.high, chart->frequencyWindow().high);
    QCOMPARE(widget.preview()->points.size(), std::size_t{300'000});

    draft.reset();
    QVERIFY(showAndWait(widget, resonantArchive("short-sweep.lobeset", 2'000), kQz16));
    QVERIFY(!draft);
  }

  void newestRequestWins() {
    const QString slow = resonantArchive("slow.lobeset", 100'000);
    const QString quick = resonantArchive("quick.lobeset", 7);
    SweepPreviewWidget widget;
    QSignalSpy shown(&widget, &SweepPreviewWidget::previewShown);
    widget.showArchive(Bytes(slow), kQz16, EffectiveDefaults());
    widget.showArchive(Bytes(quick), kQz16, EffectiveDefaults());
    QVERIFY(shown.wait(10'000));
    QCOMPARE(widget.preview()->points.size(), std::size_t{7});
    // The slow one finishes later and must not replace it.
    QVERIFY(!shown.wait(1'500));
    QCOMPARE(widget.preview()->points.size(), std::size_t{7});

    widget.showArchive(Bytes(quick), kQz16, EffectiveDefaults());
    widget.clearPreview();
    QVERIFY(!shown.wait(1'000));
    QVERIFY(!widget.preview());
  }

  // The pointer over any plot puts one cursor on all of them and the
  // readout on its point; a click gives the plot the keys that step it.
  void cursorFollowsThePointerOnEveryPlotAndStepsWithTheArrowKeys() {
    SweepPreviewWidget widget;
    widget.resize(900, 700);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QVERIFY(testing::ParkPointerOutside(widget));
    // 21 points 100 kHz apart: far enough apart on the Smith chart to hit.
    QVERIFY(showAndWait(widget, resonantArchive("cursor.lobeset", 21), kQz16));
    const SweepPreview& preview = *widget.preview();
    auto* swr = widget.findChild<SwrChartView*>();
    auto* impedance = widget.findChild<ImpedanceChartView*>();
    auto* smith = widget.findChild<SmithChartWidget*>();
    QVERIFY(swr && impedance && smith);
    QCOMPARE(widget.cursorIndex(), preview.minimumSwrIndex);  // where it starts

    const auto onEveryPlot = [&](std::size_t index) {
      const PreviewPoint& p = preview.points[index];
      QCOMPARE(widget.cursorIndex().value_or(999), index);
      QCOMPARE(swr->cursorFrequency(), std::optional<double>(p.frequencyMHz));
      QCOMPARE(impedance->cursorFrequency(), std::optional<double>(p.frequencyMHz));
      QCOMPARE(smith->cursorPoint(), std::optional<QPointF>(QPointF(p.s11Re, p.s11Im)));
      QVERIFY2(widget.cursorText().startsWith(QStringLiteral("%1 MHz · SWR ").arg(p.frequencyMHz, 0, 'f', 3)),
               qPrintable(widget.cursorText()));
    };
    // The charts lay out their plot areas when they paint, which a loaded
    // machine may do late: move again (to the position computed anew) until
    // the pointer has reached the point, then check every plot.
    const auto moveUntilAt = [&](QWidget* target, const auto& position, std::size_t index) {
      (void)QTest::qWaitFor(
          [&] {
            testing::MovePointer(*target, position());
            return widget.cursorIndex() == index;
          },
          10'000);
    };
    // A little beside 13.5 MHz (point 5) is still nearest to it.
    moveUntilAt(
        swr->viewport(), [&] { return swr->positionOf(13.5 + 0.03); }, 5);
    onEveryPlot(5);
    moveUntilAt(
        impedance->viewport(), [&] { return impedance->positionOf(14.4 - 0.04); }, 14);
    onEveryPlot(14);
    const PreviewPoint& third = preview.points[3];
    moveUntilAt(
        smith, [&] { return smith->positionOf(QPointF(third.s11Re, third.s11Im)); }, 3);
    onEveryPlot(3);

    QTest::mouseClick(smith, Qt::LeftButton, {}, smith->positionOf(QPointF(third.s11Re, third.s11Im)));
    QTest::keyClick(smith, Qt::Key_Right);
    onEveryPlot(4);
    moveUntilAt(
        swr->viewport(), [&] { return swr->positionOf(15.0); }, 20);
    QTest::mouseClick(swr->viewport(), Qt::LeftButton, {}, swr->positionOf(15.0));
    onEveryPlot(20);
    QTest::keyClick(swr, Qt::Key_Right);  // the last point stays the last
    onEveryPlot(20);
    QTest::keyClick(swr, Qt::Key_Left);
    QTest::keyClick(swr, Qt::Key_Left);
    onEveryPlot(18);

    widget.clearPreview();
    QCOMPARE(widget.cursorIndex(), std::nullopt);
    QVERIFY(widget.cursorText().isEmpty());
  }

  // The wheel over either frequency plot zooms both around the pointer; a
  // double click and Escape show the whole sweep again.
  void wheelZoomsBothFrequencyPlotsAroundThePointer() {
    SweepPreviewWidget widget;
    widget.resize(900, 700);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QVERIFY(showAndWait(widget, resonantArchive("zoom.lobeset", 201), kQz16));
    auto* swr = widget.findChild<SwrChartView*>();
    auto* impedance = widget.findChild<ImpedanceChartView*>();
    QVERIFY(swr && impedance);
    const AxisRange whole = swr->frequencyWindow();

    const auto turn = [](CursorChartView* chart, double mhz, int notches) {
      const QPoint at = chart->positionOf(mhz);
      QWheelEvent wheel(at, chart->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(chart->viewport(), &wheel);
    };
    const int before = swr->positionOf(14.2).x();
    turn(swr, 14.2, 2);
    const AxisRange zoomed = swr->frequencyWindow();
    QCOMPARE(impedance->frequencyWindow().low, zoomed.low);
    QCOMPARE(impedance->frequencyWindow().high, zoomed.high);
    QVERIFY(std::fabs((zoomed.high - zoomed.low) - 0.64 * (whole.high - whole.low)) < 1e-9);
    QVERIFY(std::abs(swr->positionOf(14.2).x() - before) <= 1);  // the pointer's frequency stays put

    turn(impedance, 13.9, -10);  // out beyond the whole sweep: the whole sweep
    QCOMPARE(swr->frequencyWindow().low, whole.low);
    QCOMPARE(swr->frequencyWindow().high, whole.high);

    turn(swr, 14.0, 5);
    QVERIFY(swr->frequencyWindow().high - swr->frequencyWindow().low < whole.high - whole.low);
    QTest::mouseDClick(impedance->viewport(), Qt::LeftButton, {}, impedance->positionOf(14.0));
    QCOMPARE(swr->frequencyWindow().low, whole.low);
    QCOMPARE(impedance->frequencyWindow().high, whole.high);

    turn(swr, 14.0, 3);
    QTest::mouseClick(swr->viewport(), Qt::LeftButton, {}, swr->positionOf(14.0));
    QTest::keyClick(swr, Qt::Key_Escape);
    QCOMPARE(impedance->frequencyWindow().low, whole.low);
  }

  // Two sweeps pinned (the button, then the key) stay drawn while a third is
  // previewed; the legends name all three, Ctrl+C copies one row per sweep,
  // and Unpin / Unpin all take them away again.
  void pinnedSweepsStayDrawnBesideTheNextPreview() {
    tools::ArchiveContents other;
    other.points = tools::SyntheticSweep(kQz13, 50, 13'500'000, 14'500'000);
    other.description = tools::DescriptionNaming(kQz13);
    const QString paths[] = {resonantArchive("first.lobeset", 201), write("second.lobeset", other),
                             resonantArchive("third.lobeset", 21)};
    SweepPreviewWidget widget;
    widget.resize(1000, 800);
    widget.show();
    QVERIFY(testing::ActivateWindow(widget));  // the keys go to the focused plot of the active window
    auto* swr = widget.findChild<SwrChartView*>();
    auto* smith = widget.findChild<SmithChartWidget*>();
    auto* pin = widget.findChild<QPushButton*>(QStringLiteral("PreviewPin"));
    QVERIFY(swr && smith && pin);
    const auto rowOf = [&](const QString& name) {
      const SweepPreview& p = *widget.preview();
      const PreviewPoint& best = p.points[*p.minimumSwrIndex];
      return QStringList{name,
                         QString::fromUtf8(DisplayName(p.kind).data()),
                         QString::number(p.points.size()),
                         QString::number(p.points.front().frequencyMHz, 'f', 3),
                         QString::number(p.points.back().frequencyMHz, 'f', 3),
                         QString::number(best.swr, 'f', 2),
                         QString::number(best.frequencyMHz, 'f', 3)};
    };

    QVERIFY(showAndWait(widget, paths[0], kQz16));
    const QStringList firstRow = rowOf(QStringLiteral("first.lobeset"));
    QTest::mouseClick(pin, Qt::LeftButton);
    QVERIFY(!pin->isEnabled());  // already pinned
    QVERIFY(showAndWait(widget, paths[1], kQz16));
    const QStringList secondRow = rowOf(QStringLiteral("second.lobeset"));
    QCOMPARE(widget.preview()->kind, kQz13);
    QTest::mouseClick(swr->viewport(), Qt::LeftButton, {}, swr->positionOf(14.0));
    QTest::keyClick(swr, Qt::Key_P);
    QVERIFY(showAndWait(widget, paths[2], kQz16));
    const QStringList thirdRow = rowOf(QStringLiteral("third.lobeset"));

    QCOMPARE(widget.pinnedNames(), (QStringList{QStringLiteral("first.lobeset"), QStringLiteral("second.lobeset")}));
    QStringList swrLines;
    for (QAbstractSeries* series : swr->chart()->series())
      if (auto* line = qobject_cast<QLineSeries*>(series); line && line->pen().style() == Qt::SolidLine)
        swrLines << line->name();
    // The previewed sweep's SWR and return loss, and one SWR line per pinned sweep.
    QCOMPARE(swrLines.size(), 4);
    for (const char* name : {"first.lobeset", "second.lobeset", "third.lobeset"})
      QVERIFY2(swrLines.contains(QString::fromLatin1(name)), qPrintable(swrLines.join(QLatin1Char(','))));
    QCOMPARE(smith->legendNames(), (QStringList{QStringLiteral("first.lobeset"), QStringLiteral("second.lobeset"),
                                                QStringLiteral("third.lobeset")}));

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(swr, Qt::Key_C, Qt::ControlModifier);
    const QStringList rows = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 4);
    QVERIFY(rows[0].startsWith(QStringLiteral("Archive\tAnalyzer\tPoints\t")));
    const QStringList expected[] = {firstRow, secondRow, thirdRow};
    for (int i = 0; i < 3; ++i) {
      const QStringList fields = rows[i + 1].split(QLatin1Char('\t'));
      QCOMPARE(fields.size(), 8);
      QCOMPARE(fields.mid(0, 7), expected[i]);
      QVERIFY2(fields[7] != QLatin1String("none"), qPrintable(rows[i + 1]));  // each has an SWR <= 2 band
    }

    auto* list = widget.findChild<QComboBox*>(QStringLiteral("PinnedSweeps"));
    QVERIFY(list);
    list->setCurrentIndex(0);
    QTest::mouseClick(widget.findChild<QPushButton*>(QStringLiteral("PreviewUnpin")), Qt::LeftButton);
    QCOMPARE(widget.pinnedNames(), QStringList{QStringLiteral("second.lobeset")});
    QCOMPARE(smith->legendNames().size(), 2);
    QTest::mouseClick(widget.findChild<QPushButton*>(QStringLiteral("PreviewUnpinAll")), Qt::LeftButton);
    QVERIFY(widget.pinnedNames().isEmpty());
    QVERIFY(smith->legendNames().isEmpty());
    QCOMPARE(swr->chart()->series().size(), 4);  // SWR, return loss, SWR 2, minimum
  }

  void pinningStopsAtEightSweeps() {
    SweepPreviewWidget widget;
    widget.show();
    for (int i = 0; i < 9; ++i) {
      QVERIFY(showAndWait(widget, resonantArchive(QStringLiteral("pin%1.lobeset").arg(i), 11), kQz16));
      QCOMPARE(widget.pinCurrent(), i < 8);
    }
    QCOMPARE(widget.pinnedNames().size(), 8);
    QVERIFY(!widget.findChild<QPushButton*>(QStringLiteral("PreviewPin"))->isEnabled());
  }

  // Save as PNG (at the suggested twice-the-widget size and at a chosen one),
  // SVG and CSV through the buttons, file names answered by the prompts.
  void savesThePreviewAsPngSvgAndCsv() {
    std::deque<QString> files;
    std::deque<QSize> sizes;
    QList<QSize> suggested;
    QStringList warnings;
    Prompts prompts;
    prompts.chooseSaveFile = [&](QWidget*, const QString&, const QString&, const QString&) {
      QString file = files.empty() ? QString() : files.front();
      if (!files.empty()) files.pop_front();
      return file;
    };
    prompts.chooseImageSize = [&](QWidget*, QSize size) {
      suggested << size;
      if (sizes.empty()) return size;  // the suggestion taken
      const QSize answer = sizes.front();
      sizes.pop_front();
      return answer.isValid() ? answer : size;
    };
    prompts.warn = [&](QWidget*, const QString& text) { warnings << text; };

    tools::ArchiveContents contents;
    contents.points = tools::SyntheticSweep(kQz16, 37, 7'000'001, 7'300'000);
    contents.description = tools::DescriptionNaming(kQz16);
    const QString archive = write("export.lobeset", contents);
    SweepPreviewWidget widget;
    widget.setPrompts(prompts);
    widget.resize(700, 520);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QVERIFY(showAndWait(widget, archive, kQz16));
    const auto click = [&](const char* button) {
      auto* found = widget.findChild<QPushButton*>(QString::fromLatin1(button));
      QVERIFY(found && found->isEnabled());
      QTest::mouseClick(found, Qt::LeftButton);
    };

    const QString twice = m_folder.filePath(QStringLiteral("twice.png"));
    const QString chosen = m_folder.filePath(QStringLiteral("chosen.png"));
    files = {twice, chosen};
    sizes = {QSize(), QSize(640, 300)};  // the suggestion, then a chosen size
    click("PreviewSave");
    click("PreviewSave");
    QCOMPARE(suggested.size(), 2);
    QImage image;
    QVERIFY(image.load(twice, "PNG"));
    QCOMPARE(image.size(), suggested[0]);
    QVERIFY(suggested[0].width() > 1000);  // twice a picture most of 700 px wide
    QVERIFY(image.load(chosen, "PNG"));
    QCOMPARE(image.size(), QSize(640, 300));

    const QString svg = m_folder.filePath(QStringLiteral("export.svg"));
    files = {svg};
    click("PreviewSaveSvg");
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    QVERIFY(renderer.defaultSize().width() > 600);
    QFile svgFile(svg);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    const QByteArray svgText = svgFile.readAll();
    QVERIFY(svgText.contains(">S11<"));  // the Smith chart drawn as vectors, not as a picture

    const QString csv = m_folder.filePath(QStringLiteral("export.csv"));
    files = {csv};
    click("PreviewSaveCsv");
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // The file lobeset2s1p --format csv writes for the archive, byte for byte.
    const QString converted = m_folder.filePath(QStringLiteral("converted.csv"));
    const StreamedConversion conversion = ConvertArchiveStreaming(
        Bytes(archive), Bytes(converted), [](std::optional<InstrumentKind>) { return kQz16; }, EffectiveDefaults(),
        OutputFormat{.file = FileKind::Csv});
    QVERIFY(conversion.readStatus.ok() && conversion.writeStatus.ok());
    QFile convertedFile(converted);
    QVERIFY(convertedFile.open(QIODevice::ReadOnly));
    QCOMPARE(saved, convertedFile.readAll());
    const QList<QByteArray> lines = saved.split('\n');
    const SweepPreview& preview = *widget.preview();
    QCOMPARE(lines.size(), qsizetype(preview.points.size() + 2));  // header, points, the last line end
    QCOMPARE(lines.front(),
             QByteArray("Frequency (Hz),SWR,Return loss (dB),R (Ohm),X (Ohm),|Z| (Ohm),S11 real,S11 imaginary\r"));
    QVERIFY(lines.back().isEmpty());
    for (std::size_t i = 0; i < preview.points.size(); ++i) {
      const PreviewPoint& p = preview.points[i];
      QVERIFY(lines[qsizetype(i + 1)].endsWith('\r'));
      const QList<QByteArray> fields = lines[qsizetype(i + 1)].chopped(1).split(',');
      QCOMPARE(fields.size(), 8);
      // Every number reads back as exactly the preview's double.
      const double expected[] = {
          std::round(p.frequencyMHz * 1e6), p.swr, p.returnLossDb, p.R, p.X, std::hypot(p.R, p.X), p.s11Re, p.s11Im};
      for (int f = 0; f < 8; ++f) {
        double value = 0;
        const QByteArray& text = fields[f];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        QVERIFY2(error == std::errc() && end == text.data() + text.size(), text.constData());
        QCOMPARE(value, expected[f]);
      }
    }
    QCOMPARE(lines[1].split(',').front(), QByteArray("7000001"));
    // Whole hertz as integers, also where a shorter exponent form would read back.
    QCOMPARE(lines[qsizetype(preview.points.size())].split(',').front(), QByteArray("7300000"));

    // A folder that does not exist: a warning naming the file, nothing written.
    const QString nowhere = m_folder.filePath(QStringLiteral("no such folder/export.csv"));
    files = {nowhere};
    click("PreviewSaveCsv");
    QCOMPARE(warnings, QStringList{QStringLiteral("The sweep could not be saved as %1.").arg(nowhere)});
    files = {};  // cancelled: nothing asked beyond the file name, nothing written
    click("PreviewSave");
    QCOMPARE(suggested.size(), 2);
  }

  void savesThePlotsAsPng() {
    SweepPreviewWidget widget;
    widget.resize(800, 600);
    widget.show();
    QVERIFY(showAndWait(widget, resonantArchive("saved.lobeset", 101), kQz16));

    const QString png = m_folder.filePath(QStringLiteral("preview.png"));
    QVERIFY(widget.saveImage(png));
    QImage image;
    QVERIFY(image.load(png, "PNG"));
    QVERIFY(image.width() > 400 && image.height() > 300);
    QVERIFY(!widget.saveImage(m_folder.filePath(QStringLiteral("no such folder/preview.png"))));
  }
};

}  // namespace lobeset::ui

QTEST_MAIN(lobeset::ui::PreviewWidgetTest)
#include "preview_widget_test.moc"
