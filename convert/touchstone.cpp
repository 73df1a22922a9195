#include "touchstone.h"

namespace lobeset {

// UNFINISHED
Status WriteTouchstone(const CconvertLobesetDoc*, const std::string&) { return Status::Failure(ErrorCode::NoDocument); }
Status WriteTouchstone(std::span<const CLobeSet>, InstrumentKind, const CalibrationValues&, const std::string&) {
  return Status::Failure(ErrorCode::NoDocument);
}

}  // namespace lobeset
