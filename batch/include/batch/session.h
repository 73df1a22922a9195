#pragma once
// What the conversions of one run of a program share: the current
// instrument kind, carried from one archive to the next, the calibration
// values in effect, and the layout the files are written in. The program's front end (the desktop app, the command
// line) owns one and hands it down; the formulas only ever see its values.

#include "impedance/calibration.h"
#include "impedance/instrument_kind.h"
#include "touchstone/output_format.h"

namespace lobeset {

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

  // The effective defaults until a settings profile is loaded over them.
  const CalibrationValues& Calibration() const { return m_calibration; }
  void SetCalibration(const CalibrationValues& values) { m_calibration = values; }

  // The default Touchstone file unless the user asked for another layout.
  const OutputFormat& Format() const { return m_format; }
  void SetFormat(const OutputFormat& format) { m_format = format; }

 private:
  InstrumentKind m_currentKind = 0;
  CalibrationValues m_calibration = EffectiveDefaults();
  OutputFormat m_format;
};

}  // namespace lobeset
