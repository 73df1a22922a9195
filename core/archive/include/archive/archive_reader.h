#pragma once
// Reading a sweep archive (".lobeset") from a byte source, piece by piece.
//
// Layout, little-endian, no header or version: a 16-bit count (0xFFFF is
// followed by a 32-bit count), that many 56-byte point records (4 reserved
// bytes, 32-bit frequency in Hz, 48 payload bytes), then a length-prefixed
// description string (narrow or UTF-16). Anything after the string is
// ignored. A zero-length archive is a sweep without points or description.
//
// Loading a whole sweep and streaming one into a Touchstone file are both
// loops over this reader: Header first, then Description and NextRecords in
// either order (the description's place follows from the count).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/byte_source.h"
#include "base/result.h"
#include "impedance/point_record.h"

namespace lobeset {

class ArchiveReader {
 public:
  explicit ArchiveReader(const ByteSource& source) : m_source(source) {}

  // Reads and checks the point count. A count of 2^31 or more fails with
  // FailedToOpenDocument; one whose records the source cannot hold, with
  // UnexpectedFileFormat, before anything is allocated for them.
  [[nodiscard]] Result<std::uint64_t> Header();

  // The description as narrow (UTF-8) text; nullopt for a zero-length archive.
  // Narrow text is kept byte for byte; UTF-16 is converted.
  [[nodiscard]] Result<std::optional<std::string>> Description();

  // Decodes the next records into the front of `out`: as many as fit and are
  // left; 0 once all have been read.
  [[nodiscard]] Result<std::size_t> NextRecords(std::span<CLobeSet> out);

  // Reads the records that are left without keeping them: the first read
  // failure among them, if any.
  [[nodiscard]] Status SkipRecords();

  std::uint64_t RecordsLeft() const { return m_count - m_recordsRead; }

  // Decodes the records from index `first` on into `out`, wherever the
  // reading has got to and without moving it: a few points of a long sweep
  // read by their place. Records beyond the count fail with
  // UnexpectedFileFormat.
  [[nodiscard]] Status RecordsAt(std::uint64_t first, std::span<CLobeSet> out) const;

 private:
  Status FillPiece();

  const ByteSource& m_source;
  std::uint64_t m_count = 0;
  std::uint64_t m_recordsOffset = 0;
  std::uint64_t m_recordsRead = 0;  // decoded or skipped
  // Records read but not yet decoded: m_pieceSize bytes of a buffer of
  // m_pieceCapacity, never cleared (every byte used has been read into it).
  std::unique_ptr<std::uint8_t[]> m_piece;
  std::size_t m_pieceCapacity = 0;
  std::size_t m_pieceSize = 0;
  std::size_t m_pieceNext = 0;  // byte offset of the next record in m_piece
};

}  // namespace lobeset
