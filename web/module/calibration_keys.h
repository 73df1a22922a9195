#pragma once
// The calibration records of the settings profile by key, for a page that
// keeps the profile's texts itself: which element of CalibrationValues a key
// sets and how its stored text reads.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "impedance/calibration.h"

namespace lobeset::web {

enum class Quantity { Ccon, Lcon, Cser, CompCon, AllowCompCon, Rswr, Rdown, Rup, Uopen };

struct CalibrationKey {
  std::string key;  // "CconQZ11", "Rswr"
  Quantity quantity;
  InstrumentKind kind;  // for the per-kind quantities
  bool IsInteger() const { return quantity == Quantity::CompCon || quantity == Quantity::AllowCompCon; }
};

// The 57 records in the order the desktop reads its profile.
std::span<const CalibrationKey> CalibrationKeys();

// Sets the record's element from its stored text, read as the desktop reads
// it; a missing text (nullopt) or an unreadable integer gives the default.
void ApplyStoredText(CalibrationValues& values, const CalibrationKey& record, std::optional<std::string_view> text);

// The record's value in the form the desktop writes back.
std::string ValueText(const CalibrationValues& values, const CalibrationKey& record);

}  // namespace lobeset::web
