#pragma once
// The data lines of an archive's points in one layout: the lines
// TouchstoneFileWriter writes after the header, also for whoever formats
// parts of a sweep on their own (the block-parallel conversion), with the
// kind's formulas looked up once for all points.

#include <cstddef>
#include <cstdint>
#include <span>

#include "impedance/calculate.h"
#include "impedance/calibration.h"
#include "impedance/instrument_kind.h"
#include "impedance/point_record.h"
#include "touchstone/output_format.h"

namespace lobeset {

class SweepLines {
 public:
  SweepLines(InstrumentKind kind, const CalibrationValues& values, const OutputFormat& format);

  // The longest line Append writes, line end included.
  std::size_t MaxLineSize() const { return m_maxLineSize; }

  // Writes the lines of the first points of `points` from `out` on, as long
  // as the room left before `end` holds a line of MaxLineSize(); advances
  // `out` past them and returns how many points were written. The lines are
  // byte for byte those of AppendSweepLine (AppendTouchstoneDataLine in the
  // default layout). Adds to `notComputed` the written points that have no
  // reflection coefficient (IsComputable).
  std::size_t Append(std::span<const CLobeSet> points, char*& out, const char* end, std::uint64_t& notComputed) const;

 private:
  ImpedanceFormula m_formula;
  double m_z0;
  OutputFormat m_format;
  bool m_defaultLines;
  std::size_t m_maxLineSize;
};

}  // namespace lobeset
