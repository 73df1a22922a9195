#pragma once
// What the conversions of one run of a program share: the current
// instrument kind, carried from one archive to the next, the calibration
// values in effect, and the layout the files are written in. The program's front end (the desktop app, the command
// line) owns one and hands it down; the formulas only ever see its values.

#include <optional>

#include "impedance/calibration.h"
#include "impedance/instrument_kind.h"
#include "touchstone/output_format.h"

namespace lobeset {

// The kind an archive's points are computed with, and whether it is the
// model the user chose for archives that name none (rather than the one the
// archive names, or the one carried over).
struct KindDecision {
  KindDecision(InstrumentKind chosenKind, bool chosenByUser = false)  // NOLINT(google-explicit-constructor)
      : kind(chosenKind), chosen(chosenByUser) {}
  InstrumentKind kind;
  bool chosen;
};

class ConversionSession {
 public:
  ConversionSession() = default;
  explicit ConversionSession(const CalibrationValues& values) : m_calibration(values) {}

  // 0 at start; changed only when an archive that names a known analyzer
  // has been read completely. An invalid kind is ignored.
  InstrumentKind CurrentInstrumentKind() const { return m_currentKind; }
  void SetCurrentInstrumentKind(InstrumentKind kind) {
    if (IsValidKind(kind)) m_currentKind = kind;
  }

  // The model the user chose for archives that name none; empty (the
  // default): such an archive gets the kind carried over. An invalid kind
  // chooses nothing.
  std::optional<InstrumentKind> KindForUnnamed() const { return m_kindForUnnamed; }
  void SetKindForUnnamed(std::optional<InstrumentKind> kind) {
    m_kindForUnnamed = kind && IsValidKind(*kind) ? kind : std::nullopt;
  }
  // The kind an archive that names none would be converted with now.
  InstrumentKind KindForArchiveNamingNone() const { return m_kindForUnnamed.value_or(m_currentKind); }

  // Settles the kind of the next archive of a run, once its description has
  // been read: the kind it names, which becomes the current kind; else the
  // chosen model; else the current kind, carried over.
  KindDecision SettleKind(std::optional<InstrumentKind> namedKind) {
    if (namedKind) {
      SetCurrentInstrumentKind(*namedKind);
      return *namedKind;
    }
    if (m_kindForUnnamed) return {*m_kindForUnnamed, true};
    return m_currentKind;
  }

  // The effective defaults until a settings profile is loaded over them.
  const CalibrationValues& Calibration() const { return m_calibration; }
  void SetCalibration(const CalibrationValues& values) { m_calibration = values; }

  // The default Touchstone file unless the user asked for another layout.
  const OutputFormat& Format() const { return m_format; }
  void SetFormat(const OutputFormat& format) { m_format = format; }

 private:
  InstrumentKind m_currentKind = 0;
  std::optional<InstrumentKind> m_kindForUnnamed;
  CalibrationValues m_calibration = EffectiveDefaults();
  OutputFormat m_format;
};

}  // namespace lobeset
