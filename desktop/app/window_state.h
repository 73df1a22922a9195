#pragma once
// The window's own state between runs: size and place, where the splitter
// between the form and the preview stands, the folder each folder dialog
// chose last and the colour each pinned sweep was drawn in. It lives in the
// group "Window" of the user's settings profile, beside the calibration
// values in "Params" and never among them.

#include <QString>
#include <QStringList>

class QMainWindow;
class QSplitter;

namespace lobeset {
class ProfileStore;
}

namespace lobeset::ui {

// Puts back what was saved; false when there was no size and place to
// restore. A splitter position that does not fit the screen (a hand-edited
// or foreign value) is not restored: the panes keep the places they would
// have had without one, so that the window never opens blank.
bool RestoreWindowState(const ProfileStore& store, QMainWindow& window, QSplitter& splitter);

// Inside ProfileStore::Update: sets the keys whose value differs from the
// stored one, so that a run that changes nothing leaves the profile
// untouched.
void SaveWindowState(ProfileStore& store, const QMainWindow& window, const QSplitter& splitter);

// What the user chose in the window, as opposed to its shape. Empty texts
// and lists when nothing was chosen.
struct WindowChoices {
  QString inputFolder;     // the input folder dialog's last choice
  QString outputFolder;    // the output folder dialog's last choice
  QStringList pinColours;  // "#rrggbb name" per pinned name, most recent first
};

[[nodiscard]] WindowChoices ReadWindowChoices(const ProfileStore& store);
// Like SaveWindowState: inside ProfileStore::Update, only what changed.
void SaveWindowChoices(ProfileStore& store, const WindowChoices& choices);

}  // namespace lobeset::ui
