#pragma once
// What the desktop tests share: archives written with the project's own
// writer, answers for the folder and file choosers, and captured warnings.

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QStringList>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "tools/archive_writer.h"
#include "ui/prompts.h"

// Readable QString values in GoogleTest's failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace lobeset::testing {

// A readable archive of `points` points recorded by a QZ-18 (kind 7).
inline void WriteGoodArchive(const std::string& path, std::uint32_t points = 11) {
  tools::ArchiveSpec archiveSpec;
  archiveSpec.points = tools::SyntheticSweep(7, points, 1000000, 30000000);
  archiveSpec.description = tools::DescriptionNaming(7);
  tools::WriteFile(path, tools::EncodeArchive(archiveSpec));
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

// Makes `window` the active window, so that its shortcuts take keys. Without
// a window manager the X server may not pass the focus on in time on a
// loaded machine; Qt is then told directly.
[[nodiscard]] inline bool ActivateWindow(QWidget& window) {
  window.activateWindow();
  if (QTest::qWaitForWindowActive(&window, 1000)) return true;
  QApplication::setActiveWindow(&window);
  return QTest::qWaitForWindowActive(&window);
}

}  // namespace lobeset::testing
