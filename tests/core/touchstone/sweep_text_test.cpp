// The output layouts besides the default Touchstone file: frequency units,
// option lines, CSV rows, metadata lines, and that the default stays the
// default byte for byte.
#include "touchstone/sweep_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <complex>
#include <fstream>
#include <iterator>

#include "base/version_text.h"
#include "tests/support/archive_writer.h"
#include "tests/support/scratch_folder.h"
#include "touchstone/touchstone.h"

namespace lobeset {
namespace {

using testing::ScratchFolder;

constexpr InstrumentKind kDirectKind = 5;  // R and X stored as they are

CalibrationValues Values(double z0 = 50) {
  CalibrationValues values = EffectiveDefaults();
  values.Rswr = z0;
  return values;
}

std::string Line(const OutputFormat& format, std::uint32_t hz, Impedance z, double z0 = 50) {
  char line[kMaxSweepLineSize];
  return std::string(line, AppendSweepLine(line, format, hz, z, z0));
}

std::vector<std::string> Fields(std::string line, char separator) {
  EXPECT_TRUE(line.ends_with("\r\n")) << line;
  line.resize(line.size() - 2);
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t end; (end = line.find(separator, start)) != std::string::npos; start = end + 1) {
    fields.push_back(line.substr(start, end - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

double Parsed(const std::string& text) {
  double value = std::nan("");
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
  return value;
}

TEST(SweepText, FrequencyIsExactInEveryUnit) {
  const struct {
    FrequencyUnit unit;
    std::uint32_t hz;
    std::string text;
  } cases[] = {
      {FrequencyUnit::Hz, 4294967295u, "4294967295"},
      {FrequencyUnit::KHz, 4294967295u, "4294967.295"},
      {FrequencyUnit::MHz, 4294967295u, "4294.967295"},
      {FrequencyUnit::GHz, 4294967295u, "4.294967295"},
      {FrequencyUnit::Hz, 0, "0"},
      {FrequencyUnit::KHz, 7, "0.007"},
      {FrequencyUnit::GHz, 1, "0.000000001"},
      {FrequencyUnit::GHz, 0, "0.000000000"},
      {FrequencyUnit::MHz, 14200000, "14.200000"},
  };
  for (const auto& c : cases) {
    OutputFormat format;
    format.unit = c.unit;
    format.data = TouchstoneData::MagnitudeAngle;  // not the default lines
    const std::string line = Line(format, c.hz, {50, 0});
    EXPECT_EQ(line.substr(0, line.find(' ')), c.text);
  }
}

// The worked example R = 25, X = 10 at Z0 = 50 in each data form, read back
// and compared with the complex arithmetic done here.
TEST(SweepText, TouchstoneValuesAtFullPrecision) {
  const std::complex<double> z(25, 10);
  const std::complex<double> s = (z - 50.0) / (z + 50.0);
  const std::complex<double> zn = z / 50.0;
  const struct {
    NetworkParameter parameter;
    TouchstoneData data;
    double first;
    double second;
  } cases[] = {
      {NetworkParameter::S, TouchstoneData::MagnitudeAngle, std::abs(s), std::arg(s) * 180 / M_PI},
      {NetworkParameter::S, TouchstoneData::DecibelAngle, 20 * std::log10(std::abs(s)), std::arg(s) * 180 / M_PI},
      {NetworkParameter::Z, TouchstoneData::RealImaginary, 0.5, 0.2},
      {NetworkParameter::Z, TouchstoneData::MagnitudeAngle, std::abs(zn), std::arg(zn) * 180 / M_PI},
      {NetworkParameter::Z, TouchstoneData::DecibelAngle, 20 * std::log10(std::abs(zn)), std::arg(zn) * 180 / M_PI},
  };
  for (const auto& c : cases) {
    OutputFormat format;
    format.parameter = c.parameter;
    format.data = c.data;
    const std::vector<std::string> fields = Fields(Line(format, 14200000, {25, 10}), ' ');
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0], "14.200000");
    EXPECT_NEAR(Parsed(fields[1]), c.first, 1e-13 * std::max(1.0, std::fabs(c.first)));
    EXPECT_NEAR(Parsed(fields[2]), c.second, 1e-12 * std::max(1.0, std::fabs(c.second)));
  }
  // A NaN is written 0, as in the default file.
  OutputFormat ma;
  ma.data = TouchstoneData::MagnitudeAngle;
  EXPECT_EQ(Line(ma, 1000000, {-50, 0}), "1.000000 0 0\r\n");
}

TEST(SweepText, OptionAndFormatLines) {
  OutputFormat format;
  format.unit = FrequencyUnit::GHz;
  format.parameter = NetworkParameter::Z;
  format.data = TouchstoneData::MagnitudeAngle;
  EXPECT_EQ(SweepHeader(format, 2, Values(75), {}),
            "! Touchstone file converted from .lobeset by convertLobeset (Kestrane QZ-13 antenna analyzer)\r\n"
            "# GHz Z MA R 75\r\n"
            "! Format: Frequency Z-magnitude Z-angle (normalized to 75 Ohm)\r\n");
  format = {};
  format.unit = FrequencyUnit::KHz;
  format.data = TouchstoneData::DecibelAngle;
  EXPECT_EQ(SweepHeader(format, 12, Values(), {}),
            "! Touchstone file converted from .lobeset by convertLobeset (Imported data)\r\n"
            "# kHz S DB R 50\r\n"
            "! Format: Frequency S-dB S-angle (normalized to 50 Ohm)\r\n");
}

TEST(SweepText, CsvRowHoldsEveryQuantity) {
  OutputFormat csv;
  csv.file = FileKind::Csv;
  EXPECT_EQ(SweepHeader(csv, 2, Values(), {}),
            "Frequency (Hz),SWR,Return loss (dB),R (Ohm),X (Ohm),|Z| (Ohm),S11 real,S11 imaginary\r\n");

  const std::complex<double> s = (std::complex<double>(25, 10) - 50.0) / (std::complex<double>(25, 10) + 50.0);
  const std::vector<std::string> fields = Fields(Line(csv, 14200000, {25, 10}), ',');
  ASSERT_EQ(fields.size(), 8u);
  EXPECT_EQ(fields[0], "14200000");
  EXPECT_NEAR(Parsed(fields[1]), (1 + std::abs(s)) / (1 - std::abs(s)), 1e-13);
  EXPECT_NEAR(Parsed(fields[2]), -20 * std::log10(std::abs(s)), 1e-12);
  EXPECT_EQ(fields[3], "25");
  EXPECT_EQ(fields[4], "10");
  EXPECT_EQ(Parsed(fields[5]), std::hypot(25.0, 10.0));
  // The same doubles the default file rounds to four decimals.
  const Reflection s11 = S11({25, 10}, 50);
  EXPECT_EQ(Parsed(fields[6]), s11.real);
  EXPECT_EQ(Parsed(fields[7]), s11.imaginary);

  // A short circuit: total reflection; Z = -Z0: nothing computable but |Z|.
  EXPECT_EQ(Line(csv, 1, {0, 0}), "1,inf,0,0,0,0,-1,0\r\n");
  EXPECT_EQ(Line(csv, 2, {-50, 0}), "2,,,-50,0,50,,\r\n");
  // An infinite R leaves S11 undefined, its imaginary part included.
  EXPECT_EQ(Line(csv, 3, {INFINITY, 10}), "3,,,inf,10,inf,,\r\n");
}

TEST(SweepText, MetadataLinesComeBeforeTheOptionLineAndCannotBreakTheFile) {
  OutputFormat format;
  format.metadata = true;
  CalibrationValues values = Values();
  const SweepProvenance provenance{"field\\day.lobeset", "Instrument: QZ-13; note\r\n# MHz Z RI R 1\x01\xE9", false};
  const std::string header = SweepHeader(format, 2, values, provenance);
  const KindCalibration used = ForKind(values, 2);
  EXPECT_EQ(header,
            "! Touchstone file converted from .lobeset by convertLobeset (Kestrane QZ-13 antenna analyzer)\r\n"
            "! Source: field\\\\day.lobeset\r\n"
            "! Analyzer: QZ-13, carried over (the archive names none)\r\n"
            "! Calibration: Rswr=50 Ccon=" +
                FormatGeneral(used.Ccon) + " Lcon=" + FormatGeneral(used.Lcon) + " Cser=" + FormatGeneral(used.Cser) +
                " CompCon=" + std::to_string(used.CompCon) +
                " Rup=43.53 Uopen=1.852\r\n"
                "! Converter: convertLobeset " +
                ProgramVersionText() +
                "\r\n"
                "! Description: Instrument: QZ-13; note\\r\\n# MHz Z RI R 1\\x01\\xE9\r\n"
                "# MHz S RI R 50\r\n"
                "! Format: Frequency S-real S-imaginary (normalized to 50 Ohm)\r\n");

  const std::string longText(kMaxDescriptionInMetadata + 5, 'a');
  const std::string cut = SweepHeader(format, 2, values, {"a.lobeset", longText, true});
  EXPECT_NE(cut.find("! Description: " + std::string(kMaxDescriptionInMetadata, 'a') + " [5 more bytes left out]\r\n"),
            std::string::npos);
  EXPECT_NE(cut.find("! Analyzer: QZ-13, named in the archive\r\n"), std::string::npos);
}

// Through the file writer: the default format is the default file, byte for
// byte, for every kind; metadata adds lines and changes none.
TEST(SweepText, DefaultFormatWritesTheDefaultFileForEveryKind) {
  ScratchFolder scratch;
  const auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (InstrumentKind kind = 0; kind < kInstrumentKindCount; ++kind) {
    std::vector<CLobeSet> points;
    for (const tools::ArchivePoint& p : tools::SyntheticSweep(kind, 50, 1000000, 30000000)) {
      points.emplace_back(p.frequency, p.payload);
    }
    const CalibrationValues values = Values();
    ASSERT_TRUE(WriteTouchstone(points, kind, values, scratch / "plain.s1p").ok());
    for (const bool metadata : {false, true}) {
      OutputFormat format;
      format.metadata = metadata;
      auto created = TouchstoneFileWriter::Create(scratch / "format.s1p", kind, values, format, {"x", "y", true});
      ASSERT_TRUE(created.ok());
      ASSERT_TRUE(created->Add(points).ok());
      ASSERT_TRUE(created->Commit().ok());
      std::string written = read(scratch / "format.s1p");
      if (metadata) {
        // Drop the five comment lines after the first line.
        std::size_t at = written.find("\r\n") + 2;
        for (int i = 0; i < 5; ++i) {
          const std::size_t end = written.find("\r\n", at);
          ASSERT_EQ(written.compare(at, 2, "! "), 0);
          written.erase(at, end + 2 - at);
        }
      }
      EXPECT_EQ(written, read(scratch / "plain.s1p")) << "kind " << kind << (metadata ? " with metadata" : "");
    }
  }
}

}  // namespace
}  // namespace lobeset
