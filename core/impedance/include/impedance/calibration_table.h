#pragma once
// The calibration records: every value the settings profile can hold, with
// its key and built-in default. The defaults, the profile's keys and which
// element of CalibrationValues a key sets all come from this one table.

#include <span>
#include <string>
#include <string_view>

#include "impedance/calibration.h"

namespace lobeset {

enum class CalibrationQuantity { Ccon, Lcon, Cser, CompCon, AllowCompCon, Rswr, Rdown, Rup, Uopen };

struct CalibrationRecord {
  CalibrationQuantity quantity;
  InstrumentKind kind;  // for the per-kind quantities; 0 for the single values
  double defaultValue;

  // The quantity's name ("Ccon"), followed by the kind's key suffix for the
  // per-kind quantities: "CconQZ11", "Rswr".
  std::string Key() const;
  // Ccon to AllowCompCon: one record per kind; the others are single values.
  bool IsPerKind() const { return quantity <= CalibrationQuantity::AllowCompCon; }
  bool IsInteger() const {
    return quantity == CalibrationQuantity::CompCon || quantity == CalibrationQuantity::AllowCompCon;
  }
};

// The 57 records in the order the profile is read: per kind 0, 1, 2, 3, 4,
// 7, 8, 10, 9, 11, 12 its Ccon, Lcon, Cser, CompCon and AllowCompCon (the
// power detector kinds 1 and 4 have no AllowCompCon), then Rswr, Rdown, Rup,
// Uopen. Kinds 5 and 6 have no records; their values stay 0.
std::span<const CalibrationRecord> CalibrationRecords();

std::string_view QuantityName(CalibrationQuantity quantity);
// The unit a quantity's values are in ("pF", "nH", "Ohm"); empty for the
// switches and for Uopen, a level relative to the bridge's own.
std::string_view UnitOf(CalibrationQuantity quantity);

// How the formulas of a kind use a quantity: for every point, only while the
// kind's CompCon is on (the compensation elements), or never (values that are
// only stored, and those the kind's family has no use for). A value a kind
// never reads changes none of its points; a file's metadata may still name it.
enum class CalibrationUse { Always, WhileCompensating, Never };
CalibrationUse UseBy(InstrumentKind kind, CalibrationQuantity quantity);

// The element of `values` a record stands for (integers as doubles).
double RecordValue(const CalibrationValues& values, const CalibrationRecord& record);
void SetRecordValue(CalibrationValues& values, const CalibrationRecord& record, double value);

}  // namespace lobeset
