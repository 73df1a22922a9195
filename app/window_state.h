#pragma once
// The window's own state between runs: size and place, and where the
// splitter between the form and the preview stands. It lives in the group
// "Window" of the user's settings profile, beside the calibration values in
// "Params" and never among them.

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

}  // namespace lobeset
