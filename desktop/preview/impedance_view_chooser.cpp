#include "impedance_view_chooser.h"

#include "desktop/preview/plot_menu.h"
#include "desktop/preview/preview_state.h"

namespace lobeset::ui {

ImpedanceViewChooser::ImpedanceViewChooser(PreviewState* state, QWidget* parent) : QComboBox(parent), m_state(state) {
  setObjectName(QStringLiteral("ImpedanceViewChooser"));
  setSizeAdjustPolicy(QComboBox::AdjustToContents);
  setToolTip(tr("What the impedance plot draws for every sweep"));
  for (const ImpedanceView view : kImpedanceViews) addItem(ImpedanceViewText(view), static_cast<int>(view));
  showChoice();
  connect(this, &QComboBox::activated, this,
          [this](int index) { m_state->setImpedanceView(static_cast<ImpedanceView>(itemData(index).toInt())); });
  connect(state, &PreviewState::plotChoicesChanged, this, &ImpedanceViewChooser::showChoice);
}

void ImpedanceViewChooser::showChoice() {
  const int index = findData(static_cast<int>(m_state->plotChoices().impedanceView));
  if (index != currentIndex()) setCurrentIndex(index);
}

}  // namespace lobeset::ui
