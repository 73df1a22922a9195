#pragma once
// The About box: icon, program name with version and release date, OK.

#include <QDialog>

namespace lobeset::ui {

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);

  QString m_strAboutLine;
};

}  // namespace lobeset::ui
