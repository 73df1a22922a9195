#include "measure_windows.h"

#include <QWidget>

#include "desktop/preview/distance_window.h"
#include "desktop/preview/match_dialog.h"

namespace lobeset::ui {
namespace {

void Present(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

MeasureWindows::MeasureWindows(PreviewState* state, QWidget* parent)
    : QObject(parent), m_state(state), m_parent(parent) {}

void MeasureWindows::showDistance() {
  if (!m_distance) m_distance = new DistanceWindow(m_state, m_parent);
  Present(m_distance);
}

void MeasureWindows::showMatching(int marker) {
  if (m_match) {
    m_match->setMarker(marker);
  } else {
    m_match = new MatchDialog(m_state, marker, m_parent);
  }
  Present(m_match);
}

}  // namespace lobeset::ui
