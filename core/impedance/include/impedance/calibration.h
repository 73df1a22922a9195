#pragma once
// Calibration values: compensation elements per instrument kind, bridge values
// and the reference resistance.

#include <array>
#include <cstdint>

#include "impedance/instrument_kind.h"

namespace lobeset {

template <typename T>
using PerKind = std::array<T, kInstrumentKindCount>;

struct CalibrationValues {
  PerKind<double> Ccon{};                // pF, shunt capacitance removed by the compensation
  PerKind<double> Lcon{};                // nH, series inductance removed by the compensation
  PerKind<double> Cser{};                // pF, series capacitance removed (gain-phase kinds)
  PerKind<std::int32_t> CompCon{};       // compensation switch: 0 off, anything else on
  PerKind<std::int32_t> AllowCompCon{};  // stored only; no computation reads it
  double Rswr = 0;                       // ohms, reference resistance of S11
  double Rdown = 0;                      // ohms, stored only
  double Rup = 0;                        // ohms, gain-phase bridge resistance
  double Uopen = 0;                      // open-circuit detector level of the gain-phase bridge
};

// The values of a run with an empty settings profile: every record of
// calibration_table.h at its default.
CalibrationValues EffectiveDefaults();

// The values one kind's formulas read.
struct KindCalibration {
  double Ccon = 0;
  double Lcon = 0;
  double Cser = 0;
  std::int32_t CompCon = 0;
  double Rup = 0;
  double Uopen = 0;
};

KindCalibration ForKind(const CalibrationValues& values, InstrumentKind kind);

}  // namespace lobeset
