#include "sweep_archive.h"

namespace lobeset {

// UNFINISHED: reading is not implemented yet.
SweepArchive ParseSweepArchive(std::span<const std::uint8_t>) {
  return {Status::Failure(ErrorCode::FailedToOpenDocument), {}, {}};
}
SweepArchive ReadSweepArchive(const std::string&) { return {Status::Failure(ErrorCode::FailedToOpenDocument), {}, {}}; }

}  // namespace lobeset
