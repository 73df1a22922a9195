#include "calibration.h"

namespace lobeset {

CalibrationValues EffectiveDefaults() {
  CalibrationValues v;
  struct Row {
    double ccon, lcon, cser;
    std::int32_t compCon, allowCompCon;
  };
  // Kinds 5 and 6 have no stored values and stay 0; so does AllowCompCon of
  // the power detector kinds 1 and 4.
  static constexpr PerKind<Row> kRows{{
      {3.5, 13, 1e12, 1, 1},
      {0, 0, 1e12, 0, 0},
      {1.5, 11.5, 100000, 1, 1},
      {1.5, 11.5, 100000, 1, 1},
      {0, 0, 1e12, 0, 0},
      {0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0},
      {2, 0, 1e12, 0, 0},
      {2, 0, 1e12, 0, 0},
      {2, 0, 1e12, 0, 0},
      {2, 0, 1e12, 0, 0},
      {0, 0, 1e12, 0, 0},
      {0, 0, 1e12, 0, 0},
  }};
  for (std::size_t k = 0; k < kRows.size(); ++k) {
    v.Ccon[k] = kRows[k].ccon;
    v.Lcon[k] = kRows[k].lcon;
    v.Cser[k] = kRows[k].cser;
    v.CompCon[k] = kRows[k].compCon;
    v.AllowCompCon[k] = kRows[k].allowCompCon;
  }
  v.Rswr = 50;
  v.Rdown = 51.1;
  v.Rup = 43.53;
  v.Uopen = 1.852;
  return v;
}

KindCalibration ForKind(const CalibrationValues& values, InstrumentKind kind) {
  if (!IsValidKind(kind)) return {};
  const auto k = static_cast<std::size_t>(kind);
  return {values.Ccon[k], values.Lcon[k], values.Cser[k], values.CompCon[k], values.Rup, values.Uopen};
}

namespace {
CalibrationValues& Storage() {
  static CalibrationValues values = EffectiveDefaults();
  return values;
}
}  // namespace

const CalibrationValues& CurrentCalibration() { return Storage(); }
void SetCurrentCalibration(const CalibrationValues& values) { Storage() = values; }

}  // namespace lobeset
