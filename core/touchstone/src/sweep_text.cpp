#include "touchstone/sweep_text.h"

#include <cmath>
#include <complex>
#include <cstring>

#include "base/portable_math.h"
#include "base/version_text.h"
#include "impedance/reflection.h"
#include "touchstone/feed_line_text.h"
#include "touchstone/touchstone.h"

namespace lobeset {
namespace {

constexpr double kDegreesPerRadian = 180 / 3.14159265358979323846;

int DecimalsOf(FrequencyUnit unit) {
  switch (unit) {
    case FrequencyUnit::Hz:
      return 0;
    case FrequencyUnit::KHz:
      return 3;
    case FrequencyUnit::MHz:
      return 6;
    case FrequencyUnit::GHz:
      return 9;
  }
  return 6;
}

std::string_view UnitToken(FrequencyUnit unit) {
  switch (unit) {
    case FrequencyUnit::Hz:
      return "Hz";
    case FrequencyUnit::KHz:
      return "kHz";
    case FrequencyUnit::MHz:
      return "MHz";
    case FrequencyUnit::GHz:
      return "GHz";
  }
  return "MHz";
}

// The frequency in the unit, exactly: the integer hertz with the decimal
// point moved, all decimals kept.
char* AppendFrequency(char* out, std::uint32_t hz, int decimals) {
  char digits[16];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + hz % 10);
    hz /= 10;
  } while (hz != 0);
  while (count <= decimals) digits[count++] = '0';  // at least one digit before the point
  for (int i = count - 1; i >= 0; --i) {
    *out++ = digits[i];
    if (i == decimals && decimals > 0) *out++ = '.';
  }
  return out;
}

char* AppendTouchstoneValue(char* out, double value) {
  if (std::isnan(value)) {
    *out++ = '0';
    return out;
  }
  return AppendShortest(out, value);
}

char* AppendCsvValue(char* out, double value) {
  if (std::isnan(value)) return out;  // an empty field
  return AppendShortest(out, value);
}

struct ValuePair {
  double first;
  double second;
};

// The two numbers of a point for RI, MA or DB, from a complex value.
ValuePair InDataForm(TouchstoneData data, double re, double im) {
  if (data == TouchstoneData::RealImaginary) return {re, im};
  const double magnitude = portable::Hypot(re, im);
  const double angle = portable::Atan2(im, re) * kDegreesPerRadian;
  if (data == TouchstoneData::MagnitudeAngle) return {magnitude, angle};
  return {20 * portable::Log10(magnitude), angle};
}

std::string OptionLines(const OutputFormat& format, double z0) {
  const std::string_view parameter = format.parameter == NetworkParameter::Z ? "Z" : "S";
  const std::string_view data = format.data == TouchstoneData::RealImaginary    ? "RI"
                                : format.data == TouchstoneData::MagnitudeAngle ? "MA"
                                                                                : "DB";
  const std::string_view first = format.data == TouchstoneData::RealImaginary    ? "real"
                                 : format.data == TouchstoneData::MagnitudeAngle ? "magnitude"
                                                                                 : "dB";
  const std::string_view second = format.data == TouchstoneData::RealImaginary ? "imaginary" : "angle";
  const std::string z0Text = FormatGeneral(z0);
  std::string lines = "# " + std::string(UnitToken(format.unit)) + " " + std::string(parameter) + " " +
                      std::string(data) + " R " + z0Text + "\r\n";
  lines += "! Format: Frequency " + std::string(parameter) + "-" + std::string(first) + " " + std::string(parameter) +
           "-" + std::string(second) + " (normalized to " + z0Text + " Ohm)\r\n";
  return lines;
}

std::string MetadataLines(InstrumentKind kind, const CalibrationValues& values, const SweepProvenance& provenance,
                          const std::optional<FeedLineChange>& feedLine) {
  const KindCalibration used = ForKind(values, kind);
  std::string lines;
  lines += "! Source: " + EscapedText(provenance.sourceName) + "\r\n";
  lines += "! Analyzer: " + std::string(DisplayName(kind)) +
           (provenance.kindNamed    ? ", named in the archive"
            : provenance.kindChosen ? ", chosen for archives that name none"
                                    : ", carried over (the archive names none)") +
           "\r\n";
  lines += "! Calibration: Rswr=" + FormatGeneral(values.Rswr) + " Ccon=" + FormatGeneral(used.Ccon) +
           " Lcon=" + FormatGeneral(used.Lcon) + " Cser=" + FormatGeneral(used.Cser) +
           " CompCon=" + std::to_string(used.CompCon) + " Rup=" + FormatGeneral(used.Rup) +
           " Uopen=" + FormatGeneral(used.Uopen) + "\r\n";
  if (feedLine) {
    lines +=
        std::string(feedLine->direction == LineDirection::Remove ? "! Feed line removed: " : "! Feed line added: ") +
        EscapedText(DescribeFeedLine(feedLine->line)) + "\r\n";
  }
  lines += "! Converter: " + std::string(kProgramName) + " " + ProgramVersionText() + "\r\n";
  const std::string_view description = provenance.description;
  lines += "! Description: " + EscapedText(description.substr(0, kMaxDescriptionInMetadata));
  if (description.size() > kMaxDescriptionInMetadata) {
    lines += " [" + std::to_string(description.size() - kMaxDescriptionInMetadata) + " more bytes left out]";
  }
  lines += "\r\n";
  return lines;
}

// The values a point without a reflection coefficient is written with: those
// of S11 = 0, a matched load, as the default file has always written it ("0
// 0", in MA too); z = 1 in the Z layouts. In dB, S11 = 0 is minus infinity,
// which has no text a reader takes: such points are left out there.
std::string_view NotComputedValues(const OutputFormat& format) {
  if (format.parameter == NetworkParameter::Z) return format.data == TouchstoneData::DecibelAngle ? "0 0" : "1 0";
  return format.data == TouchstoneData::DecibelAngle ? std::string_view() : "0 0";
}

char* AppendNotComputedLine(char* out, const OutputFormat& format, std::uint32_t frequencyHz) {
  const std::string_view values = NotComputedValues(format);
  if (values.empty()) return out;
  out = AppendFrequency(out, frequencyHz, DecimalsOf(format.unit));
  *out++ = ' ';
  std::memcpy(out, values.data(), values.size());
  out += values.size();
  *out++ = '\r';
  *out++ = '\n';
  return out;
}

}  // namespace

std::string NotComputedPointsTreatment(const OutputFormat& format) {
  if (format.file == FileKind::Csv) return "S11, SWR and return loss left empty";
  if (format.HasDefaultDataLines()) return "written as 0 0";
  const std::string_view values = NotComputedValues(format);
  return values.empty() ? "left out" : "written as " + std::string(values);
}

char* AppendCsvLine(char* out, std::uint32_t hz, Impedance z, double z0) {
  Reflection s11 = S11(z, z0);
  // Without a reflection coefficient its four cells are empty, also where
  // the division left a part that looks like a value (an infinite R gives
  // an imaginary part of 0); R, X and |Z| stay as computed.
  if (!IsComputable(s11)) s11 = {std::nan(""), std::nan("")};
  const double gamma = Magnitude(s11);
  out = AppendFrequency(out, hz, 0);
  for (const double value :
       {StandingWaveRatio(gamma), ReturnLossDb(gamma), z.R, z.X, portable::Hypot(z.R, z.X), s11.real, s11.imaginary}) {
    *out++ = ',';
    out = AppendCsvValue(out, value);
  }
  *out++ = '\r';
  *out++ = '\n';
  return out;
}

std::string EscapedText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      escaped += "\\\\";
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\r') {
      escaped += "\\r";
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (byte < 0x20 || byte >= 0x7F) {
      escaped += "\\x";
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xF];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string SweepHeader(const OutputFormat& format, InstrumentKind kind, const CalibrationValues& values,
                        const SweepProvenance& provenance) {
  if (format.file == FileKind::Csv) {
    return std::string(kCsvHeaderRow);
  }
  const std::string defaultHeader = TouchstoneHeader(kind, values.Rswr);
  const std::size_t firstLineEnd = defaultHeader.find("\r\n") + 2;
  std::string header = defaultHeader.substr(0, firstLineEnd);
  // Metadata goes before the option line: Touchstone readers (scikit-rf
  // among them) keep the comments they find there as the file's comments.
  if (format.metadata) header += MetadataLines(kind, values, provenance, format.feedLine);
  header += format.HasDefaultDataLines() ? defaultHeader.substr(firstLineEnd) : OptionLines(format, values.Rswr);
  return header;
}

Impedance ThroughFeedLine(const FeedLineChange& change, std::uint32_t frequencyHz, Impedance measured, double z0) {
  if (!IsComputable(S11(measured, z0))) return measured;
  const std::complex<double> z = ApplyFeedLine(change, {measured.R, measured.X}, frequencyHz);
  return {z.real(), z.imag()};
}

char* AppendSweepLine(char* out, const OutputFormat& format, std::uint32_t frequencyHz, Impedance z, double z0) {
  if (format.file == FileKind::Csv) return AppendCsvLine(out, frequencyHz, z, z0);
  if (format.HasDefaultDataLines()) return AppendTouchstoneDataLine(out, frequencyHz, S11(z, z0));

  const Reflection s11 = S11(z, z0);
  if (!IsComputable(s11)) return AppendNotComputedLine(out, format, frequencyHz);
  ValuePair values;
  if (format.parameter == NetworkParameter::S) {
    values = InDataForm(format.data, s11.real, s11.imaginary);
  } else {
    values = InDataForm(format.data, z.R / z0, z.X / z0);
  }
  out = AppendFrequency(out, frequencyHz, DecimalsOf(format.unit));
  *out++ = ' ';
  out = AppendTouchstoneValue(out, values.first);
  *out++ = ' ';
  out = AppendTouchstoneValue(out, values.second);
  *out++ = '\r';
  *out++ = '\n';
  return out;
}

}  // namespace lobeset
