// The main window's preview and Convert progress: selecting one entry shows
// its sweep, previewing never changes what a conversion writes, a failed
// read is shown in the preview, and a long batch shows its progress with the
// form disabled until the end.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "conversion/document.h"
#include "desktop/app/main_frame.h"
#include "desktop/form/archive_name_model.h"
#include "desktop/form/convert_lobeset_view.h"
#include "desktop/preview/sweep_preview_widget.h"
#include "preview/sweep_preview.h"
#include "settings/profile_store.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/scratch_folder.h"

namespace lobeset::ui {
namespace {

using testing::ScratchFolder;
using testing::ScriptedPrompts;

constexpr InstrumentKind kQz16 = 5;
constexpr InstrumentKind kQz18 = 7;

QString Q(const std::string& bytes) { return QString::fromStdString(bytes); }

void WriteArchive(const std::string& path, InstrumentKind kind, std::uint32_t points, const std::string& description) {
  tools::ArchiveContents contents;
  contents.points = tools::SyntheticSweep(kind, points, 13'000'000, 15'000'000);
  contents.description = description;
  ASSERT_TRUE(tools::WriteFile(path, tools::EncodeArchive(contents)));
}

std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file.good()) << path;
  return {std::istreambuf_iterator<char>(file), {}};
}

// The main window on its own document, load failures captured.
struct Window {
  QStringList loadFailures;
  int progressAtFailure = -1;  // of the last failure, as the box would show it
  ConversionSession session;
  CconvertLobesetDoc document{session, [this](const std::string& message) { loadFailures << Q(message); }};
  ScriptedPrompts prompts;
  ProfileStore profile = ProfileStore::OpenUserProfile();  // the test's own (gui_test_main.cpp)
  CMainFrame frame{document, profile};

  Window(const ScratchFolder& input, const ScratchFolder& output,
         const CalibrationValues& values = EffectiveDefaults()) {
    session.SetCalibration(values);
    // Convert shows every failure in a warning box, as its archive is done.
    Prompts made = prompts.Make();
    made.warn = [this, warn = made.warn](QWidget* parent, const QString& text) {
      loadFailures << text;
      progressAtFailure = Control<QProgressBar>("BatchProgress")->value();
      warn(parent, text);
    };
    frame.setPrompts(made);
    frame.resize(1100, 700);
    frame.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
    m_input = Q(input / "").chopped(1);
    List();
    Relist();
    Control<QLineEdit>("IDC_OUTPUT_FOLDER")->setText(Q(output / "").chopped(1));
  }

  // Browses the input folder again: Convert leaves only failed names listed.
  void Relist() {
    prompts.folders.push_back(m_input);
    Click("IDC_BROWSE_INPUT");
  }
  QString m_input;

  template <typename T>
  T* Control(const char* id) {
    T* control = frame.findChild<T*>(QString::fromLatin1(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
  }
  void Click(const char* id) { Control<QPushButton>(id)->click(); }
  QListView* List() { return Control<QListView>("IDC_FILE_LIST"); }
  SweepPreviewWidget& Preview() { return *frame.preview(); }

  QModelIndex Entry(const std::string& name) {
    const auto* model = dynamic_cast<const ArchiveNameModel*>(List()->model());
    for (int row = 0; row < model->rowCount(); ++row)
      if (model->name(row) == name) return model->index(row);
    ADD_FAILURE() << name << " is not listed";
    return {};
  }
  // Selects exactly these entries.
  void Select(std::initializer_list<std::string> names) {
    QItemSelection selection;
    for (const std::string& name : names) selection.select(Entry(name), Entry(name));
    List()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  }
  // Selects `name` alone and waits until its preview is shown.
  bool PreviewOf(const std::string& name) {
    QSignalSpy shown(&Preview(), &SweepPreviewWidget::previewShown);
    Select({name});
    return shown.wait(10'000);
  }
  void Convert(std::initializer_list<std::string> names) {
    Select(names);
    Click("IDC_CONVERT");
  }
};

TEST(DesktopPreview, SelectingOneEntryShowsItsSweepAndDoubleClickShowsAnother) {
  ScratchFolder input, output;
  WriteArchive(input / "resonant.lobeset", kQz16, 201, tools::DescriptionNaming(kQz16));
  WriteArchive(input / "short.lobeset", kQz18, 9, tools::DescriptionNaming(kQz18));
  Window window(input, output);

  ASSERT_TRUE(window.PreviewOf("resonant.lobeset"));
  const SweepPreview* preview = window.Preview().preview();
  ASSERT_TRUE(preview && preview->minimumSwrIndex);
  EXPECT_EQ(preview->points[*preview->minimumSwrIndex].frequencyMHz, 14.0);
  EXPECT_TRUE(window.Preview().readoutText().startsWith("Minimum SWR 1.11 at 14.000 MHz"))
      << window.Preview().readoutText().toStdString();

  // Two selected entries ask for nothing.
  QSignalSpy shown(&window.Preview(), &SweepPreviewWidget::previewShown);
  window.Select({"resonant.lobeset", "short.lobeset"});
  EXPECT_FALSE(shown.wait(500));

  // A double click asks for its entry, whatever the selection.
  const QModelIndex entry = window.Entry("short.lobeset");
  emit window.List()->doubleClicked(entry);
  EXPECT_FALSE(window.Preview().isShowingPlots()) << "the plots before stay while it is read";
  ASSERT_TRUE(shown.wait(10'000));
  ASSERT_NE(window.Preview().preview(), nullptr);
  EXPECT_EQ(window.Preview().preview()->points.size(), 9u);
}

TEST(DesktopPreview, PreviewingNeverChangesWhatAConversionWrites) {
  // An unnamed archive converts with the kind the archive before it set.
  // Previewing archives of another kind in between must not change that.
  ScratchFolder input, withPreview, without;
  WriteArchive(input / "a named.lobeset", kQz18, 21, tools::DescriptionNaming(kQz18));
  WriteArchive(input / "b other kind.lobeset", kQz16, 21, tools::DescriptionNaming(kQz16));
  WriteArchive(input / "c unnamed.lobeset", kQz16, 21, "field notes, no analyzer named");
  CalibrationValues values = EffectiveDefaults();  // kinds 5 and 7 compensate differently
  values.CompCon[kQz18] = 1;
  values.Lcon[kQz18] = 30;

  std::string previewed;
  {
    Window window(input, withPreview, values);
    window.Convert({"a named.lobeset"});
    window.Relist();
    ASSERT_TRUE(window.PreviewOf("b other kind.lobeset"));
    ASSERT_TRUE(window.PreviewOf("c unnamed.lobeset"));
    EXPECT_TRUE(window.Preview().analyzerText().startsWith("analyzer not named in the archive; shown as QZ-18"))
        << window.Preview().analyzerText().toStdString();
    EXPECT_EQ(window.session.CurrentInstrumentKind(), kQz18);
    window.Convert({"c unnamed.lobeset"});
    previewed = Contents(withPreview / "c unnamed.s1p");
  }
  {
    Window window(input, without, values);
    window.Convert({"a named.lobeset"});
    window.Relist();
    window.Convert({"c unnamed.lobeset"});
  }
  EXPECT_EQ(previewed, Contents(without / "c unnamed.s1p"));
  EXPECT_NE(previewed.find("(Kestrane QZ-18 antenna analyzer)"), std::string::npos);
}

TEST(DesktopPreview, AFailedReadIsShownInThePreviewNotInABox) {
  ScratchFolder input, output;
  testing::WriteTruncatedArchive(input / "broken.lobeset");
  Window window(input, output);
  ASSERT_TRUE(window.PreviewOf("broken.lobeset"));
  EXPECT_FALSE(window.Preview().isShowingPlots());
  EXPECT_EQ(window.Preview().messageText(), "Unexpected file format.");
  EXPECT_TRUE(window.loadFailures.isEmpty());
  EXPECT_TRUE(window.prompts.warnings.isEmpty());
}

TEST(DesktopProgress, ALongBatchShowsProgressWithTheFormDisabledUntilTheEnd) {
  ScratchFolder input, output, reference;
  std::vector<std::string> names;
  QStringList paths;
  for (int i = 0; i < 300; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "sweep %03d.lobeset", i);
    names.push_back(name);
    paths << Q(input / name);
    if (i == 150)
      testing::WriteTruncatedArchive(input / name);
    else
      WriteArchive(input / name, i % 2 ? kQz18 : kQz16, 51, tools::DescriptionNaming(i % 2 ? kQz18 : kQz16));
  }
  Window window(input, output);
  auto* progress = window.Control<QProgressBar>("BatchProgress");
  EXPECT_FALSE(progress->isVisible());

  struct Seen {
    std::size_t done;
    bool convertEnabled, clearEnabled, listEnabled, menusEnabled, progressVisible;
    int progressValue;
  };
  std::vector<Seen> seen;
  int progressPaints = 0;
  std::size_t listedMidway = 0;
  QObject::connect(window.frame.view(), &CconvertLobesetView::batchProgress, [&](std::size_t done, std::size_t) {
    seen.push_back({done, window.Control<QPushButton>("IDC_CONVERT")->isEnabled(),
                    window.Control<QPushButton>("IDC_CLEAR")->isEnabled(), window.List()->isEnabled(),
                    window.frame.menuBar()->isEnabled(), progress->isVisible(), progress->value()});
    if (done == 100) {
      // The user tries Clear, Convert and Ctrl+O in the middle: nothing starts.
      QTest::mouseClick(window.Control<QPushButton>("IDC_CLEAR"), Qt::LeftButton);
      QTest::mouseClick(window.Control<QPushButton>("IDC_CONVERT"), Qt::LeftButton);
      window.prompts.archives.push_back(paths[0]);
      QTest::keyClick(&window.frame, Qt::Key_O, Qt::ControlModifier);
      listedMidway = static_cast<std::size_t>(window.List()->model()->rowCount());
    }
  });
  struct PaintCounter : QObject {
    int& count;
    explicit PaintCounter(int& c) : count(c) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++count;
      return false;
    }
  } counter(progressPaints);
  progress->installEventFilter(&counter);
  window.Select({});
  window.Control<QCheckBox>("IDC_SELECT_ALL")->click();
  const int paintsBefore = progressPaints;
  window.Click("IDC_CONVERT");

  ASSERT_EQ(seen.size(), 300u);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].done, i + 1);
    EXPECT_FALSE(seen[i].convertEnabled);
    EXPECT_FALSE(seen[i].clearEnabled);
    EXPECT_FALSE(seen[i].listEnabled);
    EXPECT_FALSE(seen[i].menusEnabled);
    EXPECT_TRUE(seen[i].progressVisible);
    EXPECT_EQ(seen[i].progressValue, static_cast<int>(i + 1));
  }
  EXPECT_GT(progressPaints, paintsBefore) << "the progress bar was never repainted during the batch";
  EXPECT_EQ(listedMidway, 300u) << "Clear ran in the middle of the batch";
  EXPECT_EQ(window.prompts.archives.size(), 1) << "Open ran in the middle of the batch";
  EXPECT_EQ(window.loadFailures, QStringList{"Unexpected file format."});
  EXPECT_EQ(window.progressAtFailure, 150) << "the failure is reported as its archive is read";

  // Afterwards: the form is back, the progress gone, the result as always.
  EXPECT_FALSE(progress->isVisible());
  EXPECT_TRUE(window.Control<QPushButton>("IDC_CONVERT")->isEnabled());
  EXPECT_TRUE(window.frame.menuBar()->isEnabled());
  EXPECT_EQ(window.frame.messageText(), "Something went wrong");
  EXPECT_EQ(window.List()->model()->rowCount(), 1);

  // The same archives in the same order through the command line.
  QStringList arguments{"-q", "-j", "1", "-o", Q(reference / "").chopped(1)};
  arguments << paths;
  const QString cli = QString::fromLocal8Bit(qgetenv("LOBESET_BUILD_DIR")) + "/cli/lobeset2s1p";
  QProcess process;
  process.start(cli, arguments);
  ASSERT_TRUE(process.waitForFinished(60'000)) << cli.toStdString();
  for (const std::string& name : names) {
    if (name == names[150]) continue;
    const std::string s1p = name.substr(0, name.rfind('.')) + ".s1p";
    ASSERT_EQ(Contents(output / s1p), Contents(reference / s1p)) << s1p;
  }
}

}  // namespace
}  // namespace lobeset::ui
