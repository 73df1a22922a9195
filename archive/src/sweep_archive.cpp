#include "archive/sweep_archive.h"

#include <new>

#include <unistd.h>

#include "archive/archive_reader.h"

namespace lobeset {
namespace {

std::uint64_t PhysicalMemoryBytes() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return UINT64_MAX;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

Result<SweepArchive> Load(ArchiveReader& reader) {
  const Result<std::uint64_t> count = reader.Header();
  if (!count.ok()) return count.status();
  // Nor can a sweep be loaded whose points need more memory than the machine
  // has. Refusing it here does not depend on the allocation failing: with
  // overcommit, or under a sanitizer's allocator, it may instead succeed and
  // the reading then exhausts memory, or end the process.
  if (*count * sizeof(CLobeSet) > PhysicalMemoryBytes()) return Status::Failure(ErrorCode::FailedToOpenDocument);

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

Result<SweepArchive> ParseSweepArchive(std::span<const std::uint8_t> bytes) {
  return LoadSweepArchive(MemoryByteSource(bytes));
}

Result<SweepArchive> ReadSweepArchive(const std::string& path) {
  Result<FileByteSource> file = FileByteSource::Open(path);
  if (!file.ok()) return std::move(file).status();
  return LoadSweepArchive(*file);
}

}  // namespace lobeset
