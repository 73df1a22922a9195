#include "touchstone/sweep_lines.h"

#include <algorithm>

#include "impedance/reflection.h"
#include "touchstone/sweep_text.h"
#include "touchstone/touchstone.h"

namespace lobeset {

SweepLines::SweepLines(InstrumentKind kind, const CalibrationValues& values, const OutputFormat& format)
    : m_formula(kind, values),
      m_z0(values.Rswr),
      m_format(format),
      m_defaultLines(format.HasDefaultDataLines()),
      m_maxLineSize(m_defaultLines ? kMaxDataLineSize : kMaxSweepLineSize) {}

std::size_t SweepLines::Append(std::span<const CLobeSet> points, char*& out, const char* end,
                               std::uint64_t& notComputed) const {
  // The impedances of a block are computed before any of its lines is
  // formatted: the computation is a chain of divisions, and a short loop of
  // only that lets the processor overlap the chains of neighbouring points.
  constexpr std::size_t kBlock = 64;
  Impedance z[kBlock];
  char* next = out;
  std::size_t done = 0;
  while (done < points.size()) {
    // Every line of the block fits whatever its length; the room is looked
    // at again before the next one, so the last line is written exactly
    // when a longest line still fitted before it.
    const std::size_t room = static_cast<std::size_t>(end - next) / m_maxLineSize;
    const std::size_t count = std::min({points.size() - done, kBlock, room});
    if (count == 0) break;
    const std::span<const CLobeSet> block = points.subspan(done, count);
    m_formula.Compute(block, z);
    if (m_format.feedLine) {
      for (std::size_t i = 0; i < count; ++i) {
        z[i] = ThroughFeedLine(*m_format.feedLine, block[i].m_frequency, z[i], m_z0);
      }
    }
    if (m_defaultLines) {
      for (std::size_t i = 0; i < count; ++i) {
        const Reflection s11 = S11(z[i], m_z0);
        notComputed += IsComputable(s11) ? 0 : 1;
        next = AppendTouchstoneDataLine(next, block[i].m_frequency, s11);
      }
    } else {
      for (std::size_t i = 0; i < count; ++i) {
        notComputed += IsComputable(S11(z[i], m_z0)) ? 0 : 1;
        next = AppendSweepLine(next, m_format, block[i].m_frequency, z[i], m_z0);
      }
    }
    done += count;
  }
  out = next;
  return done;
}

}  // namespace lobeset
