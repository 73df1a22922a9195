#pragma once
// The preview's measuring windows, each opened on request and kept: the
// distance view of the previewed sweep, and the matching helper at a
// marker (one, moved to whichever marker is asked for next).

#include <QObject>

class QWidget;

namespace lobeset::ui {

class DistanceWindow;
class MatchDialog;
class PreviewState;

class MeasureWindows : public QObject {
  Q_OBJECT

 public:
  // The windows belong to `parent`'s window.
  MeasureWindows(PreviewState* state, QWidget* parent);

  void showDistance();
  void showMatching(int marker);

  [[nodiscard]] DistanceWindow* distanceWindow() const { return m_distance; }  // null until first shown
  [[nodiscard]] MatchDialog* matchDialog() const { return m_match; }           // null until first shown

 private:
  PreviewState* m_state;
  QWidget* m_parent;
  DistanceWindow* m_distance = nullptr;
  MatchDialog* m_match = nullptr;
};

}  // namespace lobeset::ui
