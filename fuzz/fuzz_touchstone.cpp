// The Touchstone writer fed with records, kind and calibration values from
// the fuzzer: whatever the numbers, the file it leaves is a complete, plain
// ASCII Touchstone file with one well-formed line per point, its numbers
// those the general formatter writes, and nothing else is left in the folder.
//
// Input: kind byte, flag byte, then the values the flags ask for, then
// 52-byte records (32-bit frequency, 48 payload bytes).
#include <dirent.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "impedance/calculate.h"
#include "impedance/reflection.h"
#include "touchstone/number_text.h"
#include "touchstone/touchstone.h"

using namespace lobeset;

namespace {

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
  bool Has(std::size_t n) const { return m_bytes.size() >= n; }
  template <typename T>
  T Take() {
    T value{};
    std::memcpy(&value, m_bytes.data(), sizeof value);
    m_bytes = m_bytes.subspan(sizeof value);
    return value;
  }
  std::span<const std::uint8_t> Rest() const { return m_bytes; }

 private:
  std::span<const std::uint8_t> m_bytes;
};

void RemoveOutputFolder();

// One folder for the whole run, removed at exit.
const std::string& OutputFolder() {
  static const std::string folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz_touchstone.XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
  }();
  // Registered after the name exists, so it runs before the name is destroyed.
  static const bool removeAtExit = std::atexit(RemoveOutputFolder) == 0;
  (void)removeAtExit;
  return folder;
}

void RemoveOutputFolder() { ::rmdir(OutputFolder().c_str()); }

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
  }
  return names;
}

std::vector<std::string> SplitCrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    LOBESET_FUZZ_CHECK(end != std::string::npos);  // the last line ends with CR LF too
    lines.push_back(text.substr(start, end - start));
    LOBESET_FUZZ_CHECK(lines.back().find_first_of("\r\n") == std::string::npos);
    start = end + 2;
  }
  return lines;
}

// "0" (a NaN), or -?digits.dddd, or an infinity as printf writes it.
bool IsS11Field(const std::string& field) {
  if (field == "0" || field == "inf" || field == "-inf") return true;
  const std::size_t digits = field[0] == '-' ? 1 : 0;
  const std::size_t point = field.find('.');
  if (point == std::string::npos || point == digits || field.size() != point + 5) return false;
  for (std::size_t i = digits; i < field.size(); ++i) {
    if (i != point && (field[i] < '0' || field[i] > '9')) return false;
  }
  return true;
}

// A part as FormatFixed writes it with four decimals, "0" for a NaN.
std::string S11Text(double part) {
  if (std::isnan(part)) return "0";
  char text[kFixedBufferSize];
  return std::string(text, FormatFixed(text, part, 4));
}

void CheckDataLine(const std::string& line, const CLobeSet& point, Reflection s11) {
  const std::size_t first = line.find(' ');
  const std::size_t second = line.find(' ', first + 1);
  LOBESET_FUZZ_CHECK(first != std::string::npos && second != std::string::npos);
  LOBESET_FUZZ_CHECK(line.find(' ', second + 1) == std::string::npos);

  char frequency[kFixedBufferSize];
  const char* end = FormatFixed(frequency, point.m_frequency / 1e6, 6);
  LOBESET_FUZZ_CHECK(line.compare(0, first, frequency, static_cast<std::size_t>(end - frequency)) == 0);
  LOBESET_FUZZ_CHECK(IsS11Field(line.substr(first + 1, second - first - 1)));
  LOBESET_FUZZ_CHECK(IsS11Field(line.substr(second + 1)));
  LOBESET_FUZZ_CHECK(line.substr(first + 1, second - first - 1) == S11Text(s11.real));
  LOBESET_FUZZ_CHECK(line.substr(second + 1) == S11Text(s11.imaginary));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InputCopy input(data, size);
  Reader in(input.bytes());
  if (!in.Has(2)) return 0;

  const InstrumentKind kind = in.Take<std::uint8_t>() % kInstrumentKindCount;
  const auto flags = in.Take<std::uint8_t>();
  CalibrationValues values = EffectiveDefaults();
  const auto k = static_cast<std::size_t>(kind);
  if ((flags & 1) && in.Has(8)) values.Rswr = in.Take<double>();
  if ((flags & 2) && in.Has(3 * 8 + 4)) {
    values.Ccon[k] = in.Take<double>();
    values.Lcon[k] = in.Take<double>();
    values.Cser[k] = in.Take<double>();
    values.CompCon[k] = in.Take<std::int32_t>();
  }
  if ((flags & 4) && in.Has(2 * 8)) {
    values.Rup = in.Take<double>();
    values.Uopen = in.Take<double>();
  }

  std::vector<CLobeSet> points;
  for (std::span<const std::uint8_t> rest = in.Rest(); rest.size() >= 4 + kPayloadSize; rest = rest.subspan(52)) {
    CLobeSet& point = points.emplace_back();
    std::memcpy(&point.m_frequency, rest.data(), 4);
    std::memcpy(point.m_payload.data(), rest.data() + 4, kPayloadSize);
  }

  const std::string path = OutputFolder() + "/out.s1p";
  const Status status = WriteTouchstone(points, kind, values, path);
  LOBESET_FUZZ_CHECK(status.ok());

  std::ifstream file(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (const char c : text) LOBESET_FUZZ_CHECK(c == '\r' || c == '\n' || (c >= 0x20 && c <= 0x7E));
  const std::vector<std::string> lines = SplitCrLfLines(text);
  LOBESET_FUZZ_CHECK(lines.size() == 3 + points.size());
  LOBESET_FUZZ_CHECK(lines[0].starts_with("! Touchstone file converted from .lobeset by convertLobeset ("));
  LOBESET_FUZZ_CHECK(lines[1].starts_with("# MHz S RI R "));
  for (std::size_t i = 0; i < points.size(); ++i) {
    CheckDataLine(lines[3 + i], points[i], S11(CalculateImpedance(points[i], kind, values), values.Rswr));
  }

  // Only the finished file: no temporary left beside it.
  const std::vector<std::string> entries = FolderEntries(OutputFolder());
  LOBESET_FUZZ_CHECK(entries.size() == 1 && entries[0] == "out.s1p");
  ::unlink(path.c_str());
  return 0;
}
