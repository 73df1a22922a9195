#pragma once
// The "Feed line" panel above the preview's buttons: a cable picked from the presets or
// given by its figures (length, velocity factor, Z0, loss in dB per 100 m
// at a frequency), the end of it the sweep was measured at, the switch
// between showing the sweep "at the analyzer" and "at the antenna", and the
// reference impedance of the plots. It edits the preview state's view and
// follows it; it keeps nothing itself.

#include <QGroupBox>

#include "preview/preview_view.h"

class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace lobeset::ui {

class PreviewState;

class FeedLinePanel : public QGroupBox {
  Q_OBJECT

 public:
  explicit FeedLinePanel(PreviewState* state, QWidget* parent = nullptr);

 private:
  void createControls();
  void showView();     // the state's view in the controls
  void cableChosen();  // a preset's figures into the fields
  void viewEdited();   // the controls' view into the state
  [[nodiscard]] PreviewView editedView() const;

  PreviewState* m_state;
  QComboBox* m_cable = nullptr;
  QDoubleSpinBox* m_length = nullptr;
  QDoubleSpinBox* m_velocityFactor = nullptr;
  QDoubleSpinBox* m_z0 = nullptr;
  QDoubleSpinBox* m_loss = nullptr;
  QDoubleSpinBox* m_lossMHz = nullptr;
  QComboBox* m_measuredAt = nullptr;
  QRadioButton* m_atAnalyzer = nullptr;
  QRadioButton* m_atAntenna = nullptr;
  QComboBox* m_reference = nullptr;
  QDoubleSpinBox* m_referenceOhms = nullptr;
  bool m_showing = false;  // the controls are being set from the state
};

}  // namespace lobeset::ui
