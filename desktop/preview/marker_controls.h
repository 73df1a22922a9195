#pragma once
// The controls that place markers other than by clicks: the marker tool
// (whether a plain click on a plot places one), a marker at a typed
// frequency, the searches that mark the minimum SWR, the maximum return
// loss, every dip below the SWR limit and every X = 0 crossing, the
// reference the others are read against, and removing them all. The
// searches are the preview model's (preview/marker_measures.h). The same
// menu asks for the matching helper at a marker and for the distance view.

#include <QObject>
#include <QString>
#include <optional>

#include "desktop/preview/frequency_unit.h"

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QToolButton;
class QWidget;

namespace lobeset::ui {

class PreviewState;

class MarkerControls : public QObject {
  Q_OBJECT

 public:
  // The controls are created as children of `parent`; addTo() lays them
  // out in one group, no wider than the buttons beside it: the searches are
  // the entries of one button's menu.
  MarkerControls(PreviewState* state, QWidget* parent);
  void addTo(QHBoxLayout* row) const;

 signals:
  void matchRequested(int marker);
  void distanceRequested();

 private:
  void listMatchMarkers();

  void placeTyped();
  void refuseTyped(const QString& reason);
  void update();
  void listReferences();

  PreviewState* m_state;
  QToolButton* m_tool;
  QLineEdit* m_frequency;
  QToolButton* m_search;
  QMenu* m_match;
  QComboBox* m_reference;
  QToolButton* m_removeAll;
};

}  // namespace lobeset::ui
