#include "archive/instrument_detection.h"

namespace lobeset {
namespace {

constexpr std::string_view kMarker = "Instrument: ";

}  // namespace

std::optional<InstrumentKind> DetectInstrumentKind(std::string_view description) {
  const std::string_view text = description.substr(0, description.find('\0'));
  if (text.find(kMarker) == std::string_view::npos) return std::nullopt;

  // The name is looked for at the marker's length from the start of the text,
  // not after wherever the marker was found: the analyzer software always
  // writes the marker first.
  const std::string_view named = text.substr(kMarker.size());
  for (InstrumentKind kind = 0; kind < kInstrumentKindCount; ++kind) {
    const std::string_view name = DisplayName(kind);
    if (named.starts_with(name) && named.substr(name.size()).starts_with(';')) return kind;
  }
  return std::nullopt;
}

}  // namespace lobeset
