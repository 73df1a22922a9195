#pragma once
// The preview's session (profile/preview_session.h): taken from the state
// when the window closes or a session file is saved, and put back at the
// next start or when one is opened. Archives are read again by path on a
// worker thread, one after the other; one that cannot be read is left out
// with a notice, never a dialog. The markers go on the first sweep shown
// once the pinned ones are back, and the window only on the archive
// previewed when the session was taken.

#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "impedance/calibration.h"
#include "impedance/instrument_kind.h"
#include "profile/preview_session.h"

namespace lobeset::ui {

class PreviewLoader;
class PreviewState;
struct LoadedPreview;

// What `state` shows and where the user is in it; no band plan.
[[nodiscard]] PreviewSession CapturePreviewSession(const PreviewState& state);

class PreviewSessionRestorer : public QObject {
  Q_OBJECT

 public:
  // Previews the archive at a path, as choosing it in the list would.
  using PreviewArchive = std::function<void(const std::string& path)>;

  PreviewSessionRestorer(PreviewState* state, PreviewArchive previewArchive, QObject* parent = nullptr);
  ~PreviewSessionRestorer() override;

  // Puts `session` back in place of what the state holds: the SWR limit and
  // scale at once, then (when `previewIt`) the previewed archive, then the
  // pinned ones read with `kind` and `values`, then the markers and the
  // window. A restore still running is dropped.
  void restore(const PreviewSession& session, bool previewIt, InstrumentKind kind, const CalibrationValues& values);

 signals:
  // An archive of the session that is left out, and why.
  void notice(const QString& text);

 private:
  void onShown();
  void pinNext();
  void onPinLoaded(const std::shared_ptr<const LoadedPreview>& loaded);
  void placeMarkers();

  enum class Step { Idle, Previewing, Pinning, Marking };

  PreviewState* m_state;
  PreviewArchive m_previewArchive;
  PreviewLoader* m_loader;
  Step m_step = Step::Idle;
  PreviewSession m_session;
  std::deque<std::string> m_pending;  // pinned paths still to read
  InstrumentKind m_kind{};
  CalibrationValues m_values{};
};

}  // namespace lobeset::ui
