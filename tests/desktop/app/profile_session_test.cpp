// Whole desktop sessions on profiles nobody wrote on purpose: one that does
// not parse is left byte for byte as it was, whatever the session changes;
// something else than a file at the profile's place neither holds the
// program up nor is replaced; a stored window state that does not fit the
// screen gives the window it would have had without one.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QSplitter>
#include <QTest>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/app/convert_lobeset_app.h"
#include "desktop/app/main_frame.h"
#include "desktop/form/convert_lobeset_view.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/user_profile.h"

namespace lobeset::ui {
namespace {

using testing::OpenUserProfile;

CconvertLobesetApp& App() { return *static_cast<CconvertLobesetApp*>(qApp); }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class ProfileSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App().setPrompts(prompts.Make());
    std::filesystem::create_directories(std::filesystem::path(m_profile).parent_path());
  }
  void TearDown() override { std::filesystem::remove(m_profile); }

  // One run of the program, up to the window shown. A profile read that
  // blocks ends the test process instead of holding it up.
  CMainFrame& Start() {
    ::alarm(60);
    EXPECT_TRUE(App().startWith({}));
    ::alarm(0);
    CMainFrame& frame = *App().mainFrame();
    EXPECT_TRUE(testing::ActivateWindow(frame));
    return frame;
  }
  // Closes the window and ends the run as the program does at exit.
  void Finish() {
    App().mainFrame()->close();
    App().exitInstance();
  }
  QList<int> PaneSizes() { return App().mainFrame()->findChild<QSplitter*>("FormPreviewSplitter")->sizes(); }

  // Where the program keeps its profile (taken while no FIFO is there).
  const std::string m_profile = OpenUserProfile()->fileName().toStdString();
  testing::ScriptedPrompts prompts;
};

TEST_F(ProfileSessionTest, AProfileThatDoesNotParseSurvivesAWholeSessionByteForByte) {
  // A line that is no key=value, sections out of the order the settings
  // library writes them in, and no [Window] or [Output] group yet.
  const std::string damaged = "[Params]\nRswr=75\nthis line is no setting\nCconQZ11=3.50\n\n[Other]\nkept=1\n";
  std::ofstream(m_profile, std::ios::binary) << damaged;

  CMainFrame& frame = Start();
  EXPECT_EQ(frame.messageText().toStdString(), m_profile + " is not a valid settings file.");
  EXPECT_EQ(App().state().Session().Calibration().Rswr, 75) << "what could be read is used";
  frame.resize(1100, 760);
  auto* splitter = frame.findChild<QSplitter*>("FormPreviewSplitter");
  splitter->setSizes({splitter->sizes()[0] + 30, splitter->sizes()[1] - 30});
  frame.findChild<QAction*>("ID_OUTPUT_CSV")->trigger();
  Finish();

  EXPECT_EQ(ReadAll(m_profile), damaged);
}

TEST_F(ProfileSessionTest, AFifoAtTheProfilesPlaceNeitherHoldsTheProgramUpNorIsReplaced) {
  ASSERT_EQ(::mkfifo(m_profile.c_str(), 0600), 0);
  CMainFrame& frame = Start();
  EXPECT_EQ(frame.messageText().toStdString(), m_profile + " is not a valid settings file.");
  EXPECT_EQ(App().state().Session().Calibration().Rswr, 50);
  frame.resize(1000, 700);
  frame.findChild<QAction*>("ID_OUTPUT_CSV")->trigger();
  Finish();

  struct stat info {};
  ASSERT_EQ(::lstat(m_profile.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(ProfileSessionTest, ASplitterStateWithAPaneOfTwoBillionPixelsGivesTheDefaultPanes) {
  Start();
  const QList<int> defaults = PaneSizes();
  App().mainFrame()->close();
  std::filesystem::remove(m_profile);

  for (const QList<int>& hostile : {QList<int>{INT_MAX, 300}, QList<int>{300, INT_MAX}}) {
    SCOPED_TRACE(std::to_string(hostile[0]) + ", " + std::to_string(hostile[1]));
    // The state a splitter saves with those pane sizes.
    QSplitter donor;
    donor.addWidget(new QWidget);
    donor.addWidget(new QWidget);
    donor.setSizes(hostile);
    OpenUserProfile()->setValue("Window/splitter", donor.saveState());

    CMainFrame& frame = Start();
    const QList<int> panes = PaneSizes();
    EXPECT_EQ(panes, defaults);
    EXPECT_GE(frame.view()->width(), frame.view()->minimumSizeHint().width());
    Finish();

    // What the closed window saved is its own state, which the next run
    // restores as it is.
    Start();
    EXPECT_EQ(PaneSizes(), panes);
    App().mainFrame()->close();
    std::filesystem::remove(m_profile);
  }
}

}  // namespace
}  // namespace lobeset::ui
