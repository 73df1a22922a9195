// The preview's session through the whole program: pinned sweeps, markers,
// zoom and SWR limit come back at the next start (an archive gone since is
// left out with a note, never a dialog); a session file saved from the
// File menu is opened again; bad session files are refused with a message
// and change nothing; "Save report…" writes one HTML page with the plots,
// the summary, the band coverage and the markers.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/byte_source.h"
#include "desktop/app/convert_lobeset_app.h"
#include "desktop/app/main_frame.h"
#include "desktop/preview/marker_model.h"
#include "desktop/preview/preview_loader.h"
#include "desktop/preview/preview_state.h"
#include "desktop/preview/sweep_preview_widget.h"
#include "desktop/preview/sweep_summary.h"
#include "preview/html_report.h"
#include "profile/preview_session.h"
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

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<double> MarkerFrequencies(const PreviewState& state) {
  std::vector<double> mhz;
  for (const MarkerModel::Marker& marker : state.markers()->markers()) mhz.push_back(marker.mhz);
  return mhz;
}

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App().setPrompts(prompts.Make());
    // Each test starts without a session and with no band plan chosen.
    const auto profile = OpenUserProfile();
    profile->remove("Session");
    profile->remove("Bands");
  }
  void TearDown() override {
    if (App().mainFrame()) App().mainFrame()->close();
    OpenUserProfile()->remove("Session");
  }

  CMainFrame& Start() {
    EXPECT_TRUE(App().startWith({}));
    CMainFrame& frame = *App().mainFrame();
    EXPECT_TRUE(testing::ActivateWindow(frame));
    return frame;
  }
  // Closes the window and ends the run as the program does at exit.
  static void Finish() {
    App().mainFrame()->close();
    App().exitInstance();
  }
  static PreviewState& State(CMainFrame& frame) { return *frame.preview()->state(); }

  // Ctrl+O, the archive chosen, and its sweep shown.
  void Open(CMainFrame& frame, const std::string& path) {
    prompts.archives.push_back(Q(path));
    QTest::keyClick(&frame, Qt::Key_O, Qt::ControlModifier);
    const PreviewState& state = State(frame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.sweep() && state.shown()->path == path; }, 10'000)) << path;
  }
  static void Pin(CMainFrame& frame) { QTest::mouseClick(frame.findChild<QPushButton*>("PreviewPin"), Qt::LeftButton); }
  // Typed into the marker field, then Enter.
  static void PlaceMarker(CMainFrame& frame, const char* mhz) {
    auto* field = frame.findChild<QLineEdit*>("MarkerFrequency");
    QTest::keyClicks(field, QString::fromLatin1(mhz));
    QTest::keyClick(field, Qt::Key_Return);
  }
  // Alt+F, then a click on the command.
  static void FileCommand(CMainFrame& frame, const char* id) {
    auto* menu = frame.menuBar()->findChild<QMenu*>("FileMenu");
    QTest::keyClick(&frame, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000));
    auto* action = menu->findChild<QAction*>(QString::fromLatin1(id));
    ASSERT_NE(action, nullptr) << id;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 5000));
  }

  ScratchFolder folder;
  ScriptedPrompts prompts;
};

TEST_F(SessionTest, PinsMarkersZoomAndLimitComeBackAtTheNextStart) {
  const std::string a = folder / "a.lobeset";
  const std::string gone = folder / "gone.lobeset";
  const std::string b = folder / "b.lobeset";
  testing::WriteGoodArchive(a, 11);
  testing::WriteGoodArchive(gone, 15);
  testing::WriteGoodArchive(b, 21);

  CMainFrame& frame = Start();
  for (const std::string& path : {a, gone, b}) {
    Open(frame, path);
    Pin(frame);
  }
  PlaceMarker(frame, "10");
  PlaceMarker(frame, "20");
  // The wheel and the plot menu set these; the state is what they set.
  PreviewState& state = State(frame);
  state.zoomTo(5, 12);
  state.setSwrLimit(3);
  state.setSwrLogarithmic(true);
  const std::vector<double> markers = MarkerFrequencies(state);
  const AxisRange window = state.window();
  ASSERT_EQ(markers.size(), 2u);
  ASSERT_TRUE(state.isZoomed());
  Finish();
  std::filesystem::remove(gone);

  CMainFrame& again = Start();
  PreviewState& restored = State(again);
  ASSERT_TRUE(QTest::qWaitFor([&] { return restored.markers()->rowCount() == 2; }, 10'000));
  ASSERT_TRUE(restored.sweep());
  EXPECT_EQ(restored.shown()->path, b);
  EXPECT_EQ(again.preview()->pinnedNames(), (QStringList{"a.lobeset", "b.lobeset"}));
  EXPECT_TRUE(restored.isShownPinned()) << "the previewed sweep pinned is pinned once, not drawn twice";
  EXPECT_EQ(MarkerFrequencies(restored), markers);
  EXPECT_EQ(restored.window().low, window.low);
  EXPECT_EQ(restored.window().high, window.high);
  EXPECT_EQ(restored.plotChoices().swrLimit, 3);
  EXPECT_TRUE(restored.plotChoices().swrLogarithmic);
  EXPECT_EQ(again.messageText(),
            Q(gone) + " could not be read again: " + Q(Message(FileByteSource::Open(gone).status())));
  EXPECT_TRUE(prompts.warnings.isEmpty());
}

TEST_F(SessionTest, ASessionFileSavedFromTheFileMenuIsOpenedAgain) {
  const std::string a = folder / "a.lobeset";
  const std::string b = folder / "b.lobeset";
  const std::string sessionFile = folder / "evening, 40 m.lobesession";
  testing::WriteGoodArchive(a, 11);
  testing::WriteGoodArchive(b, 21);
  OpenUserProfile()->setValue("Bands/Plan", "iaru1");

  CMainFrame& frame = Start();
  Open(frame, a);
  Pin(frame);
  Open(frame, b);
  PlaceMarker(frame, "10");
  State(frame).setSwrLimit(2.5);
  const std::vector<double> markers = MarkerFrequencies(State(frame));
  prompts.saveFiles.push_back(Q(sessionFile));
  FileCommand(frame, "ID_FILE_SAVE_SESSION");
  const std::string text = ReadAll(sessionFile);
  EXPECT_NE(text.find("previewed=\"" + b + "\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("band-plan=\"iaru1\"\n"), std::string::npos) << text;

  // Everything changed, then the file opened.
  QTest::mouseClick(frame.findChild<QPushButton*>("PreviewUnpinAll"), Qt::LeftButton);
  QTest::mouseClick(frame.findChild<QToolButton*>("RemoveMarkers"), Qt::LeftButton);
  State(frame).setSwrLimit(2);
  Open(frame, a);
  ASSERT_TRUE(frame.preview()->pinnedNames().isEmpty());

  prompts.openFiles.push_back(Q(sessionFile));
  FileCommand(frame, "ID_FILE_OPEN_SESSION");
  PreviewState& state = State(frame);
  ASSERT_TRUE(QTest::qWaitFor([&] { return state.markers()->rowCount() == 1; }, 10'000));
  EXPECT_EQ(state.shown()->path, b);
  EXPECT_EQ(frame.preview()->pinnedNames(), QStringList{"a.lobeset"});
  EXPECT_EQ(MarkerFrequencies(state), markers);
  EXPECT_EQ(state.plotChoices().swrLimit, 2.5);
  EXPECT_TRUE(prompts.warnings.isEmpty()) << prompts.warnings.join('\n').toStdString();
}

TEST_F(SessionTest, BadSessionFilesAreRefusedWithAMessageAndChangeNothing) {
  const std::string a = folder / "a.lobeset";
  testing::WriteGoodArchive(a, 11);
  CMainFrame& frame = Start();
  Open(frame, a);
  Pin(frame);
  PlaceMarker(frame, "10");

  const std::string tooLarge = folder / "large.lobesession";
  std::ofstream(tooLarge, std::ios::binary) << std::string(kMaxSessionFileBytes + 1, ';');
  const std::string badLimit = folder / "limit.lobesession";
  std::ofstream(badLimit, std::ios::binary) << "[Session]\npinned-1=/x.lobeset\nswr-limit=0.5\n";
  const std::string noSession = folder / "a.lobeset";
  const std::string missing = folder / "missing.lobesession";
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {tooLarge, "A session file holds at most 65536 bytes."},
      {badLimit, "The session's \"swr-limit\" is not an SWR above 1."},
      {noSession, "This is no session file: some of its lines are no settings."},
      {missing, Message(FileByteSource::Open(missing).status())},
  };
  for (const auto& [path, reason] : cases) {
    SCOPED_TRACE(path);
    prompts.warnings.clear();
    prompts.openFiles.push_back(Q(path));
    FileCommand(frame, "ID_FILE_OPEN_SESSION");
    ASSERT_EQ(prompts.warnings.size(), 1);
    EXPECT_EQ(prompts.warnings[0], "The session " + Q(path) + " was not opened. " + Q(reason));
    EXPECT_EQ(frame.preview()->pinnedNames(), QStringList{"a.lobeset"});
    EXPECT_EQ(State(frame).markers()->rowCount(), 1);
  }
}

TEST_F(SessionTest, TheReportHoldsThePlotsSummaryBandsAndMarkers) {
  // A name that is markup unless escaped.
  const std::string a = folder / "dipole <40 m> & co.lobeset";
  const std::string b = folder / "b.lobeset";
  const std::string report = folder / "report.html";
  testing::WriteGoodArchive(a, 21);
  testing::WriteGoodArchive(b, 11);
  OpenUserProfile()->setValue("Bands/Plan", "iaru1");

  CMainFrame& frame = Start();
  Open(frame, b);
  Pin(frame);
  Open(frame, a);
  PlaceMarker(frame, "7.1");
  PlaceMarker(frame, "14.2");
  prompts.saveFiles.push_back(Q(report));
  FileCommand(frame, "ID_FILE_SAVE_REPORT");
  ASSERT_TRUE(prompts.warnings.isEmpty()) << prompts.warnings.join('\n').toStdString();

  const std::string html = ReadAll(report);
  EXPECT_NE(html.find("<svg"), std::string::npos);
  EXPECT_NE(html.find("<h1>dipole &lt;40 m&gt; &amp; co.lobeset</h1>"), std::string::npos);
  EXPECT_EQ(html.find("<40 m>"), std::string::npos);
  const PreviewState& state = State(frame);
  for (const SweepSummary& summary : state.summaries())
    EXPECT_NE(html.find("<li>" + HtmlEscaped(SummaryLine(summary).toStdString()) + "</li>"), std::string::npos)
        << SummaryLine(summary).toStdString();
  const MarkerModel& markers = *state.markers();
  for (int row = 0; row < markers.rowCount(); ++row) {
    const std::string frequency = markers.index(row, MarkerModel::kFrequency).data().toString().toStdString();
    const std::string swr = markers.index(row, MarkerModel::kSwr).data().toString().toStdString();
    EXPECT_NE(html.find("<td>" + HtmlEscaped(frequency) + "</td><td>" + HtmlEscaped(swr) + "</td>"), std::string::npos)
        << frequency;
  }
  EXPECT_NE(html.find("<h2>Band coverage</h2>"), std::string::npos);
  EXPECT_NE(html.find("<h3>b.lobeset: Bands of IARU Region 1 in the span:</h3>"), std::string::npos);
  EXPECT_NE(html.find("<li>40 m, 7.000 to 7.200 MHz: SWR"), std::string::npos) << html;
}

}  // namespace
}  // namespace lobeset::ui
