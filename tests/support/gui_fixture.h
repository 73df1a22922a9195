#pragma once
// What the desktop tests share: archives written with the project's own
// writer, answers for the folder and file choosers, and captured warnings.

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "desktop/form/prompts.h"
#include "tests/support/archive_writer.h"

// Readable QString values in GoogleTest's failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace lobeset::testing {

// A readable archive of `points` points recorded by a QZ-18 (kind 7).
inline void WriteGoodArchive(const std::string& path, std::uint32_t points = 11) {
  tools::ArchiveContents contents;
  contents.points = tools::SyntheticSweep(7, points, 1000000, 30000000);
  contents.description = tools::DescriptionNaming(7);
  tools::WriteFile(path, tools::EncodeArchive(contents));
}

// A count and no description: "Unexpected file format.".
inline void WriteTruncatedArchive(const std::string& path) { tools::WriteFile(path, {0x00, 0x00}); }

// Answers the choosers from queues (an empty queue cancels) and records
// every question and warning.
struct ScriptedPrompts {
  std::deque<QString> folders;
  std::deque<QString> archives;
  QStringList folderTitles;
  QStringList folderStarts;  // where each folder dialog would have opened
  QStringList warnings;
  std::deque<QString> saveFiles;
  QStringList saveTitles;
  std::deque<QString> openFiles;
  QStringList openTitles;
  std::deque<QSize> imageSizes;  // empty: the suggested size is taken
  QList<QSize> suggestedSizes;

  ui::Prompts Make() {
    ui::Prompts prompts;
    prompts.chooseFolder = [this](QWidget*, const QString& title, const QString& startFolder) {
      folderTitles << title;
      folderStarts << startFolder;
      if (folders.empty()) return QString();
      QString folder = folders.front();
      folders.pop_front();
      return folder;
    };
    prompts.chooseArchive = [this](QWidget*) {
      if (archives.empty()) return QString();
      QString archive = archives.front();
      archives.pop_front();
      return archive;
    };
    prompts.warn = [this](QWidget*, const QString& text) { warnings << text; };
    prompts.chooseSaveFile = [this](QWidget*, const QString& title, const QString&, const QString&) {
      saveTitles << title;
      if (saveFiles.empty()) return QString();
      QString file = saveFiles.front();
      saveFiles.pop_front();
      return file;
    };
    prompts.chooseOpenFile = [this](QWidget*, const QString& title, const QString&) {
      openTitles << title;
      if (openFiles.empty()) return QString();
      QString file = openFiles.front();
      openFiles.pop_front();
      return file;
    };
    prompts.chooseImageSize = [this](QWidget*, QSize suggested) {
      suggestedSizes << suggested;
      if (imageSizes.empty()) return suggested;
      QSize size = imageSizes.front();
      imageSizes.pop_front();
      return size;
    };
    return prompts;
  }
};

// Makes `window` the active window, so that its shortcuts take keys. No
// window manager runs under Xvfb to hand the focus over, and a request made
// before the X server has mapped the window is lost: ask again until the
// server has given the window the focus.
[[nodiscard]] inline bool ActivateWindow(QWidget& window) {
  const QDeadlineTimer deadline(20'000);
  do {
    window.activateWindow();
    if (QTest::qWaitForWindowActive(&window, 1000)) return true;
  } while (!deadline.hasExpired());
  return false;
}

// Puts the X server's pointer on the screen outside `window`, for tests that
// move the pointer with MovePointer: left over the window (Xvfb starts it in
// the middle of the screen), the server's pointer sends its own motion now
// and then, and takes a cursor that follows the pointer back to its place.
[[nodiscard]] inline bool ParkPointerOutside(const QWidget& window) {
  const QRect screen = window.screen()->geometry();
  const QPoint corner = screen.bottomRight();
  if (window.frameGeometry().contains(corner)) return false;
  QCursor::setPos(window.screen(), corner);
  return QTest::qWaitFor([&] { return QCursor::pos(window.screen()) == corner && !window.underMouse(); }, 10'000);
}

// Moves the pointer to `position` in `widget`, delivered through its window
// as the window system delivers motion, before this returns.
// QTest::mouseMove without a pressed button instead warps the X server's
// pointer and returns before the motion has come back from the server.
inline void MovePointer(QWidget& widget, QPoint position) {
  QWidget* window = widget.window();
  QTest::mouseMove(window->windowHandle(), widget.mapTo(window, position));
}

}  // namespace lobeset::testing
