#include "about_dlg.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "desktop/app/app_icon.h"
#include "desktop/app/program_version.h"
#include "desktop/form/dialog_units.h"
#include "desktop/form/prompts.h"

namespace lobeset::ui {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent), m_strAboutLine(AboutLine()) {
  setWindowTitle(tr("About %1").arg(QString::fromLatin1(kProgramTitle)));
  const DialogUnits units(font());
  setFixedSize(units.size(247, 55));

  auto* icon = new QLabel(this);
  const QRect iconRect = units.rect(11, 17, 21, 20);
  icon->setGeometry(iconRect);
  icon->setPixmap(AppIcon().pixmap(iconRect.size().boundedTo(QSize(32, 32))));

  auto* aboutLine = new QLabel(m_strAboutLine, this);
  aboutLine->setObjectName(QStringLiteral("IDC_ABOUT_TEXT"));
  aboutLine->setTextFormat(Qt::PlainText);
  aboutLine->setGeometry(units.rect(41, 17, 142, 8));

  auto* purpose = new QLabel(tr("Converts sweep archives into Touchstone files"), this);
  purpose->setTextFormat(Qt::PlainText);
  purpose->setGeometry(units.rect(41, 33, 142, 8));

  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(QStringLiteral("IDOK"));
  ok->setDefault(true);
  ok->setGeometry(units.rect(190, 7, 50, 16));

  // A font wider than the layout's (a larger desktop font, another style)
  // widens the texts and moves OK and the edge along, so nothing is cut off.
  const int textWidth = std::max({aboutLine->width(), aboutLine->sizeHint().width(), purpose->sizeHint().width()});
  aboutLine->resize(textWidth, aboutLine->height());
  purpose->resize(textWidth, purpose->height());
  const int shift = textWidth - units.rect(41, 17, 142, 8).width();
  ok->move(ok->x() + shift, ok->y());
  setFixedSize(width() + shift, height());
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace lobeset::ui
