#include "touchstone/touchstone.h"

#include "digits.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/version_text.h"
#include "touchstone/sweep_text.h"

namespace lobeset {
namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 20;

// The frequency in MHz with six decimals. Formatting the double hz / 1e6
// gives the same text: that double lies within 5e-13 of the exact quotient,
// far inside half a unit of the sixth decimal, and no exact quotient of an
// integer by 10^6 needs more than six decimals. Integer digits are cheaper.
char* AppendMegahertz(char* out, std::uint32_t hz) {
  const std::uint32_t whole = hz / 1000000;  // 0 .. 4294
  const std::uint32_t micro = hz - whole * 1000000;
  const char* pairs = digits::kDigitPairs;
  if (whole < 10) {
    *out++ = static_cast<char>('0' + whole);
  } else if (whole < 100) {
    std::memcpy(out, pairs + 2 * whole, 2);
    out += 2;
  } else if (whole < 1000) {
    *out = static_cast<char>('0' + whole / 100);
    std::memcpy(out + 1, pairs + 2 * (whole % 100), 2);
    out += 3;
  } else {
    std::memcpy(out, pairs + 2 * (whole / 100), 2);
    std::memcpy(out + 2, pairs + 2 * (whole % 100), 2);
    out += 4;
  }
  *out++ = '.';
  const std::uint32_t high = micro / 10000;  // two digits, then four
  const std::uint32_t low = micro - high * 10000;
  std::memcpy(out, pairs + 2 * high, 2);
  std::memcpy(out + 2, pairs + 2 * (low / 100), 2);
  std::memcpy(out + 4, pairs + 2 * (low % 100), 2);
  return out + 6;
}

char* AppendPart(char* out, double value) {
  if (std::isnan(value)) {
    *out++ = '0';
    return out;
  }
  return FormatFixedFourDecimals(out, value);
}

}  // namespace

std::string TouchstoneHeader(InstrumentKind kind, double z0) {
  std::string suffix = kind == kImportedDataKind
                           ? " (" + std::string(DisplayName(kind)) + ")"
                           : " (Kestrane " + std::string(DisplayName(kind)) + " antenna analyzer)";
  const std::string z0Text = FormatGeneral(z0);
  return "! Touchstone file converted from .lobeset by " + std::string(kProgramName) + suffix + "\r\n" +  //
         "# MHz S RI R " + z0Text + "\r\n" +                                                              //
         "! Format: Frequency S-real S-imaginary (normalized to " + z0Text + " Ohm)\r\n";
}

char* AppendTouchstoneDataLine(char* out, std::uint32_t frequencyHz, Reflection s11) {
  out = AppendMegahertz(out, frequencyHz);
  *out++ = ' ';
  out = AppendPart(out, s11.real);
  *out++ = ' ';
  out = AppendPart(out, s11.imaginary);
  *out++ = '\r';
  *out++ = '\n';
  return out;
}

TouchstoneFileWriter::TouchstoneFileWriter(Output output, InstrumentKind kind, const CalibrationValues& values,
                                           const OutputFormat& format, const SweepProvenance& provenance)
    : m_output(std::move(output)),
      m_lines(kind, values, format),
      m_buffer(new char[kBufferSize]),
      m_next(m_buffer.get()),
      m_end(m_buffer.get() + kBufferSize) {
  const std::string header = SweepHeader(format, kind, values, provenance);
  // A header is far below the buffer's size: metadata keeps at most
  // kMaxDescriptionInMetadata bytes of the description.
  std::memcpy(m_next, header.data(), header.size());
  m_next += header.size();
}

Result<TouchstoneFileWriter> TouchstoneFileWriter::Create(const std::string& path, InstrumentKind kind,
                                                          const CalibrationValues& values) {
  return Create(path, kind, values, OutputFormat{}, SweepProvenance{});
}

Result<TouchstoneFileWriter> TouchstoneFileWriter::Create(const std::string& path, InstrumentKind kind,
                                                          const CalibrationValues& values, const OutputFormat& format,
                                                          const SweepProvenance& provenance) {
  Result<AtomicFileWriter> created = AtomicFileWriter::Create(path);
  if (!created.ok()) return std::move(created).status();
  return TouchstoneFileWriter(std::move(created).value(), kind, values, format, provenance);
}

TouchstoneFileWriter TouchstoneFileWriter::Create(ByteSink& sink, InstrumentKind kind, const CalibrationValues& values,
                                                  const OutputFormat& format, const SweepProvenance& provenance) {
  return TouchstoneFileWriter(&sink, kind, values, format, provenance);
}

Status TouchstoneFileWriter::Add(std::span<const CLobeSet> points) {
  m_pointCount += points.size();
  for (;;) {
    points = points.subspan(m_lines.Append(points, m_next, m_end, m_notComputed));
    if (points.empty()) return Status::Ok();
    if (Status flushed = Flush(); !flushed.ok()) return flushed;
  }
}

Status TouchstoneFileWriter::AddFormatted(std::span<const char> lines, std::uint64_t pointCount,
                                          std::uint64_t notComputed) {
  m_pointCount += pointCount;
  m_notComputed += notComputed;
  // Large pieces go out as they are, after what the buffer holds; copying
  // them into it first would only cost time.
  constexpr std::size_t kWrittenDirectlyFrom = kBufferSize / 8;
  if (lines.size() >= kWrittenDirectlyFrom || lines.size() > static_cast<std::size_t>(m_end - m_next)) {
    if (m_next != m_buffer.get()) {
      if (Status flushed = Flush(); !flushed.ok()) return flushed;
    }
    if (lines.size() >= kWrittenDirectlyFrom) return WriteOut(lines);
  }
  std::memcpy(m_next, lines.data(), lines.size());
  m_next += lines.size();
  return Status::Ok();
}

Status TouchstoneFileWriter::Flush() {
  const std::span<const char> bytes(m_buffer.get(), static_cast<std::size_t>(m_next - m_buffer.get()));
  m_next = m_buffer.get();
  return WriteOut(bytes);
}

Status TouchstoneFileWriter::WriteOut(std::span<const char> bytes) {
  if (ByteSink* const* sink = std::get_if<ByteSink*>(&m_output)) return (*sink)->Write(bytes);
  return std::get<AtomicFileWriter>(m_output).Write(bytes);
}

Status TouchstoneFileWriter::Commit() {
  if (Status flushed = Flush(); !flushed.ok()) return flushed;
  if (AtomicFileWriter* file = std::get_if<AtomicFileWriter>(&m_output)) return file->Commit();
  return Status::Ok();
}

Status WriteTouchstone(std::span<const CLobeSet> points, InstrumentKind kind, const CalibrationValues& values,
                       const std::string& path) {
  Result<TouchstoneFileWriter> created = TouchstoneFileWriter::Create(path, kind, values);
  if (!created.ok()) return std::move(created).status();
  if (Status added = created->Add(points); !added.ok()) return added;
  return created->Commit();
}

}  // namespace lobeset
