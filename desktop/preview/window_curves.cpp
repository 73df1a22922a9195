#include "window_curves.h"

#include <optional>

#include "desktop/preview/preview_loader.h"
#include "desktop/preview/preview_state.h"
#include "desktop/preview/smith_chart_widget.h"
#include "desktop/preview/sweep_charts.h"
#include "desktop/preview/window_reader.h"

namespace lobeset::ui {

WindowCurves::WindowCurves(const PreviewState* state, SwrChartView* swr, ImpedanceChartView* impedance,
                           SmithChartWidget* smith, QObject* parent)
    : QObject(parent),
      m_state(state),
      m_swr(swr),
      m_impedance(impedance),
      m_smith(smith),
      m_reader(new WindowReader(this)) {
  connect(m_reader, &WindowReader::read, this, &WindowCurves::showReadWindow);
  connect(state, &PreviewState::windowChanged, this, &WindowCurves::showWindow);
}

void WindowCurves::showWhole(const PreviewCurves& curves) {
  m_swr->showCurves(curves);
  m_impedance->showCurves(curves);
  m_windowCurvesShown = false;
  m_smith->setTrace(curves.reflection, curves.minimumReflection);
}

void WindowCurves::showWindow() {
  const AxisRange window = m_state->window();
  m_swr->setFrequencyWindow(window);
  m_impedance->setFrequencyWindow(window);
  showCurvesInWindow();
  // The Smith chart has no frequency axis: it emphasises the part of the trace in the window.
  m_smith->setHighlight(m_state->shown()->curves.reflectionMHz,
                        m_state->isZoomed() ? std::optional(window) : std::nullopt);
}

// Zoomed into a long sweep, the plots draw the points inside the window
// rather than the whole sweep's envelope, so that detail appears.
void WindowCurves::showCurvesInWindow() {
  const std::shared_ptr<const LoadedPreview>& shown = m_state->shown();
  const AxisRange w = m_state->window();
  const PreviewCurves& whole = shown->curves;
  const std::optional<FrequencyCurves> window = BuildWindowCurves(shown->preview, whole, w);
  // A preview that holds only a long sweep's envelope reads the window's
  // points again; its envelope is drawn meanwhile.
  if (const std::optional<SweepRange> range = WindowToRead(shown->preview, whole, w)) {
    m_reader->request(shown, *range, w);
  } else {
    m_reader->cancel();
  }
  if (!window && !m_windowCurvesShown) return;
  m_swr->showLines(window ? window->swr : whole.swr, window ? window->returnLoss : whole.returnLoss);
  m_impedance->showLines(window ? window->resistance : whole.resistance, window ? window->reactance : whole.reactance);
  m_windowCurvesShown = window.has_value();
}

void WindowCurves::showReadWindow(const std::shared_ptr<const LoadedPreview>& shown, AxisRange window,
                                  const std::shared_ptr<const FrequencyCurves>& curves) {
  const AxisRange now = m_state->window();
  if (shown != m_state->shown() || window.low != now.low || window.high != now.high) return;
  m_swr->showLines(curves->swr, curves->returnLoss);
  m_impedance->showLines(curves->resistance, curves->reactance);
  m_windowCurvesShown = true;
  emit windowRead();
}

}  // namespace lobeset::ui
