#include "window_curves.h"

#include <optional>

#include "desktop/preview/archive_name.h"
#include "desktop/preview/pin_model.h"
#include "desktop/preview/preview_loader.h"
#include "desktop/preview/preview_state.h"
#include "desktop/preview/smith_chart_widget.h"
#include "desktop/preview/sweep_charts.h"
#include "desktop/preview/value_axes.h"
#include "desktop/preview/window_reader.h"

namespace lobeset::ui {
namespace {

constexpr int kPinnedSlices = 512;

}  // namespace

WindowCurves::WindowCurves(const PreviewState* state, SwrChartView* swr, ImpedanceChartView* impedance,
                           SmithChartWidget* smith, QObject* parent)
    : QObject(parent),
      m_state(state),
      m_swr(swr),
      m_impedance(impedance),
      m_smith(smith),
      m_reader(new WindowReader(this)) {
  connect(m_reader, &WindowReader::read, this, &WindowCurves::showReadWindow);
  // The sweeps drawn change before the window is set for them.
  connect(state, &PreviewState::shownChanged, this, &WindowCurves::showSweeps);
  connect(state, &PreviewState::pinsChanged, this, &WindowCurves::showSweeps);
  connect(state, &PreviewState::windowChanged, this, &WindowCurves::showWindow);
  // The same sweeps seen another way: drawn again whole, then in the window.
  connect(state, &PreviewState::viewChanged, this, [this] {
    if (const SweepPreview* sweep = m_state->sweep(); !sweep || sweep->points.empty()) return;
    showWhole(m_state->shown()->curves);
    showSweeps();
    showWindow();
  });
  connect(state, &PreviewState::plotChoicesChanged, this, [this] {
    if (m_impedance->view() != m_state->plotChoices().impedanceView) showImpedanceView();
    showSwrLimit();
    fitAxes();
  });
}

void WindowCurves::showWhole(const PreviewCurves& curves) {
  m_impedance->setView(m_state->plotChoices().impedanceView);
  m_swr->showCurves(curves);
  m_impedance->showCurves(curves);
  m_drawn = FrequencyCurvesOf(curves);
  m_windowCurvesShown = false;
  m_window = curves.frequencyMHz;
  m_smith->setTrace(curves.reflection, curves.minimumReflection);
  showSwrLimit();
  fitAxes();
}

// Every pinned sweep but the previewed one, which is drawn as itself even
// when it is pinned too; whole until a window is set.
void WindowCurves::showSweeps() {
  const std::shared_ptr<const LoadedPreview>& shown = m_state->shown();
  QList<SweepOverlay> overlays;
  m_pinned.clear();
  m_pinnedDrawn.clear();
  for (const PinModel::PinnedSweep& pin : m_state->pins()->pinned()) {
    if (pin.sweep == shown) continue;
    const PreviewCurves& curves = pin.sweep->curves;
    overlays.append(
        {pin.name, pin.colour, curves.swr, curves.returnLoss, curves.resistance, curves.reactance, curves.reflection});
    m_pinned.push_back(pin.sweep);
    m_pinnedDrawn.append(FrequencyCurvesOf(curves));
  }
  const QString currentName = shown ? ArchiveFileName(shown->path) : QString();
  m_swr->setOverlays(overlays, currentName);
  m_impedance->setOverlays(overlays, currentName);
  showImpedanceOverlays();
  m_smith->setOverlays(overlays, currentName);
  showSwrLimit();
}

void WindowCurves::showWindow() {
  m_window = m_state->window();
  m_swr->setFrequencyWindow(m_window);
  m_impedance->setFrequencyWindow(m_window);
  showCurvesInWindow();
  showPinnedInWindow();
  showSwrLimit();
  fitAxes();
  // The Smith chart has no frequency axis: it emphasises the part of the trace in the window.
  m_smith->setHighlight(m_state->shown()->curves.reflectionMHz,
                        m_state->isZoomed() ? std::optional(m_window) : std::nullopt);
}

// Zoomed into a long sweep, the plots draw the points inside the window
// rather than the whole sweep's envelope, so that detail appears.
void WindowCurves::showCurvesInWindow() {
  const std::shared_ptr<const LoadedPreview>& shown = m_state->shown();
  const PreviewCurves& whole = shown->curves;
  const std::optional<FrequencyCurves> window =
      BuildWindowCurves(shown->preview, whole, m_window, kCurveSlices, m_state->plotChoices().impedanceView);
  // A preview that holds only a long sweep's envelope reads the window's
  // points again; its envelope is drawn meanwhile.
  if (const std::optional<SweepRange> range = WindowToRead(shown->preview, whole, m_window)) {
    m_reader->request(shown, *range, m_window);
  } else {
    m_reader->cancel();
  }
  if (!window && !m_windowCurvesShown) return;
  m_drawn = window ? *window : FrequencyCurvesOf(whole);
  m_swr->showLines(m_drawn.swr, m_drawn.returnLoss);
  showImpedanceLines();
  m_windowCurvesShown = window.has_value();
}

// Pinned sweeps show their detail in a window from the points they hold;
// none is read again from its archive. Their curves in a window have
// kPinnedSlices: a point or two per pixel of a wide plot, so that every
// wheel notch beside several long pinned sweeps draws about as fast as
// the previewed sweep alone.
void WindowCurves::showPinnedInWindow() {
  for (std::size_t i = 0; i < m_pinned.size(); ++i) {
    const LoadedPreview& pinned = *m_pinned[i];
    const std::optional<FrequencyCurves> window =
        BuildWindowCurves(pinned.preview, pinned.curves, m_window, kPinnedSlices, m_state->plotChoices().impedanceView);
    FrequencyCurves& drawn = m_pinnedDrawn[static_cast<qsizetype>(i)];
    if (!window && drawn.swr.isSharedWith(pinned.curves.swr)) continue;
    drawn = window ? *window : FrequencyCurvesOf(pinned.curves);
    m_swr->showOverlayLines(static_cast<qsizetype>(i), drawn.swr, drawn.returnLoss);
  }
  showImpedanceOverlays();
}

// Another impedance view: the same sweeps' other curves, as drawn now.
void WindowCurves::showImpedanceView() {
  const ImpedanceView view = m_state->plotChoices().impedanceView;
  m_impedance->setView(view);
  // Curves built for a zoomed window hold only the view they were built for.
  if (m_windowCurvesShown && ImpedanceCurvesOf(view, m_drawn).first.isEmpty())
    showCurvesInWindow();
  else
    showImpedanceLines();
  showPinnedInWindow();
}

void WindowCurves::showImpedanceLines() {
  const ImpedanceCurves lines = ImpedanceCurvesOf(m_impedance->view(), m_drawn);
  m_impedance->showLines(lines.first, lines.second);
}

void WindowCurves::showImpedanceOverlays() {
  for (qsizetype i = 0; i < m_pinnedDrawn.size(); ++i) {
    const ImpedanceCurves lines = ImpedanceCurvesOf(m_impedance->view(), m_pinnedDrawn[i]);
    m_impedance->showOverlayLines(i, lines.first, lines.second);
  }
}

void WindowCurves::showReadWindow(const std::shared_ptr<const LoadedPreview>& shown, AxisRange window,
                                  const std::shared_ptr<const FrequencyCurves>& curves) {
  const AxisRange now = m_state->window();
  if (shown != m_state->shown() || window.low != now.low || window.high != now.high) return;
  m_drawn = *curves;
  m_swr->showLines(m_drawn.swr, m_drawn.returnLoss);
  showImpedanceLines();
  m_windowCurvesShown = true;
  fitAxes();
  emit windowRead();
}

void WindowCurves::showSwrLimit() {
  const double limit = m_state->plotChoices().swrLimit;
  QList<AxisRange> bands;
  if (const SweepPreview* sweep = m_state->sweep())
    for (const SwrBand& band : SwrBandsOf(*sweep, limit)) bands.append({band.lowMHz, band.highMHz});
  m_swr->setSwrLimit(limit, m_window, std::move(bands));
  m_smith->setSwrLimit(limit);
}

// Over what is drawn inside the window, which for a long sweep is its
// envelope: the same lowest and highest values as its every point.
void WindowCurves::fitAxes() {
  const PlotChoices& choices = m_state->plotChoices();
  const ViewAxes impedance = AxesOf(m_impedance->view());
  const ValueAxis right = impedance.right.value_or(impedance.left);
  VisibleRange swr(m_window), returnLoss(m_window), left(m_window), second(m_window);
  const auto include = [&](const FrequencyCurves& lines) {
    swr.include(lines.swr, kDrawnSwrCeiling);
    returnLoss.include(lines.returnLoss, kDrawnLossCeiling);
    const ImpedanceCurves values = ImpedanceCurvesOf(m_impedance->view(), lines);
    left.include(values.first);
    second.include(values.second);
  };
  include(m_drawn);
  for (const FrequencyCurves& pinned : m_pinnedDrawn) include(pinned);
  const auto chosen = [&choices](ValueAxis axis, const std::optional<AxisRange>& visible) {
    return choices.lockedFor(axis).value_or(FitAxis(axis, visible));
  };
  m_swr->setValueAxes(chosen(ValueAxis::kSwr, swr.range()), chosen(ValueAxis::kReturnLoss, returnLoss.range()),
                      choices.swrLogarithmic);
  m_impedance->setValueAxes(chosen(impedance.left, left.range()), chosen(right, second.range()));
}

}  // namespace lobeset::ui
