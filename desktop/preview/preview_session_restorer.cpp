/*
 * Takes a PreviewSession from the preview's state and puts one back in steps. m_step leads from
 * Previewing through Pinning and Marking to Idle. Two signals drive it: shownChanged ends the
 * previewing step and lets waiting markers try again, and the loader's loaded settles the path at
 * the front of m_pending and starts the next. A step with nothing to do is passed straight
 * through.
 */
#include "preview_session_restorer.h"

#include "base/byte_source.h"
#include "desktop/preview/archive_name.h"
#include "desktop/preview/marker_model.h"
#include "desktop/preview/pin_model.h"
#include "desktop/preview/preview_loader.h"
#include "desktop/preview/preview_readout.h"
#include "desktop/preview/preview_state.h"
#include "desktop/preview/viewed_sweep.h"

namespace lobeset::ui {

// The session's limits are constants of their own, so the build stops when a model's limit changes
// without them.
static_assert(kMostSessionPins == PinModel::kMostPinned, "a session keeps every pinned sweep");
static_assert(kMostSessionMarkers == MarkerModel::kMostMarkers, "a session keeps every marker");

PreviewSession CapturePreviewSession(const PreviewState& state) {
  PreviewSession session;
  // An archive whose read failed has no sweep and is not recorded; the empty path then tells
  // restore that there is nothing to preview.
  if (state.sweep()) session.previewed = state.shown()->path;
  for (const PinModel::PinnedSweep& pinned : state.pins()->pinned()) session.pinned.push_back(pinned.sweep->path);
  for (const MarkerModel::Marker& marker : state.markers()->markers()) session.markersMHz.push_back(marker.mhz);
  // The window is kept only while zoomed. Left unset, it lets the restored sweep keep the whole
  // window that setShown gives it.
  if (state.sweep() && state.isZoomed()) session.window = SessionWindow{state.window().low, state.window().high};
  session.swrLimit = state.plotChoices().swrLimit;
  session.swrLogarithmic = state.plotChoices().swrLogarithmic;
  return session;
}

PreviewSessionRestorer::PreviewSessionRestorer(PreviewState* state, PreviewArchive previewArchive, QObject* parent)
    : QObject(parent), m_state(state), m_previewArchive(std::move(previewArchive)), m_loader(new PreviewLoader(this)) {
  connect(m_loader, &PreviewLoader::loaded, this, &PreviewSessionRestorer::onPinLoaded);
  connect(m_state, &PreviewState::shownChanged, this, &PreviewSessionRestorer::onShown);
}

PreviewSessionRestorer::~PreviewSessionRestorer() = default;

void PreviewSessionRestorer::restore(const PreviewSession& session, bool previewIt, InstrumentKind kind,
                                     const CalibrationValues& values) {
  // onPinLoaded takes each result for the front of m_pending without comparing paths, so a read
  // from an earlier restore has to be dropped before the list is replaced.
  m_loader->cancel();
  m_session = session;
  m_kind = kind;
  m_values = values;
  // A session without an SWR limit or scale leaves the present choice as it is.
  if (session.swrLimit) m_state->setSwrLimit(*session.swrLimit);
  if (session.swrLogarithmic) m_state->setSwrLogarithmic(*session.swrLogarithmic);
  m_state->markers()->removeAll();
  m_state->pins()->unpinAll();
  m_pending.assign(session.pinned.begin(), session.pinned.end());
  if (previewIt && !session.previewed.empty()) {
    // An archive gone since is noted here rather than shown as the
    // preview's failure, in place of the hint.
    if (const Result<FileByteSource> archive = FileByteSource::Open(session.previewed); !archive.ok()) {
      emit notice(tr("%1 could not be read again: %2")
                      .arg(DisplayPath(session.previewed), QString::fromStdString(Message(archive.status()))));
    } else {
      // Set before the call, because the preview may change, and onShown run, before
      // m_previewArchive returns.
      m_step = Step::Previewing;
      m_previewArchive(session.previewed);
      return;
    }
  }
  m_step = Step::Pinning;
  pinNext();
}

void PreviewSessionRestorer::onShown() {
  // Markers still waiting for a sweep with points get another try each time the shown sweep
  // changes.
  if (m_step == Step::Marking) {
    placeMarkers();
    return;
  }
  // Previewing the archive first clears the preview: only its result counts.
  if (m_step != Step::Previewing || !m_state->shown()) return;
  if (const LoadedPreview& shown = *m_state->shown(); !shown.status.ok())
    emit notice(tr("%1 could not be read again: %2").arg(DisplayPath(shown.path), shown.failure));
  // A failed preview ends the step as well: the pinned sweeps are still read.
  m_step = Step::Pinning;
  pinNext();
}

// Pinning the shown sweep needs no read, so the loop goes on; a requested read ends the call, and
// onPinLoaded comes back here. With A previewed and A, B pending, A is pinned at once and B is
// requested.
void PreviewSessionRestorer::pinNext() {
  while (!m_pending.empty()) {
    // The previewed archive pinned is the one shown, not a second copy.
    const SweepPreview* shown = m_state->sweep();
    if (shown && !shown->points.empty() && m_state->shown()->path == m_pending.front()) {
      m_pending.pop_front();
      (void)m_state->pinShown();
      continue;
    }
    m_loader->request(m_pending.front(), m_kind, m_values);
    return;
  }
  m_step = Step::Marking;
  placeMarkers();
}

void PreviewSessionRestorer::onPinLoaded(const std::shared_ptr<const LoadedPreview>& loaded) {
  if (m_step != Step::Pinning || m_pending.empty()) return;
  const std::string path = m_pending.front();
  // Taken off the list before the result is looked at, so an unreadable or empty archive cannot
  // hold up the ones behind it.
  m_pending.pop_front();
  if (!loaded->status.ok()) {
    emit notice(tr("%1 could not be read again: %2").arg(DisplayPath(path), loaded->failure));
  } else if (loaded->preview.points.empty()) {
    emit notice(tr("%1 could not be read again: %2").arg(DisplayPath(path), EmptySweepText(loaded->preview)));
  } else {
    (void)m_state->pins()->pin(ViewedSweep(loaded, m_state->view()));
  }
  pinNext();
}

// On the first sweep with points; pinning resets the window, so it comes last.
void PreviewSessionRestorer::placeMarkers() {
  const SweepPreview* sweep = m_state->sweep();
  // With neither markers nor a window to put back there is nothing to wait for, and the restore
  // ends even if no sweep is shown.
  const bool waiting = !m_session.markersMHz.empty() || m_session.window;
  if (waiting && (!sweep || sweep->points.empty())) return;
  // Idle from here on, so that a sweep shown later does not get the markers a second time.
  m_step = Step::Idle;
  for (const double mhz : m_session.markersMHz) (void)m_state->placeMarkerAt(mhz);
  // A session window made `waiting` true, so a sweep with points is shown here and shown() is not
  // null.
  if (m_session.window && m_state->shown()->path == m_session.previewed)
    m_state->zoomTo(m_session.window->lowMHz, m_session.window->highMHz);
}

}  // namespace lobeset::ui
