// The preview's frequency window: zooming, panning and the points a zoomed
// long sweep reads back from its archive.

#include "sweep_preview_widget.h"
#include <QClipboard>
#include <QComboBox>
#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QGuiApplication>
#include <QShortcut>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include "base/byte_source.h"
#include "preview/sweep_csv.h"
#include "desktop/preview/button_rows.h"
#include "desktop/preview/marker_table.h"
#include "desktop/preview/preview_loader.h"
#include "desktop/preview/window_reader.h"
#include "desktop/preview/preview_readout.h"
#include "desktop/preview/smith_chart_widget.h"
#include "desktop/preview/sweep_charts.h"
#include "desktop/preview/sweep_summary.h"
#include "desktop/form/prompts.h"

namespace lobeset::ui {

void SweepPreviewWidget::zoomAround(double mhz, double notches) {
  if (!preview()) return;
  const AxisRange now = m_window;
  // Each notch shows 80 % of the span, the frequency under the pointer
  // staying where it is.
  const double factor = std::pow(0.8, notches);
  const double span = clampedSpan((now.high - now.low) * factor);
  const double share = now.high > now.low ? (mhz - now.low) / (now.high - now.low) : 0.5;
  const double low = mhz - share * span;
  setWindow({low, low + span});
}

void SweepPreviewWidget::zoomTo(double fromMHz, double toMHz) {
  if (!preview()) return;
  const double middle = (fromMHz + toMHz) / 2;
  const double half = std::fabs(toMHz - fromMHz) / 2;
  setWindow({middle - half, middle + half});
}

void SweepPreviewWidget::panBy(double mhz) {
  if (!preview()) return;
  setWindow({m_window.low + mhz, m_window.high + mhz});
}

void SweepPreviewWidget::resetZoom() {
  if (!preview()) return;
  setWindow(wholeWindow());
}

// Never wider than the sweep, never narrower than a millionth of it (or
// 1 Hz), never beyond its ends; the same on every plot.
double SweepPreviewWidget::clampedSpan(double span) const {
  const AxisRange whole = wholeWindow();
  const double wholeSpan = whole.high - whole.low;
  const double smallest = std::max(wholeSpan * 1e-6, 1e-6);
  return std::clamp(span, std::min(smallest, wholeSpan), wholeSpan);
}

void SweepPreviewWidget::setWindow(const AxisRange& asked) {
  const AxisRange whole = wholeWindow();
  const double span = clampedSpan(asked.high - asked.low);
  if (span >= whole.high - whole.low) {
    m_window = whole;
  } else {
    const double middle = (asked.low + asked.high) / 2;
    const double low = std::clamp(middle - span / 2, whole.low, whole.high - span);
    m_window = {low, low + span};
  }
  m_swrChart->setFrequencyWindow(m_window);
  m_impedanceChart->setFrequencyWindow(m_window);
  showCurvesInWindow();
  const bool zoomed = m_window.low > whole.low || m_window.high < whole.high;
  m_smithChart->setHighlight(m_shown->curves.reflectionMHz, zoomed ? std::optional(m_window) : std::nullopt);
  const FrequencyUnit unit = FrequencyUnitFor(m_window);
  if (unit.exponent != m_unit.exponent) {
    m_unit = unit;
    updateReadouts();
  }
}

// Zoomed into a long sweep, the plots draw the points inside the window
// rather than the whole sweep's envelope, so that detail appears.
void SweepPreviewWidget::showCurvesInWindow() {
  const PreviewCurves& whole = m_shown->curves;
  const std::optional<FrequencyCurves> window = BuildWindowCurves(m_shown->preview, whole, m_window);
  // A preview that holds only a long sweep's envelope reads the window's
  // points again; its envelope is drawn meanwhile.
  if (const std::optional<SweepRange> range = WindowToRead(m_shown->preview, whole, m_window)) {
    m_windowReader->request(m_shown, *range, m_window);
  } else {
    m_windowReader->cancel();
  }
  if (!window && !m_windowCurvesShown) return;
  m_swrChart->showLines(window ? window->swr : whole.swr, window ? window->returnLoss : whole.returnLoss);
  m_impedanceChart->showLines(window ? window->resistance : whole.resistance,
                              window ? window->reactance : whole.reactance);
  m_windowCurvesShown = window.has_value();
}

void SweepPreviewWidget::showReadWindow(const std::shared_ptr<const LoadedPreview>& shown, AxisRange window,
                                        const std::shared_ptr<const FrequencyCurves>& curves) {
  if (shown != m_shown || window.low != m_window.low || window.high != m_window.high) return;
  m_swrChart->showLines(curves->swr, curves->returnLoss);
  m_impedanceChart->showLines(curves->resistance, curves->reactance);
  m_windowCurvesShown = true;
  emit windowRead();
}

// The previewed sweep and every pinned one, so that none is drawn off the axis.
AxisRange SweepPreviewWidget::wholeWindow() const {
  AxisRange whole = m_shown->curves.frequencyMHz;
  for (const PinnedSweep& pinned : m_pinned) {
    whole.low = std::min(whole.low, pinned.sweep->curves.frequencyMHz.low);
    whole.high = std::max(whole.high, pinned.sweep->curves.frequencyMHz.high);
  }
  return whole;
}

// The texts that give frequencies, in the unit of the window.

}  // namespace lobeset::ui
