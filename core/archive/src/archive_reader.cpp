#include "archive/archive_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "impedance/little_endian.h"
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
constexpr std::size_t kRecordsPerPiece = (std::size_t{1} << 20) / kRecordSize;

// Counts and lengths at or above 2^31 are refused outright.
constexpr std::uint64_t kLargestCount = 0x7FFFFFFF;

void DecodeRecord(const std::uint8_t* record, CLobeSet& point) {
  point.m_frequency = LoadLittleEndian32(record + kFrequencyOffset);
  std::memcpy(point.m_payload.data(), record + kPayloadOffset, kPayloadSize);
}

// Reads fields one after another from a position.
class FieldCursor {
 public:
  FieldCursor(const ByteSource& source, std::uint64_t offset) : m_source(source), m_offset(offset) {}

  // An unsigned little-endian integer of `size` bytes (at most 8).
  Result<std::uint64_t> Unsigned(std::size_t size) {
    std::array<std::uint8_t, 8> bytes{};
    if (Status status = Bytes(std::span(bytes).first(size)); !status.ok()) return status;
    return LoadLittleEndian(bytes.data(), size);
  }

  Status Bytes(std::span<std::uint8_t> out) {
    Status status = m_source.ReadAt(m_offset, out);
    m_offset += out.size();
    return status;
  }

  std::uint64_t Offset() const { return m_offset; }
  std::uint64_t Remaining() const { return m_source.Size() - std::min(m_source.Size(), m_offset); }

 private:
  const ByteSource& m_source;
  std::uint64_t m_offset;
};

struct StringPrefix {
  bool utf16 = false;
  std::uint64_t length = 0;  // in bytes (narrow) or code units (UTF-16)
};

// The length prefix: a byte below 0xFF is the length; otherwise a 16-bit
// value follows, where 0xFFFE marks UTF-16 text whose own prefix comes next
// (starting over with one byte); 0xFFFF escapes to 32 bits, whose 0xFFFFFFFF
// escapes to 64.
Result<StringPrefix> ReadStringPrefix(FieldCursor& cursor) {
  StringPrefix prefix;
  Result<std::uint64_t> value = cursor.Unsigned(1);
  if (!value.ok()) return std::move(value).status();
  if (*value < 0xFF) return StringPrefix{false, *value};
  value = cursor.Unsigned(2);
  if (!value.ok()) return std::move(value).status();
  if (*value == 0xFFFE) {
    prefix.utf16 = true;
    value = cursor.Unsigned(1);
    if (!value.ok()) return std::move(value).status();
    if (*value < 0xFF) return StringPrefix{true, *value};
    // After the marker, 0xFFFE is an ordinary length.
    value = cursor.Unsigned(2);
    if (!value.ok()) return std::move(value).status();
  }
  if (*value < 0xFFFF) return StringPrefix{prefix.utf16, *value};
  value = cursor.Unsigned(4);
  if (!value.ok()) return std::move(value).status();
  if (*value < 0xFFFFFFFF) return StringPrefix{prefix.utf16, *value};
  value = cursor.Unsigned(8);
  if (!value.ok()) return std::move(value).status();
  if (*value > kLargestCount) return Status::Failure(ErrorCode::FailedToOpenDocument);
  return StringPrefix{prefix.utf16, *value};
}

}  // namespace

Result<std::uint64_t> ArchiveReader::Header() {
  m_count = 0;
  m_recordsRead = 0;
  if (m_source.Size() == 0) return std::uint64_t{0};
  FieldCursor cursor(m_source, 0);
  Result<std::uint64_t> count = cursor.Unsigned(2);
  if (count.ok() && *count == 0xFFFF) count = cursor.Unsigned(4);
  if (!count.ok()) return count;
  if (*count > kLargestCount) return Status::Failure(ErrorCode::FailedToOpenDocument);
  // A count the rest of the source cannot hold is a truncated archive;
  // saying so now spares an allocation the bytes could never fill.
  if (*count * kRecordSize > cursor.Remaining()) return Status::Failure(ErrorCode::UnexpectedFileFormat);
  m_count = *count;
  m_recordsOffset = cursor.Offset();
  return count;
}

Result<std::optional<std::string>> ArchiveReader::Description() {
  if (m_source.Size() == 0) return std::optional<std::string>{};
  FieldCursor cursor(m_source, m_recordsOffset + m_count * kRecordSize);
  const Result<StringPrefix> prefix = ReadStringPrefix(cursor);
  if (!prefix.ok()) return prefix.status();
  const std::uint64_t bytes = prefix->utf16 ? 2 * prefix->length : prefix->length;
  if (bytes > cursor.Remaining()) return Status::Failure(ErrorCode::UnexpectedFileFormat);
  try {
    std::vector<std::uint8_t> text(static_cast<std::size_t>(bytes));
    if (Status status = cursor.Bytes(text); !status.ok()) return status;
    if (prefix->utf16) return std::optional<std::string>(Utf16LeToUtf8(text));
    return std::optional<std::string>(std::string(text.begin(), text.end()));
  } catch (const std::bad_alloc&) {
    // A source large enough to hold the text may still not fit in memory.
    return Status::Failure(ErrorCode::FailedToOpenDocument);
  }
}

Status ArchiveReader::FillPiece() {
  const std::size_t records = static_cast<std::size_t>(std::min<std::uint64_t>(RecordsLeft(), kRecordsPerPiece));
  if (m_pieceCapacity < records * kRecordSize) {
    m_pieceCapacity = static_cast<std::size_t>(std::min<std::uint64_t>(m_count, kRecordsPerPiece)) * kRecordSize;
    m_piece.reset(new std::uint8_t[m_pieceCapacity]);  // not cleared: read over at once
  }
  m_pieceNext = 0;
  m_pieceSize = 0;
  const std::span<std::uint8_t> bytes(m_piece.get(), records * kRecordSize);
  const std::uint64_t offset = m_recordsOffset + m_recordsRead * kRecordSize;
  if (Status status = m_source.ReadAt(offset, bytes); !status.ok()) return status;
  m_pieceSize = bytes.size();
  return Status::Ok();
}

Result<std::size_t> ArchiveReader::NextRecords(std::span<CLobeSet> out) {
  std::size_t filled = 0;
  while (filled < out.size() && RecordsLeft() > 0) {
    if (m_pieceNext == m_pieceSize) {
      if (Status status = FillPiece(); !status.ok()) return status;
    }
    const std::size_t available = (m_pieceSize - m_pieceNext) / kRecordSize;
    const std::size_t count = std::min(available, out.size() - filled);
    for (std::size_t i = 0; i < count; ++i) {
      DecodeRecord(m_piece.get() + m_pieceNext + i * kRecordSize, out[filled + i]);
    }
    m_pieceNext += count * kRecordSize;
    m_recordsRead += count;
    filled += count;
  }
  return filled;
}

Status ArchiveReader::RecordsAt(std::uint64_t first, std::span<CLobeSet> out) const {
  if (first > m_count || out.size() > m_count - first) return Status::Failure(ErrorCode::UnexpectedFileFormat);
  std::array<std::uint8_t, 64 * kRecordSize> bytes;
  for (std::size_t done = 0; done < out.size();) {
    const std::size_t count = std::min<std::size_t>(out.size() - done, bytes.size() / kRecordSize);
    const std::span<std::uint8_t> piece = std::span(bytes).first(count * kRecordSize);
    if (Status status = m_source.ReadAt(m_recordsOffset + (first + done) * kRecordSize, piece); !status.ok())
      return status;
    for (std::size_t i = 0; i < count; ++i) DecodeRecord(piece.data() + i * kRecordSize, out[done + i]);
    done += count;
  }
  return Status::Ok();
}

Status ArchiveReader::SkipRecords() {
  while (RecordsLeft() > 0) {
    m_recordsRead += (m_pieceSize - m_pieceNext) / kRecordSize;
    m_pieceNext = m_pieceSize;
    if (RecordsLeft() == 0) break;
    if (Status status = FillPiece(); !status.ok()) return status;
  }
  return Status::Ok();
}

}  // namespace lobeset
