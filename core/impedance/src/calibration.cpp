#include "impedance/calibration.h"

#include <array>

#include "impedance/calibration_table.h"

namespace lobeset {
namespace {

constexpr CalibrationRecord Per(CalibrationQuantity q, InstrumentKind kind, double value) { return {q, kind, value}; }

// One kind's five records; `allowCompCon` < 0: the kind has no such record.
// The series capacitor's built-in default is 999999999000 pF, which the
// profile's number text stores as "1e+012": the value in effect is 1e12.
struct KindDefaults {
  InstrumentKind kind;
  double ccon, lcon, cser;
  int compCon, allowCompCon;
};
constexpr double kNoSeriesCapacitor = 1e12;
constexpr KindDefaults kKindDefaults[] = {
    {0, 3.5, 13, kNoSeriesCapacitor, 1, 1}, {1, 0, 0, kNoSeriesCapacitor, 0, -1}, {2, 1.5, 11.5, 100000, 1, 1},
    {3, 1.5, 11.5, 100000, 1, 1},           {4, 0, 0, kNoSeriesCapacitor, 0, -1}, {7, 2, 0, kNoSeriesCapacitor, 0, 0},
    {8, 2, 0, kNoSeriesCapacitor, 0, 0},    {10, 2, 0, kNoSeriesCapacitor, 0, 0}, {9, 2, 0, kNoSeriesCapacitor, 0, 0},
    {11, 0, 0, kNoSeriesCapacitor, 0, 0},   {12, 0, 0, kNoSeriesCapacitor, 0, 0},
};

constexpr std::size_t CountRecords() {
  std::size_t n = 4;
  for (const KindDefaults& d : kKindDefaults) n += d.allowCompCon < 0 ? 4 : 5;
  return n;
}

constexpr auto MakeRecords() {
  std::array<CalibrationRecord, CountRecords()> records{};
  std::size_t n = 0;
  using Q = CalibrationQuantity;
  for (const KindDefaults& d : kKindDefaults) {
    records[n++] = Per(Q::Ccon, d.kind, d.ccon);
    records[n++] = Per(Q::Lcon, d.kind, d.lcon);
    records[n++] = Per(Q::Cser, d.kind, d.cser);
    records[n++] = Per(Q::CompCon, d.kind, d.compCon);
    if (d.allowCompCon >= 0) records[n++] = Per(Q::AllowCompCon, d.kind, d.allowCompCon);
  }
  records[n++] = Per(Q::Rswr, 0, 50);
  records[n++] = Per(Q::Rdown, 0, 51.1);
  records[n++] = Per(Q::Rup, 0, 43.53);
  records[n++] = Per(Q::Uopen, 0, 1.852);
  return records;
}

constexpr auto kRecords = MakeRecords();
static_assert(kRecords.size() == 57);

}  // namespace

std::span<const CalibrationRecord> CalibrationRecords() { return kRecords; }

std::string_view QuantityName(CalibrationQuantity quantity) {
  switch (quantity) {
    case CalibrationQuantity::Ccon:
      return "Ccon";
    case CalibrationQuantity::Lcon:
      return "Lcon";
    case CalibrationQuantity::Cser:
      return "Cser";
    case CalibrationQuantity::CompCon:
      return "CompCon";
    case CalibrationQuantity::AllowCompCon:
      return "AllowCompCon";
    case CalibrationQuantity::Rswr:
      return "Rswr";
    case CalibrationQuantity::Rdown:
      return "Rdown";
    case CalibrationQuantity::Rup:
      return "Rup";
    case CalibrationQuantity::Uopen:
      return "Uopen";
  }
  return {};
}

std::string_view UnitOf(CalibrationQuantity quantity) {
  switch (quantity) {
    case CalibrationQuantity::Ccon:
    case CalibrationQuantity::Cser:
      return "pF";
    case CalibrationQuantity::Lcon:
      return "nH";
    case CalibrationQuantity::Rswr:
    case CalibrationQuantity::Rdown:
    case CalibrationQuantity::Rup:
      return "Ohm";
    case CalibrationQuantity::CompCon:
    case CalibrationQuantity::AllowCompCon:
    case CalibrationQuantity::Uopen:
      return {};
  }
  return {};
}

std::string CalibrationRecord::Key() const {
  std::string key(QuantityName(quantity));
  if (IsPerKind()) key += kInstrumentKinds[static_cast<std::size_t>(kind)].keySuffix;
  return key;
}

double RecordValue(const CalibrationValues& v, const CalibrationRecord& r) {
  const auto k = static_cast<std::size_t>(r.kind);
  switch (r.quantity) {
    case CalibrationQuantity::Ccon:
      return v.Ccon[k];
    case CalibrationQuantity::Lcon:
      return v.Lcon[k];
    case CalibrationQuantity::Cser:
      return v.Cser[k];
    case CalibrationQuantity::CompCon:
      return v.CompCon[k];
    case CalibrationQuantity::AllowCompCon:
      return v.AllowCompCon[k];
    case CalibrationQuantity::Rswr:
      return v.Rswr;
    case CalibrationQuantity::Rdown:
      return v.Rdown;
    case CalibrationQuantity::Rup:
      return v.Rup;
    case CalibrationQuantity::Uopen:
      return v.Uopen;
  }
  return 0;
}

void SetRecordValue(CalibrationValues& v, const CalibrationRecord& r, double value) {
  const auto k = static_cast<std::size_t>(r.kind);
  switch (r.quantity) {
    case CalibrationQuantity::Ccon:
      v.Ccon[k] = value;
      break;
    case CalibrationQuantity::Lcon:
      v.Lcon[k] = value;
      break;
    case CalibrationQuantity::Cser:
      v.Cser[k] = value;
      break;
    // Integer records only ever hold 32-bit integers.
    case CalibrationQuantity::CompCon:
      v.CompCon[k] = static_cast<std::int32_t>(value);
      break;
    case CalibrationQuantity::AllowCompCon:
      v.AllowCompCon[k] = static_cast<std::int32_t>(value);
      break;
    case CalibrationQuantity::Rswr:
      v.Rswr = value;
      break;
    case CalibrationQuantity::Rdown:
      v.Rdown = value;
      break;
    case CalibrationQuantity::Rup:
      v.Rup = value;
      break;
    case CalibrationQuantity::Uopen:
      v.Uopen = value;
      break;
  }
}

CalibrationValues EffectiveDefaults() {
  CalibrationValues values;
  for (const CalibrationRecord& record : kRecords) SetRecordValue(values, record, record.defaultValue);
  return values;
}

CalibrationUse UseBy(InstrumentKind kind, CalibrationQuantity quantity) {
  // The power detector kinds compute with fixed bridge constants; the
  // direct-impedance kinds apply only the series-parallel compensation; the
  // gain-phase kinds also read their bridge and series capacitor.
  const FormulaFamily family = FamilyOf(kind);
  const bool compensated = family != FormulaFamily::PowerDetector;
  const bool gainPhase = family == FormulaFamily::GainPhase;
  using Use = CalibrationUse;
  switch (quantity) {
    case CalibrationQuantity::Rswr:
      return Use::Always;  // the reference of S11, whatever computed Z
    case CalibrationQuantity::Ccon:
    case CalibrationQuantity::Lcon:
      return compensated ? Use::WhileCompensating : Use::Never;
    case CalibrationQuantity::Cser:
      return gainPhase ? Use::WhileCompensating : Use::Never;
    case CalibrationQuantity::CompCon:
      return compensated ? Use::Always : Use::Never;
    case CalibrationQuantity::Rup:
    case CalibrationQuantity::Uopen:
      return gainPhase ? Use::Always : Use::Never;
    case CalibrationQuantity::AllowCompCon:
    case CalibrationQuantity::Rdown:
      return Use::Never;
  }
  return Use::Never;
}

KindCalibration ForKind(const CalibrationValues& values, InstrumentKind kind) {
  if (!IsValidKind(kind)) return {};
  const auto k = static_cast<std::size_t>(kind);
  return {values.Ccon[k], values.Lcon[k], values.Cser[k], values.CompCon[k], values.Rup, values.Uopen};
}

}  // namespace lobeset
