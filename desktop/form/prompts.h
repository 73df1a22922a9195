#pragma once
// The modal questions and messages of the desktop app, behind one seam so
// that tests can answer them without a nested event loop.

#include <QSize>
#include <QString>
#include <functional>

#include "base/version_text.h"

class QWidget;

namespace lobeset::ui {

struct Prompts {
  // A folder chosen by the user, or an empty text when cancelled. The
  // dialog opens at `startFolder` (the working folder when empty).
  std::function<QString(QWidget* parent, const QString& title, const QString& startFolder)> chooseFolder;
  // An archive to open (or a Touchstone file to preview), or an empty text
  // when cancelled.
  std::function<QString(QWidget* parent)> chooseArchive;
  // A failure the user must acknowledge: warning icon, OK, the program's name
  // as caption.
  std::function<void(QWidget* parent, const QString& text)> warn;
  // A file to save to, starting at `suggested`; an empty text when cancelled.
  std::function<QString(QWidget* parent, const QString& title, const QString& suggested, const QString& filter)>
      chooseSaveFile;
  // A file to open other than an archive (a session), or an empty text when cancelled.
  std::function<QString(QWidget* parent, const QString& title, const QString& filter)> chooseOpenFile;
  // The size in pixels of an image to save, starting at `suggested`; an
  // empty size when cancelled.
  std::function<QSize(QWidget* parent, QSize suggested)> chooseImageSize;
};

// The real dialogs: QFileDialog and QMessageBox.
Prompts DesktopPrompts();

// The caption of the program's windows and boxes: its name.
inline constexpr auto& kProgramTitle = kProgramName;

}  // namespace lobeset::ui
