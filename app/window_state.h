#pragma once
// The window's own state between runs: size and place, where the splitter
// between the form and the preview stands, the folder each folder dialog
// chose last and the colour each pinned sweep was drawn in. It lives in the
// group "Window" of the user's settings profile, beside the calibration
// values in "Params" and never among them.

#include <QString>
#include <QStringList>

class QMainWindow;
class QSettings;
class QSplitter;

namespace lobeset {

// Puts back what was saved; false (and nothing changed) when nothing was.
bool RestoreWindowState(QSettings& store, QMainWindow& window, QSplitter& splitter);

// Writes the keys whose value differs from the stored one, so that a run
// that changes nothing leaves the profile untouched; a profile that could
// not be read completely is left as it is.
void SaveWindowState(QSettings& store, const QMainWindow& window, const QSplitter& splitter);

// What the user chose in the window, as opposed to its shape. Empty texts
// and lists when nothing was chosen.
struct WindowChoices {
  QString inputFolder;   // the input folder dialog's last choice
  QString outputFolder;  // the output folder dialog's last choice
  QStringList pinColours;  // "#rrggbb name" per pinned name, most recent first
};

[[nodiscard]] WindowChoices ReadWindowChoices(QSettings& store);
// Like SaveWindowState: only what changed, never into a damaged profile.
void SaveWindowChoices(QSettings& store, const WindowChoices& choices);

}  // namespace lobeset
