#include "instrument_detection.h"

namespace lobeset {

// UNFINISHED
std::optional<InstrumentKind> DetectInstrumentKind(std::string_view) { return std::nullopt; }

}  // namespace lobeset
