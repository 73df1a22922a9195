#pragma once
// A Touchstone file previewed beside the archives: read whole by the core's
// one reader on the loader's worker thread, its S11 seen against the file's
// own reference. It names no analyzer and converts to nothing.

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace lobeset::ui {

struct LoadedPreview;

// The preview of the Touchstone file at `path` (file-system bytes); when it
// cannot be read, the reader's message as its failure.
std::shared_ptr<LoadedPreview> LoadTouchstonePreview(const std::string& path);

// The text shown instead of the preview of a Touchstone file of `points`
// points whose preview would need more memory than the `roomBytes` the
// process can still take; nothing when it fits. Unlike an archive's, such a
// sweep has no envelope: the file holds it whole. `points` is at most the
// file's size.
std::optional<QString> TouchstoneTooLongText(std::uint64_t points, std::uint64_t roomBytes);

}  // namespace lobeset::ui
