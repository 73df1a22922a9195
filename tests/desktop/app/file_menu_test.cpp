// The window's size and the File menu, through real keys and clicks: the
// first start is sized for the plots, Open never makes a window smaller or
// takes it out of its maximized state, and the archives opened last are
// listed, newest first, kept for the next window in their own group of the
// profile, dropped when they can no longer be opened, and cleared.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <filesystem>

#include "conversion/document.h"
#include "desktop/app/convert_lobeset_app.h"
#include "desktop/app/main_frame.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/user_profile.h"

namespace lobeset::ui {
namespace {

using testing::OpenUserProfile;
using testing::ScratchFolder;
using testing::ScriptedPrompts;

CconvertLobesetApp& App() { return *static_cast<CconvertLobesetApp*>(qApp); }
QString Q(const std::string& bytes) { return QString::fromStdString(bytes); }

class FileMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App().setPrompts(prompts.Make());
    // Every test starts as a first start.
    const auto profile = OpenUserProfile();
    profile->remove("Window");
    profile->remove("RecentFiles");
  }
  void TearDown() override {
    if (App().mainFrame()) App().mainFrame()->close();
  }

  CMainFrame& Start() {
    EXPECT_TRUE(App().startWith({}));
    CMainFrame& frame = *App().mainFrame();
    EXPECT_TRUE(testing::ActivateWindow(frame));
    return frame;
  }
  void Open(CMainFrame& frame, const std::string& path) {
    prompts.archives.push_back(Q(path));
    QTest::keyClick(&frame, Qt::Key_O, Qt::ControlModifier);
  }
  std::size_t LoadedPoints() const { return App().document()->m_points.size(); }

  // Opens the File menu with Alt+F, as the user would.
  QMenu& FileMenu(CMainFrame& frame) {
    auto* menu = frame.menuBar()->findChild<QMenu*>("FileMenu");
    EXPECT_NE(menu, nullptr);
    QTest::keyClick(&frame, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000));
    return *menu;
  }
  // The texts of the recent-file entries the menu shows.
  static QStringList RecentEntries(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
      if (action->objectName().startsWith("ID_FILE_MRU_FILE") && action->isVisible()) texts << action->text();
    }
    return texts;
  }
  static void Click(QMenu& menu, const char* id) {
    auto* action = menu.findChild<QAction*>(QString::fromLatin1(id));
    ASSERT_NE(action, nullptr) << id;
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
  }
  static void CloseMenu(QMenu& menu) {
    QTest::keyClick(&menu, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&menu] { return !menu.isVisible(); }, 5000));
  }

  ScratchFolder folder;
  ScriptedPrompts prompts;
};

TEST_F(FileMenuTest, TheFirstStartTakesMostOfTheScreenCentred) {
  CMainFrame& frame = Start();
  const QRect room = frame.screen()->availableGeometry();
  EXPECT_EQ(frame.size(), room.size() * CMainFrame::kFirstStartShare);
  EXPECT_LE((frame.geometry().center() - room.center()).manhattanLength(), 2);
  EXPECT_GT(frame.width(), frame.sizeHint().width()) << "larger than the form needs";
}

TEST_F(FileMenuTest, OpenKeepsALargerWindowsSizeAndAMaximizedWindowMaximized) {
  testing::WriteGoodArchive(folder / "a.lobeset", 11);
  testing::WriteGoodArchive(folder / "b.lobeset", 23);
  CMainFrame& frame = Start();
  const QSize larger = frame.screen()->availableGeometry().size() * 0.95;
  frame.resize(larger);
  QApplication::processEvents();
  Open(frame, folder / "a.lobeset");
  ASSERT_EQ(LoadedPoints(), 11u);
  QApplication::processEvents();
  EXPECT_EQ(frame.size(), larger);

  frame.showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&frame] { return frame.isMaximized(); }, 5000));
  QApplication::processEvents();
  const QSize maximized = frame.size();
  Open(frame, folder / "b.lobeset");
  ASSERT_EQ(LoadedPoints(), 23u);
  QApplication::processEvents();
  EXPECT_TRUE(frame.isMaximized());
  EXPECT_EQ(frame.size(), maximized);
}

TEST_F(FileMenuTest, OpenInTheMenuAsksForAnArchive) {
  testing::WriteGoodArchive(folder / "a.lobeset", 11);
  CMainFrame& frame = Start();
  prompts.archives.push_back(Q(folder / "a.lobeset"));
  Click(FileMenu(frame), "ID_FILE_OPEN");
  EXPECT_EQ(LoadedPoints(), 11u);
}

TEST_F(FileMenuTest, TheArchivesOpenedLastAreListedAndKeptForTheNextWindow) {
  // Nine archives told apart by their points; the list keeps the last eight.
  const std::string names = "abcdefghi";
  for (std::size_t i = 0; i < names.size(); ++i) {
    testing::WriteGoodArchive(folder / (names.substr(i, 1) + ".lobeset"), static_cast<std::uint32_t>(10 + i));
  }
  const auto entry = [&](int number, char name) {
    return QStringLiteral("&%1 ").arg(number) + Q(folder / (std::string(1, name) + ".lobeset"));
  };
  CMainFrame& frame = Start();
  QMenu& empty = FileMenu(frame);
  EXPECT_EQ(RecentEntries(empty), QStringList());
  EXPECT_FALSE(empty.findChild<QAction*>("ID_FILE_MRU_CLEAR")->isEnabled());
  CloseMenu(empty);

  for (const char name : names) Open(frame, folder / (std::string(1, name) + ".lobeset"));
  Open(frame, folder / "c.lobeset");  // again: it moves up, once only
  QMenu& menu = FileMenu(frame);
  const QStringList expected{entry(1, 'c'), entry(2, 'i'), entry(3, 'h'), entry(4, 'g'),
                             entry(5, 'f'), entry(6, 'e'), entry(7, 'd'), entry(8, 'b')};
  EXPECT_EQ(RecentEntries(menu), expected);
  CloseMenu(menu);
  frame.close();

  const auto profile = OpenUserProfile();
  EXPECT_EQ(profile->value("RecentFiles/files").toStringList().size(), 8);
  EXPECT_FALSE(profile->contains("Params/files"));

  // A new window on the same profile lists them, and opens one when chosen.
  CMainFrame& again = Start();
  EXPECT_EQ(LoadedPoints(), 0u);
  Click(FileMenu(again), "ID_FILE_MRU_FILE7");
  EXPECT_EQ(LoadedPoints(), 13u) << "d.lobeset";
  QMenu& reopened = FileMenu(again);
  EXPECT_EQ(RecentEntries(reopened).first(), entry(1, 'd'));

  // One that is gone is reported and leaves the list.
  std::filesystem::remove(folder / "c.lobeset");
  Click(reopened, "ID_FILE_MRU_FILE2");
  EXPECT_EQ(prompts.warnings, QStringList{Q(folder / "c.lobeset") + " was not found."});
  QMenu& pruned = FileMenu(again);
  EXPECT_EQ(RecentEntries(pruned).size(), 7);
  EXPECT_FALSE(RecentEntries(pruned).contains(entry(2, 'c')));

  Click(pruned, "ID_FILE_MRU_CLEAR");
  QMenu& cleared = FileMenu(again);
  EXPECT_EQ(RecentEntries(cleared), QStringList());
  CloseMenu(cleared);
  EXPECT_FALSE(OpenUserProfile()->contains("RecentFiles/files"));
}

}  // namespace
}  // namespace lobeset::ui
