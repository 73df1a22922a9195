#pragma once
// Which analyzer recorded a sweep, from its description text: the text must
// contain "Instrument: " somewhere and, from character 12 on, begin with a
// kind's display name immediately followed by ";".

#include <optional>
#include <string_view>

#include "impedance/instrument_kind.h"

namespace lobeset {

// The kind named by `description`, or nothing. The text counts up to its
// first NUL byte.
std::optional<InstrumentKind> DetectInstrumentKind(std::string_view description);

}  // namespace lobeset
