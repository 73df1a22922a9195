#pragma once
// A whole sweep archive in memory: its points and description, read with
// the archive reader (archive_reader.h has the layout).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/byte_source.h"
#include "base/result.h"
#include "impedance/point_record.h"

namespace lobeset {

struct SweepArchive {
  std::vector<CLobeSet> points;  // in file order
  // The description as narrow (UTF-8) text; absent for a zero-length file,
  // which is read as a sweep without points and leaves the description alone.
  std::optional<std::string> description;
};

// Reads every point, then the description. Never allocates more than the
// source can hold, nor more memory than the process may take.
Result<SweepArchive> LoadSweepArchive(const ByteSource& source);

// Reads the archive at `path` (bytes, handed to the operating system as they
// are). Only regular files are read: a folder, FIFO, socket or device fails
// with the access-denied text without blocking.
Result<SweepArchive> ReadSweepArchive(const std::string& path);

// What reading a sweep piece by piece hands on: the point count and the
// description first, then the points in file order, a run at a time.
class SweepArchiveVisitor {
 public:
  // A failure stops the reading and is its result.
  [[nodiscard]] virtual Status Start(std::uint64_t count, const std::optional<std::string>& description) = 0;
  virtual void Points(std::span<const CLobeSet> points) = 0;

 protected:
  ~SweepArchiveVisitor() = default;
};

// Reads the archive at `path` as ReadSweepArchive does, with the same
// failures, but never holds more than a run of its points: for a reader that
// keeps `bytesPerPoint` of its own per point instead. A sweep whose points
// would need more memory than the process may take (memory_room.h) fails
// before Start.
[[nodiscard]] Status VisitSweepArchive(const std::string& path, std::size_t bytesPerPoint,
                                       SweepArchiveVisitor& visitor);
// The same over any source.
[[nodiscard]] Status VisitSweepArchive(const ByteSource& source, std::size_t bytesPerPoint,
                                       SweepArchiveVisitor& visitor);

}  // namespace lobeset
