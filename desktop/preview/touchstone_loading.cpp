#include "touchstone_loading.h"

#include "base/memory_room.h"
#include "desktop/preview/preview_loader.h"
#include "desktop/preview/preview_readout.h"
#include "preview/touchstone_preview.h"
#include "touchstone/touchstone_reader.h"

namespace lobeset::ui {

std::optional<QString> TouchstoneTooLongText(std::uint64_t points, std::uint64_t roomBytes) {
  constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;
  // No file the reader takes has more points than bytes: the product fits.
  const std::uint64_t bytes = points * kPreviewBytesPerPoint;
  if (bytes <= roomBytes) return std::nullopt;
  return QStringLiteral(
             "This file's %1 points need about %2 MB of memory to preview, more than the %3 MB "
             "this program can still take.")
      .arg(points)
      .arg((bytes + kMegabyte - 1) / kMegabyte)
      .arg(roomBytes / kMegabyte);
}

std::shared_ptr<LoadedPreview> LoadTouchstonePreview(const std::string& path) {
  auto result = std::make_shared<LoadedPreview>();
  result->path = path;
  Result<TouchstoneSweep> sweep = ReadTouchstoneFile(path);
  if (!sweep.ok()) {
    result->status = std::move(sweep).status();
    result->failure = QString::fromStdString(Message(result->status));
    return result;
  }
  // The numbers read are small beside the preview of each point; the
  // preview is refused before it is built rather than the program ended
  // part-way by the kernel.
  if (std::optional<QString> tooLong = TouchstoneTooLongText(sweep->s11.size(), MemoryRoomBytes())) {
    result->status = Status::Failure(ErrorCode::FailedToOpenDocument);
    result->failure = *tooLong;
    return result;
  }
  result->preview = PreviewOfTouchstone(*sweep, sweep->referenceOhms);
  result->curves = BuildPreviewCurves(result->preview);
  result->order = FrequencyOrder(result->preview.points);
  result->frequencyDecimals = FrequencyDecimals(result->preview);
  return result;
}

}  // namespace lobeset::ui
