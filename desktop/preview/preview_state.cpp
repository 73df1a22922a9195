/*
 * Holds the preview's choices and tells observers of changes by signal. Sweeps pass through
 * ViewedSweep on their way in, so the shown one is held as m_view presents it, and setView
 * converts the shown and pinned ones again. Zooming, panning and resetting all end in setWindow,
 * which fits the request to the range of the shown and pinned sweeps and picks the unit. The
 * marker model is given a plain pointer to the sweep, so it has to be told whenever m_shown is
 * replaced by another sweep with points or by none.
 */
#include "preview_state.h"

#include <algorithm>
#include <cmath>

#include "desktop/preview/archive_name.h"
#include "desktop/preview/band_plan_choice.h"
#include "desktop/preview/marker_model.h"
#include "desktop/preview/pin_model.h"
#include "desktop/preview/preview_loader.h"
#include "desktop/preview/viewed_sweep.h"

namespace lobeset::ui {

PreviewState::PreviewState(QObject* parent)
    : QObject(parent),
      m_markers(new MarkerModel(this)),
      m_pins(new PinModel(this)),
      m_bandPlan(new BandPlanChoice(this)) {
  connect(m_pins, &PinModel::pinsChanged, this, [this] {
    emit pinsChanged();
    resetZoom();  // wide enough for every pinned sweep, and no wider
  });
}

PreviewState::~PreviewState() = default;

void PreviewState::setShown(std::shared_ptr<const LoadedPreview> shown) {
  m_shown = ViewedSweep(shown, m_view);
  const SweepPreview* read = sweep();
  const bool hasPoints = read && !read->points.empty();
  // The lookup captures this object, not the sweep, so it searches whatever m_shown is when
  // called, also after setView has replaced it.
  m_markers->setSweep(hasPoints ? read : nullptr, hasPoints ? m_shown->frequencyDecimals : 6,
                      [this](double mhz) { return m_shown->order.nearest(m_shown->preview.points, mhz); });
  // The minimum may itself be missing, and then the sweep starts without a cursor.
  m_cursor = hasPoints ? read->minimumSwrIndex : std::nullopt;
  // The window and unit stay as they were, so neither of their signals is sent.
  if (!hasPoints) {
    emit shownChanged();
    emit cursorChanged();
    return;
  }
  const FrequencyUnit before = m_unit;
  m_window = wholeWindow();
  m_unit = FrequencyUnitFor(m_window);
  m_markers->setUnit(m_unit);
  // The signals wait until window, unit, markers and cursor are all set, so an observer of any one
  // of them can read the others.
  emit shownChanged();
  emit windowChanged();
  if (m_unit.exponent != before.exponent) emit unitChanged();
  emit cursorChanged();
}

// Not null only means that the read succeeded; the sweep can still have no points, which callers
// check for themselves.
const SweepPreview* PreviewState::sweep() const {
  return m_shown && m_shown->status.ok() ? &m_shown->preview : nullptr;
}

void PreviewState::setCursor(std::optional<std::size_t> index) {
  const SweepPreview* read = sweep();
  if (!read || (index && *index >= read->points.size())) index.reset();
  if (index == m_cursor) return;
  m_cursor = index;
  emit cursorChanged();
}

void PreviewState::zoomAround(double mhz, double notches) {
  if (!sweep()) return;
  const AxisRange now = m_window;
  // Each notch shows 80 % of the span, the frequency under the pointer
  // staying where it is.
  const double factor = std::pow(0.8, notches);
  // Clamped before the low end is worked out: if setWindow had to change the span, it would do so
  // about the middle and move the pointer's frequency. From 10 to 20 MHz with the pointer at 12,
  // one notch gives span 8, share 0.2 and a window from 10.4 to 18.4. Near the ends setWindow may
  // still shift it.
  const double span = clampedSpan((now.high - now.low) * factor);
  // A window without width has no share to keep, and 0.5 avoids dividing by zero.
  const double share = now.high > now.low ? (mhz - now.low) / (now.high - now.low) : 0.5;
  const double low = mhz - share * span;
  setWindow({low, low + span});
}

void PreviewState::zoomTo(double fromMHz, double toMHz) {
  if (!sweep()) return;
  // Works for ends given in either order: 15 and 14 give middle 14.5 and half 0.5, so 14 to 15.
  const double middle = (fromMHz + toMHz) / 2;
  const double half = std::fabs(toMHz - fromMHz) / 2;
  setWindow({middle - half, middle + half});
}

void PreviewState::panBy(double mhz) {
  if (!sweep()) return;
  setWindow({m_window.low + mhz, m_window.high + mhz});
}

void PreviewState::resetZoom() {
  if (!sweep()) return;
  setWindow(wholeWindow());
}

bool PreviewState::isZoomed() const {
  if (!m_shown) return false;
  // wholeWindow reads m_shown, hence the check above.
  const AxisRange whole = wholeWindow();
  return m_window.low > whole.low || m_window.high < whole.high;
}

void PreviewState::setWindow(const AxisRange& asked) {
  const AxisRange whole = wholeWindow();
  const double span = clampedSpan(asked.high - asked.low);
  // Stores the whole range itself rather than a computed copy, so rounding cannot make isZoomed
  // report a zoom.
  if (span >= whole.high - whole.low) {
    m_window = whole;
  } else {
    const double middle = (asked.low + asked.high) / 2;
    // Slides the window back inside the range with its span kept. In a range of 10 to 30, a window
    // of 20 to 28 panned by 5 asks for 25 to 33; low is held at 22, giving 22 to 30.
    const double low = std::clamp(middle - span / 2, whole.low, whole.high - span);
    m_window = {low, low + span};
  }
  emit windowChanged();
  // The unit follows after windowChanged, so an observer of that signal still reads the former
  // unit and hears unitChanged next if the exponent differs.
  const FrequencyUnit unit = FrequencyUnitFor(m_window);
  if (unit.exponent != m_unit.exponent) setUnit(unit);
}

void PreviewState::setUnit(const FrequencyUnit& unit) {
  m_unit = unit;
  m_markers->setUnit(unit);
  emit unitChanged();
}

double PreviewState::clampedSpan(double span) const {
  const AxisRange whole = wholeWindow();
  const double wholeSpan = whole.high - whole.low;
  // A millionth of the whole, but at least 1 Hz: 20 MHz allows 0.00002 MHz, while 0.5 MHz would
  // give 0.0000005 and is raised to 0.000001.
  const double smallest = std::max(wholeSpan * 1e-6, 1e-6);
  // A sweep at a single frequency has span 0; without the min the lower bound would exceed the
  // upper, which std::clamp does not allow.
  return std::clamp(span, std::min(smallest, wholeSpan), wholeSpan);
}

// The previewed sweep and every pinned one, so that none is drawn off the axis.
AxisRange PreviewState::wholeWindow() const {
  // Needs m_shown, so the public functions check for a sweep before they come here.
  AxisRange whole = m_shown->curves.frequencyMHz;
  for (const PinModel::PinnedSweep& pinned : m_pins->pinned()) {
    whole.low = std::min(whole.low, pinned.sweep->curves.frequencyMHz.low);
    whole.high = std::max(whole.high, pinned.sweep->curves.frequencyMHz.high);
  }
  return whole;
}

std::optional<int> PreviewState::placeMarkerAt(double mhz) {
  const SweepPreview* read = sweep();
  if (!read) return std::nullopt;
  const std::optional<std::size_t> index = m_shown->order.nearest(read->points, mhz);
  // A sweep without a nearest point places no marker.
  return index ? m_markers->place(*index) : std::nullopt;
}

bool PreviewState::pinShown() { return sweep() && m_pins->pin(m_shown); }

bool PreviewState::isShownPinned() const { return m_shown && m_pins->contains(m_shown); }

bool PreviewState::canPinShown() const { return sweep() && !isShownPinned() && !m_pins->isFull(); }

std::vector<PreviewState::DrawnSweep> PreviewState::drawnSweeps() const {
  std::vector<DrawnSweep> drawn;
  for (const PinModel::PinnedSweep& pinned : m_pins->pinned())
    drawn.push_back({pinned.sweep, pinned.name, pinned.colour});
  if (sweep() && !isShownPinned()) drawn.push_back({m_shown, ArchiveFileName(m_shown->path), QColor()});
  return drawn;
}

std::vector<SweepSummary> PreviewState::summaries() const {
  std::vector<SweepSummary> summaries;
  for (const DrawnSweep& drawn : drawnSweeps())
    summaries.push_back(SummariseSweep(drawn.name, drawn.sweep->preview, m_choices.swrLimit));
  return summaries;
}

void PreviewState::lockAxis(ValueAxis axis, AxisRange limits) {
  if (!IsDrawableRange(limits)) return;
  std::optional<AxisRange>& locked = m_choices.locked[static_cast<std::size_t>(axis)];
  // Locking to the limits already in force sends no signal, so the plots are not asked to draw the
  // same again.
  if (locked && locked->low == limits.low && locked->high == limits.high) return;
  locked = limits;
  emit plotChoicesChanged();
}

void PreviewState::fitAxis(ValueAxis axis) {
  std::optional<AxisRange>& locked = m_choices.locked[static_cast<std::size_t>(axis)];
  if (!locked) return;
  locked.reset();
  emit plotChoicesChanged();
}

void PreviewState::setSwrLogarithmic(bool logarithmic) {
  if (m_choices.swrLogarithmic == logarithmic) return;
  m_choices.swrLogarithmic = logarithmic;
  emit plotChoicesChanged();
}

void PreviewState::setSwrLimit(double limit) {
  // NaN would pass through std::clamp and never equal the stored limit; infinities are ignored too
  // rather than clamped to an end.
  if (!std::isfinite(limit)) return;
  limit = std::clamp(limit, kLowestSwrLimit, kHighestSwrLimit);
  // Compared after clamping, so asking again for a limit beyond the end changes nothing and stays
  // silent.
  if (limit == m_choices.swrLimit) return;
  m_choices.swrLimit = limit;
  emit plotChoicesChanged();
}

void PreviewState::setImpedanceView(ImpedanceView view) {
  if (m_choices.impedanceView == view) return;
  m_choices.impedanceView = view;
  emit plotChoicesChanged();
}

void PreviewState::setView(const PreviewView& view) {
  if (view == m_view) return;
  m_view = view;
  // The old pointer is how the shown sweep is recognised among the pins below. It also keeps that
  // sweep alive until replaceSweep has given the markers the new one.
  const std::shared_ptr<const LoadedPreview> before = m_shown;
  m_shown = ViewedSweep(m_shown, m_view);
  // The previewed sweep pinned stays the pinned one.
  m_pins->replaceSweeps([this, &before](const std::shared_ptr<const LoadedPreview>& pinned) {
    return pinned == before ? m_shown : ViewedSweep(pinned, m_view);
  });
  emit viewChanged();
  if (const SweepPreview* read = sweep(); read && !read->points.empty()) m_markers->replaceSweep(read);
  // The index is the same, but the values at that point are seen through the new view, so readouts
  // must fetch them again.
  emit cursorChanged();
}

}  // namespace lobeset::ui
