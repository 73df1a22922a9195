// Reading Touchstone files: our own files in every layout, texts written
// by hand from the format's rules, and the lines the reader refuses.
#include "touchstone/touchstone_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <string>
#include <vector>

#include "impedance/calculate.h"
#include "impedance/reflection.h"
#include "preview/preview_texts.h"
#include "preview/touchstone_preview.h"
#include "tests/support/archive_writer.h"
#include "tests/support/memory_sink.h"
#include "tests/support/scratch_folder.h"
#include "touchstone/sweep_text.h"
#include "touchstone/touchstone.h"

namespace lobeset {
namespace {

using C = std::complex<double>;

constexpr InstrumentKind kKind = 2;  // a gain-phase kind: S11 spread over the whole chart

// The text our writer makes of `points` in `format`.
std::string Written(const std::vector<CLobeSet>& points, const CalibrationValues& values, const OutputFormat& format) {
  testing::MemorySink sink;
  TouchstoneFileWriter writer =
      TouchstoneFileWriter::Create(sink, kKind, values, format, {"a.lobeset", "Instrument: QZ-13\nline two", true});
  EXPECT_TRUE(writer.Add(points).ok());
  EXPECT_TRUE(writer.Commit().ok());
  return sink.Bytes();
}

// Read back, a file written by us holds the frequencies exactly (they are
// printed exactly; reading multiplies by the unit, within 1e-9 Hz
// relative), and S11 within what was printed: the default layout rounds
// each part to four decimals (0.5e-4); the others print the shortest text
// of each double, so only the arithmetic of MA, DB and Z on either side
// remains (1e-12).
TEST(TouchstoneReader, ReadsOurFilesInEveryLayout) {
  CalibrationValues values = EffectiveDefaults();
  values.Rswr = 75;
  std::vector<CLobeSet> points;
  for (const tools::ArchivePoint& p : tools::SyntheticSweep(kKind, 101, 100000, 450000000)) {
    points.emplace_back(p.frequency, p.payload);
  }

  std::vector<OutputFormat> formats(2);
  formats[1].metadata = true;
  for (const NetworkParameter parameter : {NetworkParameter::S, NetworkParameter::Z}) {
    for (const TouchstoneData data :
         {TouchstoneData::RealImaginary, TouchstoneData::MagnitudeAngle, TouchstoneData::DecibelAngle}) {
      for (const FrequencyUnit unit : {FrequencyUnit::Hz, FrequencyUnit::KHz, FrequencyUnit::MHz, FrequencyUnit::GHz}) {
        for (const bool metadata : {false, true}) {
          OutputFormat& format = formats.emplace_back();
          format.data = data;
          format.parameter = parameter;
          format.unit = unit;
          format.metadata = metadata;
        }
      }
    }
  }

  for (const OutputFormat& format : formats) {
    SCOPED_TRACE(std::string(NameOf(format.parameter)) + " " + std::string(NameOf(format.data)) + " " +
                 std::string(NameOf(format.unit)) + (format.metadata ? " with metadata" : ""));
    const Result<TouchstoneSweep> read = ReadTouchstoneText(Written(points, values, format), TouchstonePorts::One);
    ASSERT_TRUE(read.ok()) << Message(read.status());
    EXPECT_EQ(read->referenceOhms, 75);
    ASSERT_EQ(read->frequenciesHz.size(), points.size());
    ASSERT_EQ(read->s11.size(), points.size());
    const double tolerance = format.HasDefaultDataLines() ? 0.5e-4 + 1e-12 : 1e-12;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Reflection want = S11(CalculateImpedance(points[i], kKind, values), values.Rswr);
      EXPECT_NEAR(read->frequenciesHz[i], points[i].m_frequency, 1e-9 * points[i].m_frequency) << i;
      EXPECT_NEAR(read->s11[i].real(), want.real, tolerance) << i;
      EXPECT_NEAR(read->s11[i].imag(), want.imaginary, tolerance) << i;
    }
  }
}

struct Example {
  const char* name;
  std::string text;
  TouchstonePorts ports;
  double referenceOhms;
  std::vector<double> hz;
  std::vector<C> s11;
};

TEST(TouchstoneReader, ReadsTheFormatsExamples) {
  const double third = 1.0 / 3;
  const Example examples[] = {
      {"no option line: GHz S MA R 50", "1 0.5 90\n", TouchstonePorts::One, 50, {1e9}, {{0, 0.5}}},
      {"empty file", "", TouchstonePorts::One, 50, {}, {}},
      {"lower case, comments, blank lines and tabs",
       "! a comment\n\n# mhz s ri r 75 ! trailing comment\n\t1.5\t0.1  -0.2 ! point\n\n2 0 0\n",
       TouchstonePorts::One,
       75,
       {1.5e6, 2e6},
       {{0.1, -0.2}, {0, 0}}},
      {"fields in any order, the rest at defaults",
       "# R 100 RI\n2 0.25 0.5\n",
       TouchstonePorts::One,
       100,
       {2e9},
       {{0.25, 0.5}}},
      {"the last field of a kind counts, however many",
       "# MHz S MHz S MHz S MHz S MHz S MHz Y Hz S RI\n7 0.1 0\n",
       TouchstonePorts::One,
       50,
       {7},
       {{0.1, 0}}},
      {"Z normalised to R", "# kHz Z RI R 25\n3 1 1\n", TouchstonePorts::One, 25, {3e3}, {{0.2, 0.4}}},
      {"Y in MA", "# Hz Y MA\n4 2 0\n", TouchstonePorts::One, 50, {4}, {{-third, 0}}},
      {"DB", "# MHz S DB R 50\n5 -20 180\n", TouchstonePorts::One, 50, {5e6}, {{-0.1, 0}}},
      {"later option lines are ignored",
       "# MHz RI\n1 0.1 0.2\n# Hz MA R 10\n2 0.3 0.4\n",
       TouchstonePorts::One,
       50,
       {1e6, 2e6},
       {{0.1, 0.2}, {0.3, 0.4}}},
      {"number forms", "# Hz RI\n+1.5E+02 .5 -0.25e0\n", TouchstonePorts::One, 50, {150}, {{0.5, -0.25}}},
      {"CR LF, no line end at the end",
       "# Hz RI\r\n1 0.1 0.2\r\n2 0.3 0.4",
       TouchstonePorts::One,
       50,
       {1, 2},
       {{0.1, 0.2}, {0.3, 0.4}}},
      {"two-port S: the first pair, the noise section ends the data",
       "# GHz S RI R 50\n"
       "1 0.1 0.2 0.9 0 0.9 0 0.3 0.4\n"
       "2 0.5 0.6 0.8 0 0.8 0 0.3 0.4\n"
       "! noise parameters\n"
       "1 2.0 0.5 90 0.3\n"
       "2 2.5 0.4 80 0.3\n",
       TouchstonePorts::Two,
       50,
       {1e9, 2e9},
       {{0.1, 0.2}, {0.5, 0.6}}},
      {"two-port Z: S11 of the whole matrix",
       "# MHz Z RI\n1 2 0 1 0 1 0 1 0\n",
       TouchstonePorts::Two,
       50,
       {1e6},
       {{0.2, 0}}},
      {"two-port Y", "# MHz Y RI\n1 2 0 0 0 0 0 0 0\n", TouchstonePorts::Two, 50, {1e6}, {{-third, 0}}},
  };
  for (const Example& example : examples) {
    SCOPED_TRACE(example.name);
    const Result<TouchstoneSweep> read = ReadTouchstoneText(example.text, example.ports);
    ASSERT_TRUE(read.ok()) << Message(read.status());
    EXPECT_EQ(read->referenceOhms, example.referenceOhms);
    EXPECT_EQ(read->frequenciesHz, example.hz);
    ASSERT_EQ(read->s11.size(), example.s11.size());
    for (std::size_t i = 0; i < example.s11.size(); ++i) {
      EXPECT_NEAR(read->s11[i].real(), example.s11[i].real(), 1e-12) << i;
      EXPECT_NEAR(read->s11[i].imag(), example.s11[i].imag(), 1e-12) << i;
    }
  }
}

TEST(TouchstoneReader, NamesTheLineItRefuses) {
  const struct {
    std::string text;
    TouchstonePorts ports;
    std::string message;
  } cases[] = {
      {"# MHz RI\n1 0.5\n", TouchstonePorts::One, "Line 2: expected 3 numbers, found 2."},
      {"1 2 3 4 5 6 7 8 9 10 11 12\n", TouchstonePorts::One, "Line 1: expected 3 numbers, found 12."},
      {"1 0 0 0 0 0 0 0\n", TouchstonePorts::Two, "Line 1: expected 9 numbers, found 8."},
      {"! c\r\n\r\n# MHz\r\n1 0\r\n", TouchstonePorts::One, "Line 4: expected 3 numbers, found 2."},
      {"1 abc 3\n", TouchstonePorts::One, "Line 1: \"abc\" is not a number."},
      {"1 nan 0\n", TouchstonePorts::One, "Line 1: \"nan\" is not a number."},
      {"1 -inf 0\n", TouchstonePorts::One, "Line 1: \"-inf\" is not a number."},
      {"1 0x10 0\n", TouchstonePorts::One, "Line 1: \"0x10\" is not a number."},
      {"1 1,5 0\n", TouchstonePorts::One, "Line 1: \"1,5\" is not a number."},
      {"1 \x01 0\n", TouchstonePorts::One, "Line 1: \"\\x01\" is not a number."},
      {"1 " + std::string(100, 'x') + " 0\n", TouchstonePorts::One,
       "Line 1: \"" + std::string(32, 'x') + "...\" is not a number."},
      {"1 1e999 0\n", TouchstonePorts::One, "Line 1: \"1e999\" is too large a number."},
      {"-1 0 0\n", TouchstonePorts::One, "Line 1: the frequency \"-1\" is negative or too large."},
      {"1e300 0 0\n", TouchstonePorts::One, "Line 1: the frequency \"1e300\" is negative or too large."},
      {"# THz\n", TouchstonePorts::One,
       "Line 1: \"THz\" is not an option; the option line takes a frequency unit (Hz, kHz, MHz, GHz), a parameter "
       "(S, Y, Z), a format (RI, MA, DB) and R with the reference resistance."},
      {"# MHz R\n", TouchstonePorts::One, "Line 1: \"R\" needs the reference resistance after it."},
      {"# R -5\n", TouchstonePorts::One, "Line 1: the reference resistance \"-5\" is not a positive number."},
      {"# R 0\n", TouchstonePorts::One, "Line 1: the reference resistance \"0\" is not a positive number."},
      {"# R ohms\n", TouchstonePorts::One, "Line 1: the reference resistance \"ohms\" is not a positive number."},
      {"# H RI\n", TouchstonePorts::Two, "Line 1: \"H\" parameters are not read; only S, Y and Z are."},
      {"[Version] 2.0\n", TouchstonePorts::One, "Line 1: Touchstone 2 keywords such as \"[Version]\" are not read."},
  };
  for (const auto& c : cases) {
    const Result<TouchstoneSweep> read = ReadTouchstoneText(c.text, c.ports);
    ASSERT_FALSE(read.ok()) << c.text;
    EXPECT_EQ(read.status().code, ErrorCode::BadText);
    EXPECT_EQ(Message(read.status()), c.message);
  }
}

// A source that claims more bytes than a Touchstone file may have: refused
// before a byte is read or a buffer allocated.
class HugeSource final : public ByteSource {
 public:
  std::uint64_t Size() const override { return kMaxTouchstoneFileBytes + 1; }
  Status ReadAt(std::uint64_t, std::span<std::uint8_t>) const override {
    ADD_FAILURE() << "read";
    return Status::Failure(ErrorCode::UnexpectedFileFormat);
  }
};

TEST(TouchstoneReader, RefusesFilesOverTheLimitUnread) {
  const Result<TouchstoneSweep> read = ReadTouchstone(HugeSource(), TouchstonePorts::One);
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(Message(read.status()), "The file holds 268435457 bytes; Touchstone files over 256 MiB are not read.");
}

TEST(TouchstoneReader, ReadsFilesByTheirExtension) {
  testing::ScratchFolder folder;
  const std::string rows = "# GHz S RI\n1 0.1 0.2 0.9 0 0.9 0 0.3 0.4\n";
  ASSERT_TRUE(tools::WriteFile((folder / "amp.S2P"), std::vector<std::uint8_t>(rows.begin(), rows.end())));
  const Result<TouchstoneSweep> twoPort = ReadTouchstoneFile((folder / "amp.S2P"));
  ASSERT_TRUE(twoPort.ok()) << Message(twoPort.status());
  EXPECT_EQ(twoPort->s11, std::vector<C>{C(0.1, 0.2)});

  ASSERT_TRUE(tools::WriteFile((folder / "amp.s1p"), std::vector<std::uint8_t>(rows.begin(), rows.end())));
  const Result<TouchstoneSweep> onePort = ReadTouchstoneFile((folder / "amp.s1p"));
  ASSERT_FALSE(onePort.ok());
  EXPECT_EQ(Message(onePort.status()), "Line 2: expected 3 numbers, found 9.");

  const Result<TouchstoneSweep> missing = ReadTouchstoneFile((folder / "none.s1p"));
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.status().code, ErrorCode::FileError);
  EXPECT_EQ(missing.status().cause, FileErrorCause::FileNotFound);
}

TEST(TouchstoneReader, ChangesTheReferenceWithoutChangingTheLoad) {
  for (const C z : {C(50, 0), C(10, -30), C(200, 75), C(0, 0), C(1e-3, 1e3)}) {
    const C at50 = (z - 50.0) / (z + 50.0);
    const C at75 = S11AgainstReference(at50, 50, 75);
    EXPECT_NEAR(std::abs(at75 - (z - 75.0) / (z + 75.0)), 0, 1e-12) << z;
    EXPECT_NEAR(std::abs(S11AgainstReference(at75, 75, 50) - at50), 0, 1e-12) << z;
  }
  EXPECT_EQ(S11AgainstReference(C(1, 0), 50, 75), C(1, 0));  // an open circuit
}

// The preview's point of a file is the one of the same load in an archive:
// impedance, S11 at the preview's reference, SWR, and the minimum and bands.
TEST(TouchstoneReader, GivesThePreviewItsPoints) {
  TouchstoneSweep sweep;
  sweep.referenceOhms = 50;
  const std::vector<C> loads{C(20, -40), C(70, 5), C(75, 0), C(90, 20), C(400, 300)};
  for (std::size_t i = 0; i < loads.size(); ++i) {
    sweep.frequenciesHz.push_back(14e6 + 1e5 * static_cast<double>(i));
    sweep.s11.push_back((loads[i] - 50.0) / (loads[i] + 50.0));
  }
  const SweepPreview preview = PreviewOfTouchstone(sweep, 75);
  EXPECT_EQ(preview.referenceOhms, 75);
  ASSERT_EQ(preview.points.size(), loads.size());
  for (std::size_t i = 0; i < loads.size(); ++i) {
    const PreviewPoint& p = preview.points[i];
    const Reflection want = S11({loads[i].real(), loads[i].imag()}, 75);
    EXPECT_EQ(p.frequencyMHz, sweep.frequenciesHz[i] / 1e6);
    EXPECT_NEAR(p.R, loads[i].real(), 1e-9);
    EXPECT_NEAR(p.X, loads[i].imag(), 1e-9);
    EXPECT_NEAR(p.s11Re, want.real, 1e-12);
    EXPECT_NEAR(p.s11Im, want.imaginary, 1e-12);
    EXPECT_NEAR(p.swr, StandingWaveRatio(Magnitude(want)), 1e-9);
  }
  EXPECT_EQ(preview.minimumSwrIndex, 2u);
  ASSERT_EQ(preview.swrBands.size(), 1u);
  EXPECT_EQ(preview.swrBands[0].first, 1u);
  EXPECT_EQ(preview.swrBands[0].last, 3u);
}

// Its texts name the file as the source, where an archive's name its analyzer.
TEST(TouchstoneReader, APreviewOfAFileNamesNoAnalyzer) {
  TouchstoneSweep sweep;
  sweep.frequenciesHz = {7e6};
  sweep.s11 = {C(0.2, 0)};
  const SweepPreview preview = PreviewOfTouchstone(sweep, 50);
  EXPECT_EQ(texts::AnalyzerText(preview), "Touchstone file");
  EXPECT_EQ(texts::SummariseSweep("model.s1p", preview, 2).analyzer, "Touchstone file");

  const SweepPreview empty = PreviewOfTouchstone(TouchstoneSweep{}, 50);
  EXPECT_EQ(texts::EmptySweepText(empty), "This file holds no points.");
  EXPECT_EQ(texts::MinimumSwrText(empty), "This file holds no points.");
}

}  // namespace
}  // namespace lobeset
