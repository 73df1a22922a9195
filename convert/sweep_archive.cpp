#include "sweep_archive.h"

#include <array>
#include <cstring>
#include <new>

#include <unistd.h>

#include "file_byte_source.h"
#include "sweep_archive_parser.h"
#include "utf16_text.h"

namespace lobeset {
namespace {

// Records are 56 bytes: 4 reserved (never interpreted), the frequency in Hz,
// then the payload.
constexpr std::size_t kRecordSize = 56;
constexpr std::size_t kFrequencyOffset = 4;
constexpr std::size_t kPayloadOffset = 8;
static_assert(kPayloadOffset + kPayloadSize == kRecordSize);

// Records are read in pieces of about 1 MB into one reusable buffer.
constexpr std::size_t kRecordsPerPiece = (1u << 20) / kRecordSize;

// Counts and lengths at or above 2^31 are refused outright.
constexpr std::uint64_t kLargestCount = 0x7FFFFFFF;

std::uint64_t LittleEndian(const std::uint8_t* p, std::size_t size) {
  std::uint64_t v = 0;
  for (std::size_t i = size; i-- > 0;) v = v << 8 | p[i];
  return v;
}

std::uint64_t PhysicalMemoryBytes() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return UINT64_MAX;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

// Reads an unsigned little-endian integer of `size` bytes (at most 8).
Status ReadUnsigned(ByteSource& source, std::size_t size, std::uint64_t& value) {
  std::array<std::uint8_t, 8> bytes{};
  Status status = source.Read(std::span(bytes).first(size));
  if (status.ok()) value = LittleEndian(bytes.data(), size);
  return status;
}

// Carries a read error out of the calling function.
#define LOBESET_TRY(expr)              \
  do {                                 \
    Status status_ = (expr);           \
    if (!status_.ok()) return status_; \
  } while (false)

// The short 16-bit count, or the 32-bit count that follows 0xFFFF.
Status ReadCount(ByteSource& source, std::uint64_t& count) {
  LOBESET_TRY(ReadUnsigned(source, 2, count));
  if (count == 0xFFFF) LOBESET_TRY(ReadUnsigned(source, 4, count));
  return Status::Ok();
}

Status ReadPoints(ByteSource& source, std::vector<CLobeSet>& points) {
  std::uint64_t count = 0;
  LOBESET_TRY(ReadCount(source, count));
  if (count > kLargestCount) return Status::Failure(ErrorCode::FailedToOpenDocument);
  // A count the rest of the file cannot hold is a truncated file; saying so
  // now spares an allocation the bytes could never fill.
  if (count * kRecordSize > source.Remaining()) return Status::Failure(ErrorCode::UnexpectedFileFormat);
  // Nor can a sweep be loaded whose points need more memory than the machine
  // has. Refusing it here does not depend on the allocation failing: with
  // overcommit, or under a sanitizer's allocator, it may instead succeed and
  // the reading then exhausts memory, or end the process.
  if (count * sizeof(CLobeSet) > PhysicalMemoryBytes()) return Status::Failure(ErrorCode::FailedToOpenDocument);

  points.reserve(static_cast<std::size_t>(count));
  std::vector<std::uint8_t> piece(std::min<std::uint64_t>(count, kRecordsPerPiece) * kRecordSize);
  for (std::uint64_t left = count; left > 0;) {
    const std::size_t records = static_cast<std::size_t>(std::min<std::uint64_t>(left, kRecordsPerPiece));
    const std::span<std::uint8_t> bytes = std::span(piece).first(records * kRecordSize);
    LOBESET_TRY(source.Read(bytes));
    for (std::size_t i = 0; i < records; ++i) {
      const std::uint8_t* record = bytes.data() + i * kRecordSize;
      CLobeSet& point = points.emplace_back();
      point.m_frequency = static_cast<std::uint32_t>(LittleEndian(record + kFrequencyOffset, 4));
      std::memcpy(point.m_payload.data(), record + kPayloadOffset, kPayloadSize);
    }
    left -= records;
  }
  return Status::Ok();
}

struct StringPrefix {
  bool utf16 = false;
  std::uint64_t length = 0;  // in bytes (narrow) or code units (UTF-16)
};

// The length prefix: a byte below 0xFF is the length; otherwise a 16-bit
// value follows, where 0xFFFE marks UTF-16 text whose own prefix comes next
// (starting over with one byte); 0xFFFF escapes to 32 bits, whose 0xFFFFFFFF
// escapes to 64.
Status ReadStringPrefix(ByteSource& source, StringPrefix& prefix) {
  std::uint64_t value = 0;
  LOBESET_TRY(ReadUnsigned(source, 1, value));
  if (value < 0xFF) {
    prefix.length = value;
    return Status::Ok();
  }
  LOBESET_TRY(ReadUnsigned(source, 2, value));
  if (value == 0xFFFE) {
    prefix.utf16 = true;
    LOBESET_TRY(ReadUnsigned(source, 1, value));
    if (value < 0xFF) {
      prefix.length = value;
      return Status::Ok();
    }
    // After the marker, 0xFFFE is an ordinary length.
    LOBESET_TRY(ReadUnsigned(source, 2, value));
  }
  if (value < 0xFFFF) {
    prefix.length = value;
    return Status::Ok();
  }
  LOBESET_TRY(ReadUnsigned(source, 4, value));
  if (value < 0xFFFFFFFF) {
    prefix.length = value;
    return Status::Ok();
  }
  LOBESET_TRY(ReadUnsigned(source, 8, value));
  if (value > kLargestCount) return Status::Failure(ErrorCode::FailedToOpenDocument);
  prefix.length = value;
  return Status::Ok();
}

Status ReadDescription(ByteSource& source, std::string& description) {
  StringPrefix prefix;
  LOBESET_TRY(ReadStringPrefix(source, prefix));
  const std::uint64_t bytes = prefix.utf16 ? 2 * prefix.length : prefix.length;
  if (bytes > source.Remaining()) return Status::Failure(ErrorCode::UnexpectedFileFormat);

  if (!prefix.utf16) {
    // Narrow text is kept byte for byte.
    description.assign(static_cast<std::size_t>(bytes), '\0');
    return source.Read(std::span(reinterpret_cast<std::uint8_t*>(description.data()), description.size()));
  }
  std::vector<std::uint8_t> units(static_cast<std::size_t>(bytes));
  LOBESET_TRY(source.Read(units));
  description = Utf16LeToUtf8(units);
  return Status::Ok();
}

#undef LOBESET_TRY

}  // namespace

SweepArchive ParseSweepArchive(ByteSource& source) {
  // An empty archive is a sweep without points and without a description.
  if (source.Remaining() == 0) return {};
  SweepArchive archive;
  std::string description;
  try {
    archive.status = ReadPoints(source, archive.points);
    if (archive.status.ok()) archive.status = ReadDescription(source, description);
  } catch (const std::bad_alloc&) {
    // A file large enough to hold its count may still not fit in memory.
    archive.status = Status::Failure(ErrorCode::FailedToOpenDocument);
  }
  if (!archive.status.ok()) {
    archive.points = {};
    return archive;
  }
  archive.description = std::move(description);
  return archive;
}

SweepArchive ParseSweepArchive(std::span<const std::uint8_t> bytes) {
  SpanByteSource source(bytes);
  return ParseSweepArchive(source);
}

SweepArchive ReadSweepArchive(const std::string& path) {
  auto opened = FileByteSource::Open(path);
  if (!opened.status.ok()) return {std::move(opened.status), {}, {}};
  return ParseSweepArchive(*opened.source);
}

}  // namespace lobeset
