#include "touchstone/touchstone_reader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <new>
#include <optional>
#include <system_error>

#include "base/ascii_case.h"
#include "double_chars.h"
#include "touchstone_read_errors.h"

namespace lobeset {
namespace {

namespace fail = touchstone_read;

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;

enum class Parameter { S, Y, Z };
enum class DataForm { RealImaginary, MagnitudeAngle, DecibelAngle };

// The option line's choices, at the format's defaults until one is read.
struct Options {
  double hertzPerUnit = 1e9;
  Parameter parameter = Parameter::S;
  DataForm form = DataForm::MagnitudeAngle;
  double referenceOhms = 50;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The whitespace-separated tokens of a line, one at a time.
class TokenCursor {
 public:
  explicit TokenCursor(std::string_view line) : m_rest(line) {}

  std::optional<std::string_view> Next() {
    std::size_t start = 0;
    while (start < m_rest.size() && IsBlank(m_rest[start])) ++start;
    if (start == m_rest.size()) return std::nullopt;
    std::size_t end = start;
    while (end < m_rest.size() && !IsBlank(m_rest[end])) ++end;
    const std::string_view token = m_rest.substr(start, end - start);
    m_rest.remove_prefix(end);
    return token;
  }

 private:
  std::string_view m_rest;
};

// The tokens of a data line. A row never holds more than the nine numbers
// of a two-port row, so only those are kept; the rest are counted, for the
// message that says how many there were.
struct Tokens {
  static constexpr std::size_t kKept = 9;
  std::array<std::string_view, kKept> items;
  int count = 0;
};

Tokens Tokenize(std::string_view line) {
  Tokens tokens;
  TokenCursor cursor(line);
  while (const std::optional<std::string_view> token = cursor.Next()) {
    if (static_cast<std::size_t>(tokens.count) < Tokens::kKept) {
      tokens.items[static_cast<std::size_t>(tokens.count)] = *token;
    }
    ++tokens.count;
  }
  return tokens;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with at most one point and at least one digit, then optionally
// "e" or "E", a sign and digits: the whole of `text`.
bool IsDecimalNumber(std::string_view text) {
  std::size_t i = 0;
  std::size_t mantissaDigits = 0;
  const auto skipDigits = [&] {
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i - start;
  };
  mantissaDigits += skipDigits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissaDigits += skipDigits();
  }
  if (mantissaDigits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (skipDigits() == 0) return false;
  }
  return i == text.size();
}

// A decimal number as the format writes them: optional sign, digits with an
// optional point, optional exponent. Words that read as numbers elsewhere
// ("inf", "nan", hexadecimal) are not numbers here.
Result<double> ParseNumber(std::uint64_t line, std::string_view token) {
  std::string_view digits = token;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  if (digits.empty() || !(digits.front() == '.' || (digits.front() >= '0' && digits.front() <= '9'))) {
    return fail::NotANumber(line, token);
  }
  if (!IsDecimalNumber(digits)) return fail::NotANumber(line, token);
  double value = 0;
  // Through the one parser of the core's number text, which the browser
  // edition's library also has.
  const std::errc error = ParseDoubleChars(digits.data(), digits.data() + digits.size(), value);
  if (error == std::errc::result_out_of_range) return fail::OutOfRange(line, token);
  if (error != std::errc()) return fail::NotANumber(line, token);
  return token.front() == '-' ? -value : value;
}

// The fields after "#"; each may come in any case and order, and the
// last of a kind counts.
Status ReadOptionLine(std::uint64_t line, std::string_view fields, Options& options) {
  TokenCursor cursor(fields);
  while (const std::optional<std::string_view> next = cursor.Next()) {
    const std::string_view token = *next;
    const auto is = [token](std::string_view name) { return EqualsIgnoringAsciiCase(token, name); };
    if (is("Hz")) {
      options.hertzPerUnit = 1;
    } else if (is("kHz")) {
      options.hertzPerUnit = 1e3;
    } else if (is("MHz")) {
      options.hertzPerUnit = 1e6;
    } else if (is("GHz")) {
      options.hertzPerUnit = 1e9;
    } else if (is("S")) {
      options.parameter = Parameter::S;
    } else if (is("Y")) {
      options.parameter = Parameter::Y;
    } else if (is("Z")) {
      options.parameter = Parameter::Z;
    } else if (is("H") || is("G")) {
      return fail::UnreadParameter(line, token);
    } else if (is("RI")) {
      options.form = DataForm::RealImaginary;
    } else if (is("MA")) {
      options.form = DataForm::MagnitudeAngle;
    } else if (is("DB")) {
      options.form = DataForm::DecibelAngle;
    } else if (is("R")) {
      const std::optional<std::string_view> valueToken = cursor.Next();
      if (!valueToken) return fail::MissingReference(line);
      const Result<double> ohms = ParseNumber(line, *valueToken);
      if (!ohms.ok() || !(*ohms > 0) || !std::isfinite(*ohms)) return fail::BadReference(line, *valueToken);
      options.referenceOhms = *ohms;
    } else {
      return fail::UnknownOption(line, token);
    }
  }
  return Status::Ok();
}

// A pair of numbers as the complex value it stands for.
std::complex<double> PairValue(DataForm form, double first, double second) {
  if (form == DataForm::RealImaginary) return {first, second};
  const double magnitude = form == DataForm::MagnitudeAngle ? first : std::pow(10.0, first / 20);
  const double angle = second * kRadiansPerDegree;
  // Not std::polar: a negative magnitude in a file is the file's business.
  return {magnitude * std::cos(angle), magnitude * std::sin(angle)};
}

// S11 from a one-port value normalised to the reference.
std::complex<double> OnePortS11(Parameter parameter, std::complex<double> v) {
  switch (parameter) {
    case Parameter::S:
      return v;
    case Parameter::Z:
      return (v - 1.0) / (v + 1.0);
    case Parameter::Y:
      return (1.0 - v) / (1.0 + v);
  }
  return v;
}

// S11 of a two-port from its normalised matrix, given in the format's row
// order 11, 21, 12, 22: S = (Z - 1)(Z + 1)^-1, S = (1 - Y)(1 + Y)^-1.
std::complex<double> TwoPortS11(Parameter parameter, const std::array<std::complex<double>, 4>& m) {
  const std::complex<double> a = m[0], b21 = m[1], b12 = m[2], d = m[3];
  switch (parameter) {
    case Parameter::S:
      return a;
    case Parameter::Z:
      return ((a - 1.0) * (d + 1.0) - b12 * b21) / ((a + 1.0) * (d + 1.0) - b12 * b21);
    case Parameter::Y:
      return ((1.0 - a) * (1.0 + d) + b12 * b21) / ((1.0 + a) * (1.0 + d) - b12 * b21);
  }
  return a;
}

class TextReader {
 public:
  explicit TextReader(TouchstonePorts ports) : m_numbersPerRow(ports == TouchstonePorts::Two ? 9 : 3) {}

  // One line, its comment and line end still on it. Sets `done` when the
  // network data has ended.
  Status Line(std::uint64_t number, std::string_view line, bool& done) {
    line = line.substr(0, line.find('!'));
    const Tokens tokens = Tokenize(line);
    if (tokens.count == 0) return Status::Ok();
    const std::string_view first = tokens.items[0];
    if (first.front() == '#') {
      if (m_sawOptions) return Status::Ok();
      m_sawOptions = true;
      return ReadOptionLine(number, line.substr(line.find('#') + 1), m_options);
    }
    if (first.front() == '[') {
      const std::size_t close = first.find(']');
      return fail::VersionTwoKeyword(number, close == std::string_view::npos ? first : first.substr(0, close + 1));
    }
    return DataLine(number, tokens, done);
  }

  TouchstoneSweep Take() && {
    m_sweep.referenceOhms = m_options.referenceOhms;
    return std::move(m_sweep);
  }

 private:
  Status DataLine(std::uint64_t number, const Tokens& tokens, bool& done) {
    const Result<double> frequency = ParseNumber(number, tokens.items[0]);
    if (!frequency.ok()) return frequency.status();
    const double hertz = *frequency * m_options.hertzPerUnit;
    if (!(hertz >= 0) || !std::isfinite(hertz)) return fail::BadFrequency(number, tokens.items[0]);
    // In a two-port file, the noise parameters start with a frequency not
    // above the last row's.
    if (m_numbersPerRow == 9 && !m_sweep.frequenciesHz.empty() && hertz <= m_sweep.frequenciesHz.back()) {
      done = true;
      return Status::Ok();
    }
    if (tokens.count != m_numbersPerRow) return fail::WrongCount(number, m_numbersPerRow, tokens.count);

    std::array<double, 8> values{};
    for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(m_numbersPerRow); ++i) {
      const Result<double> value = ParseNumber(number, tokens.items[i + 1]);
      if (!value.ok()) return value.status();
      values[i] = *value;
    }
    std::complex<double> s11;
    if (m_numbersPerRow == 3) {
      s11 = OnePortS11(m_options.parameter, PairValue(m_options.form, values[0], values[1]));
    } else {
      std::array<std::complex<double>, 4> matrix;
      for (std::size_t i = 0; i < matrix.size(); ++i) {
        matrix[i] = PairValue(m_options.form, values[2 * i], values[2 * i + 1]);
      }
      s11 = TwoPortS11(m_options.parameter, matrix);
    }
    m_sweep.frequenciesHz.push_back(hertz);
    m_sweep.s11.push_back(s11);
    return Status::Ok();
  }

  int m_numbersPerRow;
  Options m_options;
  bool m_sawOptions = false;
  TouchstoneSweep m_sweep;
};

}  // namespace

Result<TouchstoneSweep> ReadTouchstoneText(std::string_view text, TouchstonePorts ports) {
  if (text.size() > kMaxTouchstoneFileBytes) return fail::FileTooLarge(text.size());
  TextReader reader(ports);
  try {
    std::uint64_t number = 0;
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      bool done = false;
      if (Status s = reader.Line(++number, text.substr(start, end - start), done); !s.ok()) return s;
      if (done) break;
      start = end + 1;
    }
  } catch (const std::bad_alloc&) {
    // Every point takes a line of the file, so this is a file near the size
    // limit on a machine short of memory.
    return Status::Failure(ErrorCode::FailedToOpenDocument);
  }
  return std::move(reader).Take();
}

Result<TouchstoneSweep> ReadTouchstone(const ByteSource& source, TouchstonePorts ports) {
  const std::uint64_t size = source.Size();
  if (size > kMaxTouchstoneFileBytes) return fail::FileTooLarge(size);
  std::string text(static_cast<std::size_t>(size), '\0');
  if (Status s = source.ReadAt(0, {reinterpret_cast<std::uint8_t*>(text.data()), text.size()}); !s.ok()) return s;
  return ReadTouchstoneText(text, ports);
}

TouchstonePorts PortsOfFileName(std::string_view path) {
  constexpr std::string_view kTwoPort = ".s2p";
  return path.size() >= kTwoPort.size() && EqualsIgnoringAsciiCase(path.substr(path.size() - kTwoPort.size()), kTwoPort)
             ? TouchstonePorts::Two
             : TouchstonePorts::One;
}

bool IsTouchstoneFileName(std::string_view path) {
  constexpr std::size_t kExtensionSize = 4;
  if (path.size() < kExtensionSize) return false;
  const std::string_view extension = path.substr(path.size() - kExtensionSize);
  return EqualsIgnoringAsciiCase(extension, ".s1p") || EqualsIgnoringAsciiCase(extension, ".s2p");
}

Result<TouchstoneSweep> ReadTouchstoneFile(const std::string& path) {
  Result<FileByteSource> source = FileByteSource::Open(path);
  if (!source.ok()) return std::move(source).status();
  return ReadTouchstone(*source, PortsOfFileName(path));
}

std::complex<double> S11AgainstReference(std::complex<double> s11, double fromOhms, double toOhms) {
  if (fromOhms == toOhms) return s11;
  // (Z - R1) / (Z + R1) with Z = R0 (1 + S) / (1 - S), multiplied out so
  // that an open circuit needs no infinite Z.
  const std::complex<double> up = (1.0 + s11) * fromOhms;
  const std::complex<double> down = (1.0 - s11) * toOhms;
  return (up - down) / (up + down);
}

}  // namespace lobeset
