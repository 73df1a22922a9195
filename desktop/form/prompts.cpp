#include "prompts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QMessageBox>
#include <QSpinBox>

namespace lobeset::ui {
namespace {

// Width and height in two spin boxes; large enough for print, small enough
// that the image always fits in memory (16384² × 4 bytes = 1 GiB at most).
QSize AskImageSize(QWidget* parent, QSize suggested) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QObject::tr("Image Size"));
  auto* width = new QSpinBox(&dialog);
  auto* height = new QSpinBox(&dialog);
  for (QSpinBox* box : {width, height}) {
    box->setRange(16, 16384);
    box->setSuffix(QObject::tr(" px"));
  }
  width->setValue(suggested.width());
  height->setValue(suggested.height());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* form = new QFormLayout(&dialog);
  form->addRow(QObject::tr("Width:"), width);
  form->addRow(QObject::tr("Height:"), height);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return {};
  return {width->value(), height->value()};
}

}  // namespace

Prompts DesktopPrompts() {
  Prompts prompts;
  prompts.chooseFolder = [](QWidget* parent, const QString& title, const QString& startFolder) {
    return QFileDialog::getExistingDirectory(parent, title, startFolder);
  };
  prompts.chooseArchive = [](QWidget* parent) {
    // Touchstone files are shown by the first filter too: they are opened
    // to be compared with the archives. Some dialogs match patterns by case.
    const QString touchstone = QStringLiteral("*.s1p *.s2p *.S1P *.S2P");
    const QString filters = QStringLiteral("Sweeps (*.lobeset %1);;%2 Files (*.lobeset);;Touchstone files (%1)")
                                .arg(touchstone, QString::fromLatin1(kProgramTitle));
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filters);
  };
  prompts.warn = [](QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QString::fromLatin1(kProgramTitle), text, QMessageBox::Ok);
  };
  prompts.chooseSaveFile = [](QWidget* parent, const QString& title, const QString& suggested, const QString& filter) {
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
  };
  prompts.chooseOpenFile = [](QWidget* parent, const QString& title, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
  };
  prompts.chooseImageSize = AskImageSize;
  return prompts;
}

}  // namespace lobeset::ui
