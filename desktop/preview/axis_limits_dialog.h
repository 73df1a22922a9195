#pragma once
// Asks for the limits of one value axis: the lowest and the highest value
// it shows, typed in the user's number format (or with a point). OK stays
// off until both are numbers and the lowest is below the highest.

#include <QDialog>
#include <optional>

#include "desktop/preview/preview_curves.h"

class QDialogButtonBox;
class QLineEdit;

namespace lobeset::ui {

class AxisLimitsDialog : public QDialog {
  Q_OBJECT

 public:
  // `shown` fills the fields: the limits the axis has now.
  AxisLimitsDialog(const QString& axisName, const AxisRange& shown, QWidget* parent = nullptr);

  [[nodiscard]] std::optional<AxisRange> limits() const;

 private:
  void enableOk();

  QLineEdit* m_lowest;
  QLineEdit* m_highest;
  QDialogButtonBox* m_buttons;
};

}  // namespace lobeset::ui
