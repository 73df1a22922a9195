// The main window at 1280×800 screen pixels (or LOBESET_WINDOW_PIXELS)
// under a scale factor (the test is registered once per factor with
// QT_SCALE_FACTOR set) and in every
// widget style Qt offers here: the form is whole, the plots keep a usable
// size, and the preview's buttons, Save as PNG among them, are inside the
// visible window without scrolling. Registered once more under GTK's
// platform theme.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>

#include "conversion/document.h"
#include "conversion/session.h"
#include "desktop/app/main_frame.h"
#include "desktop/form/convert_lobeset_view.h"
#include "desktop/preview/smith_chart_widget.h"
#include "desktop/preview/sweep_charts.h"
#include "desktop/preview/sweep_preview_widget.h"
#include "settings/profile_store.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/scratch_folder.h"

namespace lobeset::ui {
namespace {

// Whether all of `widget` shows in the visible part of `window`: inside it,
// and inside every scroll area's viewport on the way.
::testing::AssertionResult ShowsWhole(const QWidget& widget, const QWidget& window) {
  const QRect place(widget.mapTo(&window, QPoint(0, 0)), widget.size());
  if (!widget.isVisible()) return ::testing::AssertionFailure() << "hidden";
  if (!window.rect().contains(place))
    return ::testing::AssertionFailure() << "at " << place.x() << "," << place.y() << " size " << place.width() << "x"
                                         << place.height() << " outside " << window.width() << "x" << window.height();
  for (const QWidget* parent = widget.parentWidget(); parent && parent != &window; parent = parent->parentWidget()) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(parent);
    if (!area) continue;
    const QRect view(area->viewport()->mapTo(&window, QPoint(0, 0)), area->viewport()->size());
    if (!view.contains(place))
      return ::testing::AssertionFailure()
             << "bottom " << place.bottom() << ", right " << place.right() << " scrolled out of "
             << parent->objectName().toStdString() << " ending at " << view.bottom() << ", " << view.right();
  }
  return ::testing::AssertionSuccess();
}

// A run under a platform theme names the font the theme gives the
// application (LOBESET_EXPECTED_FONT, "family size"): a theme that failed to
// load would leave Qt's own font, and the window would be measured without it.
TEST(WindowScalingTheme, ThePlatformThemeGaveTheApplicationItsFont) {
  const QString expected = qEnvironmentVariable("LOBESET_EXPECTED_FONT");
  if (expected.isEmpty()) GTEST_SKIP() << "no platform theme asked for";
  const QFont font = QApplication::font();
  EXPECT_EQ(font.family() + ' ' + QString::number(font.pointSize()), expected)
      << "QT_QPA_PLATFORMTHEME=" << qEnvironmentVariable("QT_QPA_PLATFORMTHEME").toStdString();
}

class WindowScalingTest : public ::testing::TestWithParam<QString> {};

TEST_P(WindowScalingTest, PreviewButtonsAndPlotsFitAWindowOf1280By800ScreenPixels) {
  QApplication::setStyle(QStyleFactory::create(GetParam()));
  testing::ScratchFolder folder;
  testing::WriteGoodArchive(folder / "sweep.lobeset", 201);
  testing::ScriptedPrompts answers;

  ConversionSession session;
  CconvertLobesetDoc document(session);
  ProfileStore profile = ProfileStore::OpenFile(folder / "profile.conf", ProfileStore::Access::ReadWrite);
  CMainFrame frame(document, profile);
  frame.setPrompts(answers.Make());
  // The window's size in screen pixels: LOBESET_WINDOW_PIXELS, else 1280x800.
  const QStringList pixels = qEnvironmentVariable("LOBESET_WINDOW_PIXELS", QStringLiteral("1280x800")).split('x');
  ASSERT_EQ(pixels.size(), 2);
  const double scale = frame.devicePixelRatioF();
  const QSize logical(static_cast<int>(pixels[0].toInt() / scale), static_cast<int>(pixels[1].toInt() / scale));
  frame.resize(logical);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  QSignalSpy shown(frame.preview(), &SweepPreviewWidget::previewShown);
  ASSERT_TRUE(frame.openDocumentFile(folder / "sweep.lobeset"));
  ASSERT_TRUE(shown.wait(10'000));
  frame.resize(logical);
  QApplication::processEvents();
  ASSERT_TRUE(frame.preview()->isShowingPlots());

  SCOPED_TRACE("scale " + std::to_string(scale) + ", window " + std::to_string(frame.width()) + "x" +
               std::to_string(frame.height()));
  for (const char* id : {"PreviewSave", "PreviewSaveSvg", "PreviewSaveCsv", "PreviewPin"}) {
    const auto* button = frame.findChild<QPushButton*>(QString::fromLatin1(id));
    ASSERT_NE(button, nullptr) << id;
    EXPECT_TRUE(ShowsWhole(*button, frame)) << id;
    // The text fits its button.
    EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text())) << id;
  }
  for (const char* id : {"IDC_INPUT_FOLDER", "IDC_CONVERT"}) {
    const auto* control = frame.findChild<QWidget*>(QString::fromLatin1(id));
    ASSERT_NE(control, nullptr) << id;
    EXPECT_TRUE(ShowsWhole(*control, frame)) << id;
  }
  const auto* smith = frame.findChild<SmithChartWidget*>();
  const auto* swr = frame.findChild<SwrChartView*>();
  ASSERT_TRUE(smith && swr);
  EXPECT_TRUE(ShowsWhole(*swr, frame));
  EXPECT_TRUE(ShowsWhole(*smith, frame));
  EXPECT_GE(std::min(smith->width(), smith->height()), smith->minimumSizeHint().width());
}

INSTANTIATE_TEST_SUITE_P(EveryStyle, WindowScalingTest, ::testing::ValuesIn(QStyleFactory::keys()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                           QString name = info.param;
                           name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
                           return name.toStdString();
                         });

}  // namespace
}  // namespace lobeset::ui
