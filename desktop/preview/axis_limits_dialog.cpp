#include "axis_limits_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <cmath>

#include "desktop/preview/value_axes.h"

namespace lobeset::ui {
namespace {

QLineEdit* NewField(const char* name, double value, QWidget* parent) {
  auto* field = new QLineEdit(parent->locale().toString(value, 'g', 6), parent);
  field->setObjectName(QString::fromLatin1(name));
  return field;
}

// In the user's format, or with a point whatever the locale: both are common.
std::optional<double> NumberIn(const QLineEdit& field) {
  bool ok = false;
  double value = field.locale().toDouble(field.text().trimmed(), &ok);
  if (!ok) value = QLocale::c().toDouble(field.text().trimmed(), &ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

AxisLimitsDialog::AxisLimitsDialog(const QString& axisName, const AxisRange& shown, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AxisLimitsDialog"));
  setWindowTitle(tr("%1 limits").arg(axisName));
  m_lowest = NewField("AxisLowest", shown.low, this);
  m_highest = NewField("AxisHighest", shown.high, this);
  m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* form = new QFormLayout(this);
  form->addRow(tr("Lowest:"), m_lowest);
  form->addRow(tr("Highest:"), m_highest);
  form->addRow(m_buttons);
  connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_lowest, &QLineEdit::textChanged, this, &AxisLimitsDialog::enableOk);
  connect(m_highest, &QLineEdit::textChanged, this, &AxisLimitsDialog::enableOk);
  enableOk();
}

std::optional<AxisRange> AxisLimitsDialog::limits() const {
  const std::optional<double> lowest = NumberIn(*m_lowest), highest = NumberIn(*m_highest);
  if (!lowest || !highest) return std::nullopt;
  const AxisRange limits{*lowest, *highest};
  return IsDrawableRange(limits) ? std::optional(limits) : std::nullopt;
}

void AxisLimitsDialog::enableOk() { m_buttons->button(QDialogButtonBox::Ok)->setEnabled(limits().has_value()); }

}  // namespace lobeset::ui
