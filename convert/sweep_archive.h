#pragma once
// Reading sweep archives (".lobeset").
//
// Layout, little-endian, no header or version: a 16-bit count (0xFFFF is
// followed by a 32-bit count), that many 56-byte point records (4 reserved
// bytes, 32-bit frequency in Hz, 48 payload bytes), then a length-prefixed
// description string (narrow or UTF-16). Anything after the string is ignored.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "impedance/point_record.h"
#include "status.h"

namespace lobeset {

struct SweepArchive {
  Status status;                 // ok() when the archive was read completely
  std::vector<CLobeSet> points;  // in file order
  // The description as narrow (UTF-8) text; absent for a zero-length file,
  // which is read as a sweep without points and leaves the description alone.
  std::optional<std::string> description;
};

// Parses archive bytes. Never allocates more than the bytes can hold.
SweepArchive ParseSweepArchive(std::span<const std::uint8_t> bytes);

// Reads the archive at `path` (bytes, handed to the operating system as they
// are). Only regular files are read: a folder, FIFO, socket or device fails
// with the access-denied text without blocking.
SweepArchive ReadSweepArchive(const std::string& path);

}  // namespace lobeset
