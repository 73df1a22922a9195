// The plots' colours: every plot follows the application palette, light or
// dark, also when it changes while a sweep is shown; pinned sweeps get the
// colour their name had before when it is free, and that memory survives
// being written as text.

#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>

#include "desktop/preview/chart_palette.h"
#include "desktop/preview/pin_colours.h"
#include "desktop/preview/preview_exporter.h"
#include "desktop/preview/smith_chart_widget.h"
#include "desktop/preview/sweep_charts.h"
#include "desktop/preview/sweep_preview_widget.h"
#include "impedance/calibration.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/scratch_folder.h"

namespace lobeset::ui {
namespace {

bool IsDark(const QColor& colour) { return colour.lightness() < 100; }
bool IsLight(const QColor& colour) { return colour.lightness() > 155; }

QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(45, 45, 48));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  dark.setColor(QPalette::Base, QColor(30, 30, 32));
  dark.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  dark.setColor(QPalette::Button, QColor(45, 45, 48));
  dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
  dark.setColor(QPalette::Mid, QColor(80, 80, 84));
  return dark;
}

// What a palette is checked by: the colours the plots were given, and
// pixels of what they painted.
struct Seen {
  QColor swrBackground, swrTitle, swrLabels, swrGrid, swrCurve, overlayCurve;
  QColor impedanceBackground, impedanceLabels;
  QColor swrPixel, smithPixel;
};

Seen Look(SweepPreviewWidget& widget) {
  QApplication::processEvents();
  auto* swr = widget.findChild<SwrChartView*>();
  auto* impedance = widget.findChild<ImpedanceChartView*>();
  auto* smith = widget.findChild<SmithChartWidget*>();
  Seen seen;
  QChart* chart = swr->chart();
  seen.swrBackground = chart->backgroundBrush().color();
  seen.swrTitle = chart->titleBrush().color();
  QAbstractAxis* frequency = chart->axes(Qt::Horizontal).front();
  seen.swrLabels = frequency->labelsColor();
  seen.swrGrid = frequency->gridLineColor();
  for (QAbstractSeries* series : chart->series()) {
    auto* line = qobject_cast<QLineSeries*>(series);
    if (!line) continue;
    if (line->name() == QLatin1String("shown.lobeset")) seen.swrCurve = line->pen().color();
    if (line->name() == QLatin1String("pinned.lobeset")) seen.overlayCurve = line->pen().color();
  }
  seen.impedanceBackground = impedance->chart()->backgroundBrush().color();
  seen.impedanceLabels = impedance->chart()->axes(Qt::Horizontal).front()->labelsColor();
  seen.swrPixel = swr->grab().toImage().pixelColor(2, 2);
  seen.smithPixel = smith->grab().toImage().pixelColor(2, smith->height() - 3);
  return seen;
}

class PreviewColoursTest : public ::testing::Test {
 protected:
  void TearDown() override { QApplication::setPalette(m_original); }

  bool ShowAndWait(SweepPreviewWidget& widget, const std::string& path) {
    QSignalSpy shown(&widget, &SweepPreviewWidget::previewShown);
    widget.showArchive(path, 7, EffectiveDefaults());
    return shown.wait(10'000) && widget.isShowingPlots();
  }

  testing::ScratchFolder m_folder;
  QPalette m_original = QApplication::palette();
};

TEST_F(PreviewColoursTest, EveryPlotFollowsTheApplicationPaletteWhileShown) {
  testing::WriteGoodArchive(m_folder / "pinned.lobeset", 51);
  testing::WriteGoodArchive(m_folder / "shown.lobeset", 31);
  SweepPreviewWidget widget;
  widget.resize(900, 700);
  widget.show();
  ASSERT_TRUE(ShowAndWait(widget, m_folder / "pinned.lobeset"));
  ASSERT_TRUE(widget.pinCurrent());
  ASSERT_TRUE(ShowAndWait(widget, m_folder / "shown.lobeset"));

  const Seen light = Look(widget);
  ASSERT_TRUE(IsLight(QApplication::palette().color(QPalette::Base))) << "the test starts from a light theme";
  for (const QColor& colour : {light.swrBackground, light.impedanceBackground, light.swrPixel, light.smithPixel})
    EXPECT_TRUE(IsLight(colour)) << colour.name().toStdString();
  for (const QColor& colour : {light.swrTitle, light.swrLabels, light.impedanceLabels})
    EXPECT_TRUE(IsDark(colour)) << colour.name().toStdString();
  EXPECT_EQ(light.overlayCurve, PinColours::kColours[0]);  // drawn as chosen on a light background

  QApplication::setPalette(DarkPalette());
  const Seen dark = Look(widget);
  for (const QColor& colour : {dark.swrBackground, dark.impedanceBackground, dark.swrPixel, dark.smithPixel})
    EXPECT_TRUE(IsDark(colour)) << colour.name().toStdString();
  for (const QColor& colour : {dark.swrTitle, dark.swrLabels, dark.impedanceLabels})
    EXPECT_TRUE(IsLight(colour)) << colour.name().toStdString();
  // Grid lines stay between background and text; the curves are lighter
  // than on white, the pinned one keeping its hue.
  EXPECT_GT(dark.swrGrid.lightness(), dark.swrBackground.lightness());
  EXPECT_LT(dark.swrGrid.lightness(), dark.swrLabels.lightness());
  EXPECT_GT(dark.swrCurve.lightness(), light.swrCurve.lightness());
  EXPECT_GT(dark.overlayCurve.lightness(), light.overlayCurve.lightness());
  EXPECT_EQ(dark.overlayCurve.hslHue(), light.overlayCurve.hslHue());

  QApplication::setPalette(m_original);
  const Seen back = Look(widget);
  EXPECT_EQ(back.swrBackground, light.swrBackground);
  EXPECT_EQ(back.swrLabels, light.swrLabels);
  EXPECT_EQ(back.swrCurve, light.swrCurve);
  EXPECT_EQ(back.overlayCurve, light.overlayCurve);
  EXPECT_EQ(back.smithPixel, light.smithPixel);
}

// The Smith chart saved as SVG stays inside its own rectangle: the grid's
// reactance circles reach far beyond the unit circle, and an SVG drawing
// ignores the painter's clip, so they would cover the plots beside it.
TEST(SmithChartSvg, StaysInsideItsRectangle) {
  SmithChartWidget chart;
  const QSize size(400, 200);  // wide, so that the circles have room on both sides
  chart.resize(size);
  QSvgRenderer renderer(PreviewExporter::svgOf(&chart, QStringLiteral("Smith chart")));
  ASSERT_TRUE(renderer.isValid());
  // Drawn at three times its size with the chart in the middle, so that what
  // lies outside its view box shows.
  renderer.setViewBox(QRectF(-size.width(), -size.height(), 3 * size.width(), 3 * size.height()));
  QImage image(3 * size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  const QRect own = QRect(QPoint(size.width(), size.height()), size).adjusted(-1, -1, 1, 1);
  int outside = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (!own.contains(x, y) && qAlpha(image.pixel(x, y)) != 0) ++outside;
  EXPECT_EQ(outside, 0);
}

TEST(PinColours, ANameGetsItsColourBackWhenItIsFree) {
  const QColor* colours = PinColours::kColours;
  PinColours pins;
  EXPECT_EQ(pins.assign("a", {}), colours[0]);
  EXPECT_EQ(pins.assign("b", {colours[0]}), colours[1]);
  // "a" unpinned: its colour is free for the next name...
  EXPECT_EQ(pins.assign("c", {colours[1]}), colours[0]);
  // ...and "a" pinned again beside "c" takes the first one free.
  EXPECT_EQ(pins.assign("a", {colours[1], colours[0]}), colours[2]);
  // With its new colour free, "a" gets it back, and so does "b".
  EXPECT_EQ(pins.assign("a", {}), colours[2]);
  EXPECT_EQ(pins.assign("b", {colours[2]}), colours[1]);
  // All eight in use: the first, rather than none.
  QList<QColor> all(colours, colours + PinColours::kCount);
  EXPECT_EQ(pins.assign("z", all), colours[0]);
}

TEST(PinColours, TheAssignmentSurvivesItsTextAndIgnoresDamagedLines) {
  PinColours pins;
  (void)pins.assign("dipole 20m.lobeset", {});
  (void)pins.assign("#7 yagi.lobeset", {PinColours::kColours[0]});
  const QStringList text = pins.toText();
  EXPECT_EQ(text, (QStringList{PinColours::kColours[1].name() + " #7 yagi.lobeset",
                               PinColours::kColours[0].name() + " dipole 20m.lobeset"}));

  PinColours again;
  again.restore(QStringList{"magenta x", "#12345 short", "#zzzzzz bad", "#00ff00"} + text +
                QStringList{"#abcdef dipole 20m.lobeset"});  // a later duplicate loses
  EXPECT_EQ(again.toText(), text);
  EXPECT_EQ(again.assign("dipole 20m.lobeset", {}), PinColours::kColours[0]);
  EXPECT_EQ(again.assign("#7 yagi.lobeset", {}), PinColours::kColours[1]);
}

TEST(PinColours, OnlyTheMostRecentNamesAreKept) {
  PinColours pins;
  for (int i = 0; i < PinColours::kMostRemembered + 10; ++i) (void)pins.assign(QString::number(i), {});
  const QStringList text = pins.toText();
  ASSERT_EQ(text.size(), PinColours::kMostRemembered);
  EXPECT_TRUE(text.front().endsWith(QString::number(PinColours::kMostRemembered + 9)));
  EXPECT_TRUE(text.back().endsWith(" 10"));
}

}  // namespace
}  // namespace lobeset::ui
