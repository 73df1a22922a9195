#pragma once
// The one routine that reads a sweep archive, from any byte source.
// ParseSweepArchive and ReadSweepArchive both call it; tests hand it sources
// that fail on purpose.

#include "byte_source.h"
#include "sweep_archive.h"

namespace lobeset {

// Reads the count, the records and the description from `source`. Bytes
// after the description are left unread.
SweepArchive ParseSweepArchive(ByteSource& source);

}  // namespace lobeset
