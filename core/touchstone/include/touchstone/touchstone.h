#pragma once
// Touchstone v1 one-port files: frequency in MHz and S11 as real and
// imaginary parts, normalised to the reference resistance Rswr.
//
// The file is ASCII, every line ends with CR LF:
//   ! Touchstone file converted from .lobeset by convertLobeset (Kestrane <name> antenna analyzer)
//   # MHz S RI R <Z0>
//   ! Format: Frequency S-real S-imaginary (normalized to <Z0> Ohm)
//   <MHz, 6 decimals> <Re S11, 4 decimals> <Im S11, 4 decimals>     one line per point
// Z0 is written like "%g" with a three-digit exponent; a NaN part as "0".

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "base/atomic_file.h"
#include "base/byte_sink.h"
#include "base/result.h"
#include "base/status.h"
#include "impedance/calibration.h"
#include "impedance/instrument_kind.h"
#include "impedance/point_record.h"
#include "impedance/reflection.h"
#include "touchstone/number_text.h"
#include "touchstone/output_format.h"
#include "touchstone/sweep_lines.h"

namespace lobeset {

// Writes the file of `points` computed with `kind` and `values`. The file is
// written beside the target under a temporary name and renamed over it, so an
// existing file is only ever replaced by a complete one.
Status WriteTouchstone(std::span<const CLobeSet> points, InstrumentKind kind, const CalibrationValues& values,
                       const std::string& path);

// The three header lines.
std::string TouchstoneHeader(InstrumentKind kind, double z0);

// The longest line AppendTouchstoneDataLine writes.
inline constexpr std::size_t kMaxDataLineSize = 2 + 3 * kFixedBufferSize;

// Writes the data line of a point at `frequencyHz` with reflection `s11`,
// CR LF included, and returns its end.
char* AppendTouchstoneDataLine(char* out, std::uint32_t frequencyHz, Reflection s11);

struct SweepProvenance;

// A Touchstone file being written: header first, then points in any number
// of calls, then Commit. Lines are collected in a buffer of about 1 MB and
// written to a temporary file (or a ByteSink); without a successful Commit
// the target is left untouched. With a format other than the default, the file is written
// in that layout (sweep_text.h); `provenance` feeds its metadata lines.
class TouchstoneFileWriter {
 public:
  [[nodiscard]] static Result<TouchstoneFileWriter> Create(const std::string& path, InstrumentKind kind,
                                                           const CalibrationValues& values);
  [[nodiscard]] static Result<TouchstoneFileWriter> Create(const std::string& path, InstrumentKind kind,
                                                           const CalibrationValues& values, const OutputFormat& format,
                                                           const SweepProvenance& provenance);
  // The same file into `sink`, which must outlive the writer; after Commit
  // it has had the whole file.
  [[nodiscard]] static TouchstoneFileWriter Create(ByteSink& sink, InstrumentKind kind, const CalibrationValues& values,
                                                   const OutputFormat& format, const SweepProvenance& provenance);

  // Computes and writes the lines of `points`, in order.
  [[nodiscard]] Status Add(std::span<const CLobeSet> points);

  // Writes lines already formatted with Lines(), in order with those of Add:
  // the lines of `pointCount` points, `notComputed` of them without a
  // reflection coefficient.
  [[nodiscard]] Status AddFormatted(std::span<const char> lines, std::uint64_t pointCount, std::uint64_t notComputed);

  // The layout and formulas this file's lines are written with.
  const SweepLines& Lines() const { return m_lines; }

  [[nodiscard]] Status Commit();

  // The points added so far, and how many of them have no reflection
  // coefficient (IsComputable); sweep_text.h says how each layout writes those.
  std::uint64_t PointCount() const { return m_pointCount; }
  std::uint64_t NotComputedCount() const { return m_notComputed; }

 private:
  using Output = std::variant<AtomicFileWriter, ByteSink*>;
  TouchstoneFileWriter(Output output, InstrumentKind kind, const CalibrationValues& values, const OutputFormat& format,
                       const SweepProvenance& provenance);
  Status Flush();
  Status WriteOut(std::span<const char> bytes);

  Output m_output;
  SweepLines m_lines;
  std::unique_ptr<char[]> m_buffer;
  char* m_next;
  char* m_end;
  std::uint64_t m_pointCount = 0;
  std::uint64_t m_notComputed = 0;
};

}  // namespace lobeset
