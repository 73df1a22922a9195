#pragma once
// The buttons that pin and unpin sweeps, and the list of the pinned ones
// (each beside a swatch of its colour) to choose which Unpin takes away.

#include <QObject>

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace lobeset::ui {

class PreviewState;

class PinControls : public QObject {
  Q_OBJECT

 public:
  // The controls are created as children of `parent`; addTo() lays them out.
  PinControls(PreviewState* state, QWidget* parent);

  void addTo(QHBoxLayout* row) const;

 private:
  void update();

  PreviewState* m_state;
  QPushButton* m_pin;
  QComboBox* m_list;
  QPushButton* m_unpin;
  QPushButton* m_unpinAll;
  int m_chosen = -1;  // the list's choice before a sweep is unpinned
};

}  // namespace lobeset::ui
