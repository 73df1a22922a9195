#pragma once
// The plots page of the preview: SWR with return loss across the top, the
// impedance in the view chosen above it (R and X, |Z| and phase, or Q) and
// the Smith chart below. They draw what the preview state holds (the
// window, the cursor, the markers, the pinned sweeps), and the pointer and
// keys over them change it: the cursor follows the pointer and the arrow
// keys, a click focuses a plot and places a marker with the marker tool on
// (Ctrl+click always), M marks the cursor's point, the wheel,
// a dragged box, Shift or middle-button drags and Ctrl+Left/Right zoom and
// pan, a double click or Escape shows the whole sweep again.

#include <QWidget>
#include <optional>

#include "desktop/preview/preview_curves.h"

namespace lobeset::ui {

class ImpedanceChartView;
class PreviewState;
class SmithChartWidget;
class SwrChartView;
class WindowCurves;

class PreviewPlots : public QWidget {
  Q_OBJECT

 public:
  explicit PreviewPlots(PreviewState* state, QWidget* parent = nullptr);

  // A sweep's curves, drawn whole before the state shows it.
  void showWhole(const PreviewCurves& curves);
  // A long sweep's first picture, drawn from some of its points while the
  // rest are read: the curves only, nothing emphasised.
  void showDraft(const PreviewCurves& curves);

 signals:
  // Zoomed into a long sweep whose preview holds its envelope, the points
  // inside the window have been read again and are drawn.
  void windowRead();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void connectCharts();
  void showCursor();
  void showMarkers();

  PreviewState* m_state;
  SwrChartView* m_swr;
  ImpedanceChartView* m_impedance;
  SmithChartWidget* m_smith;
  WindowCurves* m_curves;
  std::optional<int> m_markerOfLastClick;  // taken back when the click was the first of a double click
};

}  // namespace lobeset::ui
