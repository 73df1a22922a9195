#include "prompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace lobeset::ui {

Prompts DesktopPrompts() {
  Prompts prompts;
  prompts.chooseFolder = [](QWidget* parent, const QString& title) {
    return QFileDialog::getExistingDirectory(parent, title);
  };
  prompts.chooseArchive = [](QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(),
                                        QStringLiteral("convertLobeset Files (*.lobeset)"));
  };
  prompts.warn = [](QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QString::fromLatin1(kProgramTitle), text, QMessageBox::Ok);
  };
  return prompts;
}

}  // namespace lobeset::ui
