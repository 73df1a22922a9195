#pragma once
// The thirteen instrument kinds: twelve analyzer models and imported data.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "base/ascii_case.h"

namespace lobeset {

// Index 0..12 into kInstrumentKinds.
using InstrumentKind = int;

inline constexpr int kInstrumentKindCount = 13;
inline constexpr InstrumentKind kImportedDataKind = 12;

enum class FormulaFamily { GainPhase, PowerDetector, DirectImpedance };

struct InstrumentKindInfo {
  std::string_view displayName;  // exact ASCII text found in archive descriptions
  std::string_view keySuffix;    // empty: the kind's calibration values are never stored
  FormulaFamily family;
};

inline constexpr std::array<InstrumentKindInfo, kInstrumentKindCount> kInstrumentKinds{{
    {"QZ-11", "QZ11", FormulaFamily::GainPhase},
    {"QZ-12", "QZ12", FormulaFamily::PowerDetector},
    {"QZ-13", "QZ13", FormulaFamily::GainPhase},
    {"QZ-14", "QZ14", FormulaFamily::GainPhase},
    {"QZ-15", "QZ15", FormulaFamily::PowerDetector},
    {"QZ-16", "", FormulaFamily::DirectImpedance},
    {"QZ-17", "", FormulaFamily::DirectImpedance},
    {"QZ-18", "QZ18", FormulaFamily::DirectImpedance},
    {"QZ-19", "QZ19", FormulaFamily::DirectImpedance},
    {"QZ-21", "QZ21", FormulaFamily::DirectImpedance},
    {"QZ-22", "QZ22", FormulaFamily::DirectImpedance},
    {"QZ-23", "QZ23", FormulaFamily::DirectImpedance},
    {"Imported data", "QZDATA", FormulaFamily::DirectImpedance},
}};

constexpr bool IsValidKind(InstrumentKind kind) { return kind >= 0 && kind < kInstrumentKindCount; }

// The family that computes a kind's points, as the table gives it; an
// out-of-range value falls through to the gain-phase family.
constexpr FormulaFamily FamilyOf(InstrumentKind kind) {
  return IsValidKind(kind) ? kInstrumentKinds[static_cast<std::size_t>(kind)].family : FormulaFamily::GainPhase;
}

constexpr std::string_view DisplayName(InstrumentKind kind) {
  return IsValidKind(kind) ? kInstrumentKinds[static_cast<std::size_t>(kind)].displayName : std::string_view{};
}

// The kind whose display name is `name`, ignoring the case of ASCII letters
// ("qz-18" is QZ-18, "imported data" is imported data); empty for any other
// text. How a user chooses a model.
constexpr std::optional<InstrumentKind> KindWithDisplayName(std::string_view name) {
  for (InstrumentKind kind = 0; kind < kInstrumentKindCount; ++kind) {
    if (EqualsIgnoringAsciiCase(DisplayName(kind), name)) return kind;
  }
  return std::nullopt;
}

}  // namespace lobeset
