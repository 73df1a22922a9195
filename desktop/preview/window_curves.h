#pragma once
// The curves the plots draw for the preview state's window: the whole
// sweep's when it is all shown; zoomed into a long sweep, the points inside
// the window, which a preview holding only the sweep's envelope reads again
// from the archive on a worker thread (the envelope is drawn meanwhile).

#include <QObject>
#include <memory>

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
  void showWindow();
  void showCurvesInWindow();
  void showReadWindow(const std::shared_ptr<const LoadedPreview>& shown, AxisRange window,
                      const std::shared_ptr<const FrequencyCurves>& curves);

  const PreviewState* m_state;
  SwrChartView* m_swr;
  ImpedanceChartView* m_impedance;
  SmithChartWidget* m_smith;
  WindowReader* m_reader;
  bool m_windowCurvesShown = false;  // the plots hold the window's curves, not the whole sweep's
};

}  // namespace lobeset::ui
