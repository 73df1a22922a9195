#pragma once
// Reads again, on a worker thread, the points of a zoomed window of a long
// sweep whose preview holds only its envelope, and draws their curves. Only
// the newest request is answered: a window asked for while another is read
// supersedes it.

#include <QObject>
#include <atomic>
#include <cstdint>
#include <memory>

#include "desktop/preview/preview_curves.h"
#include "desktop/preview/preview_loader.h"

namespace lobeset::ui {

class WindowReader : public QObject {
  Q_OBJECT

 public:
  explicit WindowReader(QObject* parent = nullptr);
  ~WindowReader() override;

  // Reads `range` of the sweep `shown` previews, for `window`.
  void request(std::shared_ptr<const LoadedPreview> shown, SweepRange range, AxisRange window);
  // Drops whatever is being read; nothing will be delivered for it.
  void cancel();

 signals:
  // The newest request's curves; nothing when the archive could not be read.
  void read(std::shared_ptr<const lobeset::ui::LoadedPreview> shown, lobeset::ui::AxisRange window,
            std::shared_ptr<const lobeset::ui::FrequencyCurves> curves);

 private:
  std::shared_ptr<std::atomic<std::uint64_t>> m_newest;
};

}  // namespace lobeset::ui
