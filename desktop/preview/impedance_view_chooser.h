#pragma once
// The list above the impedance plot that chooses what it draws: R and X,
// |Z| and phase, or Q. It shows the state's choice and sets it; the plot
// menu offers the same views.

#include <QComboBox>

namespace lobeset::ui {

class PreviewState;

class ImpedanceViewChooser : public QComboBox {
  Q_OBJECT

 public:
  explicit ImpedanceViewChooser(PreviewState* state, QWidget* parent = nullptr);

 private:
  void showChoice();

  PreviewState* m_state;
};

}  // namespace lobeset::ui
