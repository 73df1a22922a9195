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

// The element of `values` a record stands for (integers as doubles).
double RecordValue(const CalibrationValues& values, const CalibrationRecord& record);
void SetRecordValue(CalibrationValues& values, const CalibrationRecord& record, double value);

}  // namespace lobeset
