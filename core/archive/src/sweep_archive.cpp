#include "archive/sweep_archive.h"

#include <algorithm>
#include <new>

#include "archive/archive_reader.h"
#include "base/memory_room.h"

namespace lobeset {
namespace {

// Points handed to a visitor at a time: a few dozen kilobytes, in cache.
constexpr std::uint64_t kPointsPerRun = 1024;

// Nor can a sweep be loaded whose points need more memory than the process
// may take (the machine's, its cgroup's limit, its address-space limit).
// Refusing it here does not depend on the allocation failing: with
// overcommit, under a cgroup's limit or under a sanitizer's allocator, it
// may instead succeed and the reading then exhausts memory, or the kernel
// ends the process.
Result<std::uint64_t> CountThatFits(ArchiveReader& reader, std::size_t bytesPerPoint) {
  const Result<std::uint64_t> count = reader.Header();
  if (!count.ok()) return count.status();
  if (*count * bytesPerPoint > MemoryRoomBytes()) return Status::Failure(ErrorCode::FailedToOpenDocument);
  return *count;
}

Result<SweepArchive> Load(ArchiveReader& reader) {
  const Result<std::uint64_t> count = CountThatFits(reader, sizeof(CLobeSet));
  if (!count.ok()) return count.status();

  SweepArchive archive;
  archive.points.resize(static_cast<std::size_t>(*count));
  const Result<std::size_t> read = reader.NextRecords(archive.points);
  if (!read.ok()) return read.status();
  Result<std::optional<std::string>> description = reader.Description();
  if (!description.ok()) return std::move(description).status();
  archive.description = std::move(description).value();
  return archive;
}

}  // namespace

Result<SweepArchive> LoadSweepArchive(const ByteSource& source) {
  ArchiveReader reader(source);
  try {
    return Load(reader);
  } catch (const std::bad_alloc&) {
    // A file large enough to hold its count may still not fit in memory.
    return Status::Failure(ErrorCode::FailedToOpenDocument);
  }
}

Result<SweepArchive> ReadSweepArchive(const std::string& path) {
  Result<FileByteSource> file = FileByteSource::Open(path);
  if (!file.ok()) return std::move(file).status();
  return LoadSweepArchive(*file);
}

Status VisitSweepArchive(const std::string& path, std::size_t bytesPerPoint, SweepArchiveVisitor& visitor) {
  Result<FileByteSource> file = FileByteSource::Open(path);
  if (!file.ok()) return std::move(file).status();
  return VisitSweepArchive(*file, bytesPerPoint, visitor);
}

Status VisitSweepArchive(const ByteSource& source, std::size_t bytesPerPoint, SweepArchiveVisitor& visitor) {
  ArchiveReader reader(source);
  const Result<std::uint64_t> count = CountThatFits(reader, bytesPerPoint);
  if (!count.ok()) return count.status();
  // The description lies behind the points, but the visitor needs it first.
  // A whole-archive load meets a failure to read the points before a bad
  // description, and so does this.
  const Result<std::optional<std::string>> description = reader.Description();
  if (!description.ok()) {
    if (Status points = reader.SkipRecords(); !points.ok()) return points;
    return description.status();
  }
  if (Status started = visitor.Start(*count, *description); !started.ok()) return started;
  std::vector<CLobeSet> run(static_cast<std::size_t>(std::min<std::uint64_t>(*count, kPointsPerRun)));
  for (;;) {
    const Result<std::size_t> read = reader.NextRecords(run);
    if (!read.ok()) return read.status();
    if (*read == 0) return Status::Ok();
    visitor.Points(std::span<const CLobeSet>(run).first(*read));
  }
}

}  // namespace lobeset
