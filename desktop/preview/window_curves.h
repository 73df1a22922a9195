#pragma once
// The curves the plots draw for the preview state: the previewed sweep and
// every pinned one, inside the state's window. With the whole sweep shown,
// its whole curves; zoomed into a long sweep, the points inside the window,
// which a preview holding only the sweep's envelope reads again from the
// archive on a worker thread (the envelope is drawn meanwhile). The value
// axes follow what is drawn inside the window, or the limits the user
// locked; the SWR limit's line, bands and circle follow the state's choice,
// and the impedance plot the view chosen.

#include <QList>
#include <QObject>
#include <memory>
#include <vector>

#include "desktop/preview/preview_curves.h"

namespace lobeset::ui {

class ImpedanceChartView;
class PreviewState;
class SmithChartWidget;
class SwrChartView;
class WindowReader;
struct LoadedPreview;

class WindowCurves : public QObject {
  Q_OBJECT

 public:
  WindowCurves(const PreviewState* state, SwrChartView* swr, ImpedanceChartView* impedance, SmithChartWidget* smith,
               QObject* parent = nullptr);

  // A sweep's (or a first picture's) curves drawn whole, before any window.
  void showWhole(const PreviewCurves& curves);

 signals:
  // The points of a zoomed window read again from the archive are drawn.
  void windowRead();

 private:
  void showSweeps();
  void showWindow();
  void showCurvesInWindow();
  void showPinnedInWindow();
  void showReadWindow(const std::shared_ptr<const LoadedPreview>& shown, AxisRange window,
                      const std::shared_ptr<const FrequencyCurves>& curves);
  void showImpedanceView();
  void showImpedanceLines();
  void showImpedanceOverlays();
  void showSwrLimit();
  void fitAxes();

  const PreviewState* m_state;
  SwrChartView* m_swr;
  ImpedanceChartView* m_impedance;
  SmithChartWidget* m_smith;
  WindowReader* m_reader;
  AxisRange m_window;                // the frequencies drawn
  FrequencyCurves m_drawn;           // the previewed sweep's lines as drawn
  bool m_windowCurvesShown = false;  // m_drawn are the window's curves, not the whole sweep's
  // The pinned sweeps drawn beside it, and their lines as drawn.
  std::vector<std::shared_ptr<const LoadedPreview>> m_pinned;
  QList<FrequencyCurves> m_pinnedDrawn;
};

}  // namespace lobeset::ui
