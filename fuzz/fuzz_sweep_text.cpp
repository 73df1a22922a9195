// Every output layout fed with frequencies, impedances, Z0 and descriptions
// from the fuzzer: the text is plain ASCII lines ending in CR LF, one header
// line per header row and one line per point whatever the description holds,
// the frequency is exact, and every number reads back; R and X in a CSV row
// read back as the very doubles given.
//
// Input: layout byte (bit 0 CSV, bits 1-2 RI/MA/DB, bit 3 Z, bits 4-5 unit,
// bit 6 metadata), kind byte, Z0 (8 bytes), description length byte and the
// description, then 20-byte points (32-bit hertz, R and X as doubles).
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "touchstone/sweep_text.h"
#include "touchstone/touchstone.h"

using namespace lobeset;

namespace {

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + separator.size()) {
    parts.push_back(text.substr(start, end - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

// The hertz with the decimal point moved left by `decimals`, built from the
// decimal digits as a person would.
std::string ExactFrequency(std::uint32_t hz, int decimals) {
  std::string digits = std::to_string(hz);
  if (decimals == 0) return digits;
  if (digits.size() <= static_cast<std::size_t>(decimals)) digits.insert(0, decimals + 1 - digits.size(), '0');
  digits.insert(digits.size() - decimals, ".");
  return digits;
}

// A number that reads back completely; "nan" is never written.
bool ReadsBack(const std::string& field, double* value) {
  if (field.empty() || field.find("nan") != std::string::npos) return false;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), *value);
  return error == std::errc() && end == field.data() + field.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InputCopy input(data, size);
  std::span<const std::uint8_t> in = input.bytes();
  if (in.size() < 11) return 0;
  const std::uint8_t layout = in[0];
  OutputFormat format;
  format.file = (layout & 1) ? FileKind::Csv : FileKind::Touchstone;
  format.data = static_cast<TouchstoneData>(((layout >> 1) & 3) % 3);
  format.parameter = (layout & 8) ? NetworkParameter::Z : NetworkParameter::S;
  format.unit = static_cast<FrequencyUnit>((layout >> 4) & 3);
  format.metadata = (layout & 64) != 0;
  const InstrumentKind kind = in[1] % kInstrumentKindCount;
  CalibrationValues values = EffectiveDefaults();
  std::memcpy(&values.Rswr, in.data() + 2, 8);
  const std::size_t descriptionSize = std::min<std::size_t>(in[10], in.size() - 11);
  SweepProvenance provenance;
  provenance.description.assign(reinterpret_cast<const char*>(in.data() + 11), descriptionSize);
  provenance.sourceName = provenance.description.substr(0, descriptionSize / 2);
  provenance.kindNamed = (layout & 128) != 0;
  in = in.subspan(11 + descriptionSize);

  std::string text = SweepHeader(format, kind, values, provenance);
  struct Point {
    std::uint32_t hz;
    Impedance z;
  };
  std::vector<Point> points;
  for (; in.size() >= 20; in = in.subspan(20)) {
    Point& p = points.emplace_back();
    std::memcpy(&p.hz, in.data(), 4);
    std::memcpy(&p.z.R, in.data() + 4, 8);
    std::memcpy(&p.z.X, in.data() + 12, 8);
    char line[kMaxSweepLineSize];
    char* end = AppendSweepLine(line, format, p.hz, p.z, values.Rswr);
    // Only S11 in dB leaves a point out: one without a reflection coefficient.
    const bool leftOut = format.file == FileKind::Touchstone && format.parameter == NetworkParameter::S &&
                         format.data == TouchstoneData::DecibelAngle && !IsComputable(S11(p.z, values.Rswr));
    LOBESET_FUZZ_CHECK((end == line) == leftOut);
    if (leftOut) points.pop_back();
    text.append(line, end);
  }

  for (const char c : text) LOBESET_FUZZ_CHECK(c == '\r' || c == '\n' || (c >= 0x20 && c <= 0x7E));
  LOBESET_FUZZ_CHECK(text.ends_with("\r\n"));
  std::vector<std::string> lines = Split(text.substr(0, text.size() - 2), "\r\n");
  const bool csv = format.file == FileKind::Csv;
  const std::size_t headerLines = csv ? 1 : 3 + (format.metadata ? 5 : 0);
  LOBESET_FUZZ_CHECK(lines.size() == headerLines + points.size());
  for (const std::string& line : lines) LOBESET_FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
  for (std::size_t i = 1; i + 1 < headerLines && !csv; ++i) {
    LOBESET_FUZZ_CHECK(lines[i].starts_with(i + 2 == headerLines ? "# " : "! "));
  }

  const int decimals = csv ? 0 : std::array{0, 3, 6, 9}[static_cast<int>(format.unit)];
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::vector<std::string> fields = Split(lines[headerLines + i], csv ? "," : " ");
    LOBESET_FUZZ_CHECK(fields.size() == (csv ? 8u : 3u));
    LOBESET_FUZZ_CHECK(fields[0] == ExactFrequency(points[i].hz, decimals));
    for (std::size_t f = 1; f < fields.size(); ++f) {
      double value;
      LOBESET_FUZZ_CHECK((csv && fields[f].empty()) || ReadsBack(fields[f], &value));
    }
    if (csv) {
      double r, x;
      LOBESET_FUZZ_CHECK(std::isnan(points[i].z.R) ? fields[3].empty()
                                                   : ReadsBack(fields[3], &r) && r == points[i].z.R);
      LOBESET_FUZZ_CHECK(std::isnan(points[i].z.X) ? fields[4].empty()
                                                   : ReadsBack(fields[4], &x) && x == points[i].z.X);
    }
  }
  return 0;
}
