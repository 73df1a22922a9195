// End to end for every instrument kind: archive bytes -> document ->
// Touchstone text, checked against S11 worked out here from the point
// records' own R and X.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "conversion/document.h"
#include "impedance/calculate.h"
#include "tests/support/archive_writer.h"
#include "tests/support/scratch_folder.h"
#include "touchstone/touchstone.h"

namespace lobeset {
namespace {

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string S11Field(double value) { return std::isnan(value) ? "0" : Format("%.4f", value); }

// The data line of one point, from R and X by S11 = (Z - Z0) / (Z + Z0).
std::string ExpectedDataLine(const CLobeSet& point, InstrumentKind kind, const CalibrationValues& values) {
  const double r = Calculate(point, kind, values, kCodeResistance);
  const double x = Calculate(point, kind, values, kCodeReactance);
  const double z0 = values.Rswr;
  const double d = (z0 + r) * (z0 + r) + x * x;
  const double re = (x * x + (r * r - z0 * z0)) / d;
  const double im = (x * (z0 + z0)) / d;
  return Format("%.06f", static_cast<double>(point.m_frequency) / 1e6) + " " + S11Field(re) + " " + S11Field(im);
}

std::string ExpectedFirstLine(InstrumentKind kind) {
  const std::string name(DisplayName(kind));
  const std::string source =
      kind == kImportedDataKind ? " (" + name + ")" : " (Kestrane " + name + " antenna analyzer)";
  return "! Touchstone file converted from .lobeset by convertLobeset" + source;
}

// Lines of a CR LF text whose last line is terminated too.
std::vector<std::string> CrLfLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "text after the last CR LF";
  return lines;
}

TEST(AllKinds, ArchiveToTouchstoneMatchesTheFamilyFormulas) {
  testing::ScratchFolder folder;
  ConversionSession session;
  const CalibrationValues& values = session.Calibration();
  for (InstrumentKind kind = 0; kind < kInstrumentKindCount; ++kind) {
    SCOPED_TRACE(::testing::Message() << "kind " << kind << " (" << DisplayName(kind) << ")");
    tools::ArchiveContents contents;
    contents.points = tools::SyntheticSweep(kind, 4, 1800000, 30000000);
    // An all-zero record: NaN for the gain-phase kinds, written as "0".
    contents.points.push_back(tools::ArchivePoint{});
    contents.description = tools::DescriptionNaming(kind);
    const std::string name = "kind" + std::to_string(kind);
    ASSERT_TRUE(tools::WriteFile(folder / (name + ".lobeset"), tools::EncodeArchive(contents)));

    CconvertLobesetDoc doc(session);
    const Status loaded = doc.OnOpenDocument(folder / (name + ".lobeset"));
    ASSERT_TRUE(loaded.ok()) << Message(loaded);
    ASSERT_EQ(session.CurrentInstrumentKind(), kind);
    ASSERT_EQ(doc.m_points.size(), contents.points.size());

    const Status written = WriteTouchstone(&doc, folder / (name + ".s1p"));
    ASSERT_TRUE(written.ok()) << Message(written);
    const std::vector<std::string> lines = CrLfLines(folder / (name + ".s1p"));
    ASSERT_EQ(lines.size(), 3 + contents.points.size());
    EXPECT_EQ(lines[0], ExpectedFirstLine(kind));
    for (std::size_t i = 0; i < contents.points.size(); ++i) {
      const CLobeSet point(contents.points[i].frequency, contents.points[i].payload);
      EXPECT_EQ(lines[3 + i], ExpectedDataLine(point, kind, values)) << "point " << i;
    }
  }
}

}  // namespace
}  // namespace lobeset
