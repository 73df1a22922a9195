#pragma once
// Reads an archive (or a Touchstone file: touchstone_loading.h) and
// computes its preview on a worker thread, so the window stays responsive;
// a long sweep shows a first picture meanwhile. Only the newest request is
// answered: a request made while another is running supersedes it, and the
// older result is dropped (or never computed, when it had not started yet).

#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "desktop/preview/preview_curves.h"
#include "desktop/preview/sweep_cursor.h"
#include "impedance/calibration.h"
#include "impedance/instrument_kind.h"
#include "preview/preview_view.h"
#include "preview/sweep_preview.h"

namespace lobeset::ui {

struct LoadedPreview {
  std::string path;          // file-system bytes, as requested
  Status status;             // the reader's; the preview and curves are empty when not ok()
  QString failure;           // what the preview says instead of the plots when status is not ok()
  bool draft = false;        // a first picture from some of the points: curves only, no order
  SweepPreview preview;      // of a long sweep, its envelope (batch/sweep_envelope.h)
  CalibrationValues values;  // the preview's, for reading its points again
  PreviewCurves curves;
  FrequencyOrder order;       // for the cursor
  int frequencyDecimals = 6;  // FrequencyDecimals(preview), for every readout of a point
  // How `preview` shows the sweep read (viewed_sweep.h), and that sweep as
  // read when the view changes it; null when this is the sweep as read.
  PreviewView view;
  std::shared_ptr<const LoadedPreview> measured;
};

// What the preview holds per point of a sweep: its values, and its S11 and
// frequency for the Smith chart and for finding points by frequency.
inline constexpr std::uint64_t kPreviewBytesPerPoint =
    sizeof(PreviewPoint) + sizeof(QPointF) + sizeof(double) + sizeof(std::size_t);

// From this length on a sweep's preview holds its envelope rather than
// every point, so that its memory stays the same however long the sweep.
inline constexpr std::uint64_t kEnvelopeFrom = std::uint64_t{1} << 20;

// The memory a preview of a sweep of `points` points holds, at most.
std::uint64_t PreviewBytes(std::uint64_t points);

// The text shown instead of a preview of `points` points that would need
// more memory than the `roomBytes` the process can still take; nothing when
// it fits.
std::optional<QString> TooLongToPreviewText(std::uint64_t points, std::uint64_t roomBytes);

class PreviewLoader : public QObject {
  Q_OBJECT

 public:
  explicit PreviewLoader(QObject* parent = nullptr);
  ~PreviewLoader() override;

  // Starts reading `path` (file-system bytes). The kind and values are taken
  // now, by value: the worker touches nothing process-wide.
  void request(const std::string& path, InstrumentKind kindIfUnnamed, const CalibrationValues& values);

  // Drops whatever is pending; no result will be delivered for it.
  void cancel();

 signals:
  // The newest request's result, on the thread that owns the loader.
  void loaded(std::shared_ptr<const lobeset::ui::LoadedPreview> result);
  // Before it, for a long sweep: a first picture drawn from some of its
  // points while the rest are read.
  void drafted(std::shared_ptr<const lobeset::ui::LoadedPreview> draft);

 private:
  std::shared_ptr<std::atomic<std::uint64_t>> m_newest;
};

}  // namespace lobeset::ui
