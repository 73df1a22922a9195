// The conversion form driven through its controls: which names are listed
// and in which order, what Browse does to the folder fields, selection,
// Clear, and what Convert leaves behind.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/atomic_file.h"
#include "base/temporary_files.h"
#include "conversion/document.h"
#include "desktop/form/archive_name_model.h"
#include "desktop/form/convert_lobeset_view.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/scratch_folder.h"

namespace lobeset::ui {
namespace {

using testing::ScratchFolder;
using testing::ScriptedPrompts;
using Names = std::vector<std::string>;

QString Q(const std::string& bytes) { return QString::fromStdString(bytes); }

// A folder's path as the chooser gives it: no trailing separator.
QString Text(const ScratchFolder& folder) { return Q(folder / "").chopped(1); }

void Touch(const std::string& path) { tools::WriteFile(path, {}); }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One form with its document, the document's load failures captured.
struct Form {
  Names loadFailures;
  ConversionSession session;
  CconvertLobesetDoc document{session, [this](const std::string& message) { loadFailures.push_back(message); }};
  ScriptedPrompts prompts;
  CconvertLobesetView view{document};

  Form() { view.setPrompts(prompts.Make()); }

  template <typename T>
  T* Control(const char* id) {
    T* control = view.findChild<T*>(QString::fromLatin1(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
  }
  QLineEdit* Input() { return Control<QLineEdit>("IDC_INPUT_FOLDER"); }
  QLineEdit* Output() { return Control<QLineEdit>("IDC_OUTPUT_FOLDER"); }
  QCheckBox* SelectAll() { return Control<QCheckBox>("IDC_SELECT_ALL"); }
  QListView* List() { return Control<QListView>("IDC_FILE_LIST"); }
  void Click(const char* buttonId) { Control<QPushButton>(buttonId)->click(); }

  void BrowseInput(const ScratchFolder& folder) {
    prompts.folders.push_back(Text(folder));
    Click("IDC_BROWSE_INPUT");
  }

  Names Listed() {
    const auto* model = dynamic_cast<const ArchiveNameModel*>(List()->model());
    Names names;
    for (int row = 0; row < model->rowCount(); ++row) names.push_back(model->name(row));
    return names;
  }
  Names Selected() {
    const auto* model = dynamic_cast<const ArchiveNameModel*>(List()->model());
    Names names;
    for (int row = 0; row < model->rowCount(); ++row) {
      if (List()->selectionModel()->isSelected(model->index(row))) names.push_back(model->name(row));
    }
    return names;
  }
  // A mouse click on the entry, as the user toggles it.
  void ClickEntry(const std::string& name) {
    const Names names = Listed();
    const auto found = std::find(names.begin(), names.end(), name);
    ASSERT_NE(found, names.end()) << name;
    const QModelIndex index = List()->model()->index(static_cast<int>(found - names.begin()), 0);
    List()->scrollTo(index);
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, List()->visualRect(index).center());
  }
};

TEST(FormBrowse, InputFolderFillsTheOutputFieldOnlyWhenItIsEmpty) {
  const struct {
    QString outputBefore;
    QString outputAfter;  // "<input>" for the chosen folder
  } cases[] = {{"", "<input>"}, {"/elsewhere", "/elsewhere"}};
  ScratchFolder folder;
  const QString input = Text(folder);
  for (const auto& c : cases) {
    Form form;
    form.Output()->setText(c.outputBefore);
    form.prompts.folders.push_back(input);
    form.Click("IDC_BROWSE_INPUT");
    EXPECT_EQ(form.Input()->text(), input);
    EXPECT_EQ(form.Output()->text(), c.outputAfter == "<input>" ? input : c.outputAfter);
    EXPECT_EQ(form.prompts.folderTitles, QStringList{"Select Input Folder"});
  }
}

TEST(FormBrowse, CancellingChangesNothingAndOutputBrowsingLeavesTheList) {
  ScratchFolder folder;
  Touch(folder / "a.lobeset");
  Form form;
  form.Input()->setText("/typed");
  form.Output()->setText("/typed-out");
  form.Click("IDC_BROWSE_INPUT");   // cancelled
  form.Click("IDC_BROWSE_OUTPUT");  // cancelled
  EXPECT_EQ(form.Input()->text(), "/typed");
  EXPECT_EQ(form.Output()->text(), "/typed-out");
  EXPECT_TRUE(form.Listed().empty());

  form.prompts.folders.push_back(Text(folder));
  form.Click("IDC_BROWSE_OUTPUT");
  EXPECT_EQ(form.Output()->text(), Text(folder));
  EXPECT_EQ(form.Input()->text(), "/typed");
  EXPECT_TRUE(form.Listed().empty());
  EXPECT_EQ(form.prompts.folderTitles,
            (QStringList{"Select Input Folder", "Select Output Folder", "Select Output Folder"}));
}

TEST(FormList, ListsMatchingNamesOfTwoFoldersSortedTogether) {
  ScratchFolder first;
  ScratchFolder second;
  for (const char* name : {"a.lobeset", "B.LOBESET", "c.lobeset.bak", "d.txt"}) Touch(first / name);
  std::filesystem::create_directory(first / "x.lobeset");  // a subfolder is listed like a file
  for (const char* name : {"Z.lobeset", "b.lobeset", "0.lobeset"}) Touch(second / name);

  Form form;
  form.BrowseInput(first);
  EXPECT_EQ(form.Listed(), (Names{"a.lobeset", "c.lobeset.bak", "x.lobeset"}));

  form.view.show();
  form.ClickEntry("c.lobeset.bak");
  form.BrowseInput(second);
  EXPECT_EQ(form.Listed(), (Names{"0.lobeset", "a.lobeset", "b.lobeset", "c.lobeset.bak", "x.lobeset", "Z.lobeset"}));
  EXPECT_EQ(form.Selected(), Names{"c.lobeset.bak"}) << "appending keeps the selection";
  EXPECT_EQ(form.Output()->text(), Text(first)) << "the output field was no longer empty";

  // The same folder again lists its names twice.
  form.view.FillFileList(Text(second));
  EXPECT_EQ(form.Listed(), (Names{"0.lobeset", "0.lobeset", "a.lobeset", "b.lobeset", "b.lobeset", "c.lobeset.bak",
                                  "x.lobeset", "Z.lobeset", "Z.lobeset"}));
  form.view.FillFileList(Q(first / "missing"));
  EXPECT_EQ(form.Listed().size(), 9u) << "a folder that cannot be read adds nothing";
}

TEST(FormList, ClicksToggleEntriesSelectAllSelectsEverythingAndClearKeepsTheCheckMark) {
  ScratchFolder folder;
  for (const char* name : {"a.lobeset", "b.lobeset", "c.lobeset"}) Touch(folder / name);
  Form form;
  form.view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.view));

  form.SelectAll()->click();  // an empty list: nothing to select
  EXPECT_TRUE(form.SelectAll()->isChecked());
  form.SelectAll()->click();

  form.BrowseInput(folder);
  form.ClickEntry("b.lobeset");
  EXPECT_EQ(form.Selected(), Names{"b.lobeset"});
  form.ClickEntry("a.lobeset");
  form.ClickEntry("b.lobeset");
  EXPECT_EQ(form.Selected(), Names{"a.lobeset"});

  form.SelectAll()->click();
  EXPECT_EQ(form.Selected(), form.Listed());
  form.SelectAll()->click();
  EXPECT_TRUE(form.Selected().empty());

  form.SelectAll()->click();
  form.Click("IDC_CLEAR");
  EXPECT_TRUE(form.Listed().empty());
  EXPECT_TRUE(form.SelectAll()->isChecked());
  EXPECT_EQ(form.Input()->text(), Text(folder));
  EXPECT_EQ(form.Output()->text(), Text(folder));

  form.view.FillFileList(Text(folder));
  EXPECT_TRUE(form.Selected().empty()) << "newly listed entries come unselected under a check mark";
}

TEST(FormConvert, LeavesExactlyTheFailedNamesAndReportsEachFailure) {
  ScratchFolder input;
  ScratchFolder output;
  const std::string notUtf8 = "\xff\xfe sweep.lobeset";
  for (const std::string& name : {std::string("good.lobeset"), std::string("Another.lobeset"), notUtf8,
                                  std::string("blocked.lobeset"), std::string("idle.lobeset")}) {
    testing::WriteGoodArchive(input / name);
  }
  testing::WriteTruncatedArchive(input / "broken.lobeset");
  // A folder where the Touchstone file should go: it cannot be written.
  std::filesystem::create_directory(output / "blocked.s1p");

  Form form;
  form.view.show();
  form.BrowseInput(input);
  form.Output()->setText(Text(output));
  form.SelectAll()->click();
  form.ClickEntry("idle.lobeset");
  QSignalSpy status(&form.view, &CconvertLobesetView::statusMessage);

  form.Click("IDC_CONVERT");

  EXPECT_EQ(form.Listed(), (Names{"blocked.lobeset", "broken.lobeset"}));
  EXPECT_TRUE(form.Selected().empty());
  EXPECT_FALSE(form.SelectAll()->isChecked());
  ASSERT_EQ(status.count(), 1);
  EXPECT_EQ(status.at(0).at(0).toString(), "Something went wrong");
  // Each failure in one box, in list order; Convert never loads the document.
  EXPECT_TRUE(form.loadFailures.empty());
  EXPECT_EQ(form.prompts.warnings,
            (QStringList{"Access to " + Q(output / "blocked.s1p") + " was denied.", "Unexpected file format."}));
  for (const std::string& written :
       {std::string("good.s1p"), std::string("Another.s1p"), std::string("\xff\xfe sweep.s1p")}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(output / written)) << written;
  }
  EXPECT_FALSE(std::filesystem::exists(output / "idle.s1p"));

  // The failed names stay for another try; with nothing selected the list
  // empties and nothing failed.
  form.Click("IDC_CONVERT");
  EXPECT_TRUE(form.Listed().empty());
  EXPECT_EQ(status.at(1).at(0).toString(), "Well Done!");
}

// A temporary file of a run killed while writing: made by a process that is
// gone, under the writer's own temporary name.
void LeaveAbandonedTemporaryFile(const std::string& target) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto created = AtomicFileWriter::Create(target);
    ::_exit(created.ok() && created->Write(std::span<const char>("partial", 7)).ok() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_EQ(status, 0);
}

std::vector<std::string> TemporaryFilesIn(const ScratchFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "")) {
    if (IsTemporaryFileName(entry.path().filename().string())) names.push_back(entry.path().filename().string());
  }
  return names;
}

// A folder converted in place twice: the second listing holds the first
// run's Touchstone file, which must not be replaced by its own conversion;
// the temporary file of a killed run is neither listed nor kept.
TEST(FormConvert, InPlaceNeverReplacesAnArchiveAndRemovesAbandonedTemporaryFiles) {
  ScratchFolder folder;
  testing::WriteGoodArchive(folder / "x.lobeset.old", 40);
  LeaveAbandonedTemporaryFile(folder / "x.lobeset.s1p");
  ASSERT_EQ(TemporaryFilesIn(folder).size(), 1u);

  Form form;
  form.BrowseInput(folder);
  EXPECT_EQ(form.Listed(), Names{"x.lobeset.old"});
  form.SelectAll()->click();
  form.Click("IDC_CONVERT");
  EXPECT_TRUE(form.prompts.warnings.isEmpty());
  EXPECT_TRUE(TemporaryFilesIn(folder).empty());
  const std::string converted = ReadAll(folder / "x.lobeset.s1p");

  form.BrowseInput(folder);
  EXPECT_EQ(form.Listed(), (Names{"x.lobeset.old", "x.lobeset.s1p"}));
  form.SelectAll()->click();
  QSignalSpy status(&form.view, &CconvertLobesetView::statusMessage);
  form.Click("IDC_CONVERT");
  EXPECT_EQ(form.prompts.warnings,
            QStringList{Q(folder / "x.lobeset.s1p") + " would be overwritten by its own Touchstone file."});
  EXPECT_EQ(form.Listed(), Names{"x.lobeset.s1p"});
  ASSERT_EQ(status.count(), 1);
  EXPECT_EQ(status.at(0).at(0).toString(), "Something went wrong");
  EXPECT_EQ(ReadAll(folder / "x.lobeset.s1p"), converted);
}

// An archive and its backup both give x.s1p: the later one's file stays, as
// it always did, and the status bar says so. A replaced file keeps its
// permissions.
TEST(FormConvert, SaysWhichArchiveOverwroteAFileAndKeepsItsPermissions) {
  ScratchFolder input;
  ScratchFolder output;
  testing::WriteGoodArchive(input / "x.lobeset", 11);
  testing::WriteGoodArchive(input / "x.lobeset~", 23);
  tools::WriteFile(output / "x.s1p", {'o', 'l', 'd'});
  ASSERT_EQ(::chmod((output / "x.s1p").c_str(), 0600), 0);

  Form form;
  form.BrowseInput(input);
  form.Output()->setText(Text(output));
  form.SelectAll()->click();
  QSignalSpy status(&form.view, &CconvertLobesetView::statusMessage);
  form.Click("IDC_CONVERT");

  ASSERT_EQ(status.count(), 1);
  EXPECT_EQ(status.at(0).at(0).toString(),
            "Well Done! x.lobeset~: overwrote " + Q(output / "x.s1p") + ", converted from x.lobeset in this run");
  EXPECT_TRUE(form.prompts.warnings.isEmpty());
  const std::string text = ReadAll(output / "x.s1p");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3 + 23) << "the backup's 23 points";
  EXPECT_EQ(std::filesystem::status(output / "x.s1p").permissions(), std::filesystem::perms(0600));
}

// Names with control characters are shown escaped in the warning boxes and
// the status bar: a carriage return and escape sequences in them would
// otherwise be text the user cannot read, or a message that is not ours.
TEST(FormConvert, NamesWithControlCharactersAreShownEscaped) {
  ScratchFolder input;
  ScratchFolder output;
  const std::string forged = "zz\r\x1b[2KWell Done! 2 converted\x1b[8m.lobeset";
  std::filesystem::create_directory(input / forged);  // listed, and refused: a folder
  testing::WriteGoodArchive(input / "w\x1b.lobeset");
  testing::WriteGoodArchive(input / "w\x1b.lobeset~");

  Form form;
  form.view.show();
  form.BrowseInput(input);
  form.Output()->setText(Text(output));
  form.SelectAll()->click();
  QSignalSpy status(&form.view, &CconvertLobesetView::statusMessage);
  form.Click("IDC_CONVERT");

  EXPECT_EQ(form.prompts.warnings,
            QStringList{"Access to '" + Q(input / "zz") +
                        "'$'\\r\\033''[2KWell Done! 2 converted'$'\\033''[8m.lobeset' was denied."});
  ASSERT_EQ(status.count(), 1);
  EXPECT_EQ(status.at(0).at(0).toString(), "Something went wrong 'w'$'\\033''.lobeset~': overwrote '" +
                                               Q(output / "w") +
                                               "'$'\\033''.s1p', converted from 'w'$'\\033''.lobeset' in this run");
}

// An empty output field would put every file under the root folder.
TEST(FormConvert, AnEmptyOutputFolderIsAskedForAndNothingIsConverted) {
  ScratchFolder input;
  const std::string name = "form-test-" + std::to_string(::getpid()) + ".lobeset";
  testing::WriteGoodArchive(input / name);
  Form form;
  form.BrowseInput(input);
  form.Output()->clear();
  form.SelectAll()->click();
  QSignalSpy status(&form.view, &CconvertLobesetView::statusMessage);
  form.Click("IDC_CONVERT");

  EXPECT_EQ(form.prompts.warnings, QStringList{"Please select an output folder."});
  EXPECT_EQ(form.Listed(), Names{name});
  EXPECT_EQ(form.Selected(), Names{name});
  EXPECT_EQ(status.count(), 0);
  EXPECT_FALSE(std::filesystem::exists("/" + name.substr(0, name.rfind('.')) + ".s1p"));
}

// The real dialogs behind the seam: titles, caption, icon and button.
TEST(FormDialogs, FolderChooserAndWarningBoxCarryTheirTexts) {
  const Prompts prompts = DesktopPrompts();
  QString chooserTitle;
  QTimer::singleShot(0, [&] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      chooserTitle = dialog->windowTitle();
      dialog->reject();
    }
  });
  EXPECT_TRUE(prompts.chooseFolder(nullptr, "Select Input Folder", QString()).isEmpty());
  EXPECT_EQ(chooserTitle, "Select Input Folder");

  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      caption = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = box->standardButtons();
      box->accept();
    }
  });
  prompts.warn(nullptr, "Unexpected file format.");
  EXPECT_EQ(caption, "convertLobeset");
  EXPECT_EQ(text, "Unexpected file format.");
  EXPECT_EQ(icon, QMessageBox::Warning);
  EXPECT_EQ(buttons, QMessageBox::Ok);
}

}  // namespace
}  // namespace lobeset::ui
