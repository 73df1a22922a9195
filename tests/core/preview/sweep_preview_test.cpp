// The preview of a sweep: the S11 its Touchstone file would hold, SWR and
// return loss, the minimum-SWR point, the SWR <= 2 bands, and the kind used,
// without touching the process-wide current kind.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "impedance/calculate.h"
#include "preview/sweep_preview.h"
#include "tests/support/archive_writer.h"
#include "tests/support/preview_fixture.h"
#include "tests/support/scratch_folder.h"
#include "touchstone/number_text.h"
#include "touchstone/touchstone.h"

namespace lobeset {
namespace {

using testing::PreviewOfArchive;

constexpr InstrumentKind kQz16 = 5;  // direct impedance, no compensation by default
constexpr InstrumentKind kQz18 = 7;  // direct impedance, stored calibration values
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<CLobeSet> Records(const std::vector<tools::ArchivePoint>& points) {
  std::vector<CLobeSet> records;
  for (const auto& p : points) records.emplace_back(p.frequency, p.payload);
  return records;
}

// Points at 1, 2, 3, ... MHz holding the given R and X.
std::vector<CLobeSet> Impedances(const std::vector<std::pair<double, double>>& rx) {
  std::vector<CLobeSet> records;
  std::uint32_t hz = 1'000'000;
  for (const auto& [r, x] : rx) {
    records.emplace_back(hz, tools::DirectImpedancePayload(r, x));
    hz += 1'000'000;
  }
  return records;
}

TEST(SweepPreview, ResonantSweepHasItsMinimumAtTheCentreWithTheSwrOf45Ohms) {
  // Resonant at 14 MHz with R = 45 ohms; point 100 of 201 is exactly 14 MHz.
  const auto records = Records(tools::SyntheticSweep(kQz16, 201, 13'000'000, 15'000'000));
  const CalibrationValues values = EffectiveDefaults();

  const SweepPreview preview = PreviewOfArchive(records, tools::DescriptionNaming(kQz16), 0, values);

  ASSERT_EQ(preview.points.size(), 201u);
  ASSERT_TRUE(preview.minimumSwrIndex.has_value());
  EXPECT_EQ(*preview.minimumSwrIndex, 100u);
  const PreviewPoint& best = preview.points[100];
  EXPECT_EQ(best.frequencyMHz, 14.0);
  EXPECT_NEAR(best.R, 45.0, 1e-9);
  EXPECT_NEAR(best.swr, 50.0 / 45.0, 1e-9);
  EXPECT_NEAR(best.returnLossDb, -20 * std::log10(5.0 / 95.0), 1e-9);
  EXPECT_EQ(preview.undefinedPoints, 0u);

  // SWR <= 2 against 50 ohms with R = 45 holds exactly where |X| <= sqrt(1100):
  // one band around the centre, its edges the outermost points inside.
  ASSERT_EQ(preview.swrBands.size(), 1u);
  const SwrBand& band = preview.swrBands[0];
  EXPECT_EQ(BandAroundMinimum(preview), &band);
  for (std::size_t i = 0; i < preview.points.size(); ++i) {
    const bool inside = std::fabs(preview.points[i].X) <= std::sqrt(1100.0);
    EXPECT_EQ(inside, band.first <= i && i <= band.last) << "point " << i << " X " << preview.points[i].X;
  }
  EXPECT_EQ(band.lowMHz, preview.points[band.first].frequencyMHz);
  EXPECT_EQ(band.highMHz, preview.points[band.last].frequencyMHz);
}

TEST(SweepPreview, ImpedanceAndS11AreBitForBitTheConversionsValues) {
  // Kind 7 with compensation on, so R and X differ from the stored ones, and
  // an unusual Z0: the preview must follow the same values a conversion reads.
  CalibrationValues values = EffectiveDefaults();
  values.CompCon[kQz18] = 1;
  values.Ccon[kQz18] = 2.5;
  values.Lcon[kQz18] = 7;
  values.Rswr = 75;
  const auto records = Records(tools::SyntheticSweep(kQz18, 64, 3'500'000, 29'700'000));

  const SweepPreview preview = PreviewOfArchive(records, tools::DescriptionNaming(kQz18), 0, values);

  EXPECT_EQ(preview.referenceOhms, 75.0);
  ASSERT_EQ(preview.points.size(), records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const double r = Calculate(records[i], kQz18, values, kCodeResistance);
    const double x = Calculate(records[i], kQz18, values, kCodeReactance);
    // The Touchstone data line's formula, spelled out.
    const double z0 = values.Rswr;
    const double d = (z0 + r) * (z0 + r) + x * x;
    const PreviewPoint& p = preview.points[i];
    EXPECT_EQ(p.frequencyMHz, records[i].m_frequency / 1e6) << i;
    EXPECT_EQ(p.R, r) << i;
    EXPECT_EQ(p.X, x) << i;
    EXPECT_EQ(p.s11Re, (x * x + (r * r - z0 * z0)) / d) << i;
    EXPECT_EQ(p.s11Im, (x * (z0 + z0)) / d) << i;
  }
}

TEST(SweepPreview, S11MatchesTheTouchstoneFileWrittenForTheSamePoints) {
  // Every family, and a point whose S11 is undefined (written as 0).
  testing::ScratchFolder folder;
  for (InstrumentKind kind : {0, 1, 2, 4, kQz18}) {
    SCOPED_TRACE(kind);
    std::vector<CLobeSet> records = Records(tools::SyntheticSweep(kind, 40, 1'800'000, 29'700'000));
    records.emplace_back(30'000'000, tools::DirectImpedancePayload(kNaN, kNaN));
    const CalibrationValues values = EffectiveDefaults();
    const std::string path = folder / ("kind" + std::to_string(kind) + ".s1p");
    ASSERT_TRUE(WriteTouchstone(records, kind, values, path).ok());
    const SweepPreview preview = PreviewOfArchive(records, tools::DescriptionNaming(kind), 0, values);

    std::ifstream file(path, std::ios::binary);
    std::string line;
    for (int header = 0; header < 3; ++header) std::getline(file, line);
    auto field = [](double value) {
      if (std::isnan(value)) return std::string("0");
      char text[kFixedBufferSize];
      return std::string(text, FormatFixed(text, value, 4));
    };
    for (std::size_t i = 0; i < preview.points.size(); ++i) {
      ASSERT_TRUE(std::getline(file, line)) << "line of point " << i;
      const std::string written = line.substr(line.find(' ') + 1);
      const PreviewPoint& p = preview.points[i];
      EXPECT_EQ(written, field(p.s11Re) + " " + field(p.s11Im) + "\r") << "point " << i;
    }
  }
}

TEST(SweepPreview, SwrReturnLossAndBandsFollowTheReflection) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> rx;
    double z0;
    std::optional<std::size_t> minimum;
    std::vector<std::pair<std::size_t, std::size_t>> bands;
    std::size_t undefined;
  };
  const std::vector<Case> cases = {
      {"two bands; the first of two equal minima wins",
       {{200, 0}, {60, 0}, {50, 0}, {300, 0}, {500, 300}, {50, 0}, {99, 0}, {101, 0}},
       50,
       2,
       {{1, 2}, {5, 6}},
       0},
      {"SWR of 2 is inside the band", {{100, 0}, {30, 0}, {24, 0}}, 50, 1, {{0, 1}}, 0},
      {"an undefined point splits a band and is never the minimum",
       {{55, 0}, {kNaN, 0}, {50.5, 0}, {kNaN, kNaN}},
       50,
       2,
       {{0, 0}, {2, 2}},
       2},
      {"nothing below 2", {{500, 0}, {5, 400}}, 50, 0, {}, 0},
      {"a negative reference makes every |S11| at least 1", {{45, 0}, {30, 0}}, -50, std::nullopt, {}, 0},
      {"no points", {}, 50, std::nullopt, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CalibrationValues values = EffectiveDefaults();
    values.Rswr = c.z0;
    const SweepPreview preview = PreviewOfArchive(Impedances(c.rx), "", kQz16, values);

    EXPECT_EQ(preview.minimumSwrIndex, c.minimum);
    std::vector<std::pair<std::size_t, std::size_t>> bands;
    for (const SwrBand& band : preview.swrBands) bands.emplace_back(band.first, band.last);
    EXPECT_EQ(bands, c.bands);
    EXPECT_EQ(preview.undefinedPoints, c.undefined);

    for (const PreviewPoint& p : preview.points) {
      const double gamma = std::hypot(p.s11Re, p.s11Im);
      if (std::isnan(gamma)) {
        EXPECT_TRUE(std::isnan(p.swr));
        continue;
      }
      EXPECT_NEAR(p.gamma, gamma, 1e-15);
      EXPECT_NEAR(p.returnLossDb, -20 * std::log10(gamma), 1e-9);
      if (gamma >= 1)
        EXPECT_EQ(p.swr, std::numeric_limits<double>::infinity());
      else
        EXPECT_NEAR(p.swr, (1 + gamma) / (1 - gamma), 1e-9);
    }
  }
}

TEST(SweepPreview, KindComesFromTheDescriptionOrTheCallersFallback) {
  struct Case {
    const char* name;
    std::optional<std::string> description;
    InstrumentKind kind;
    bool named;
  };
  const std::vector<Case> cases = {
      {"named", tools::DescriptionNaming(kQz18), kQz18, true},
      {"imported data", tools::DescriptionNaming(kImportedDataKind), kImportedDataKind, true},
      {"marker without a known name", std::string("Instrument: QZ-99; Date: 2020-05-27"), 2, false},
      {"no marker", std::string("field day"), 2, false},
      {"no description (zero-length file)", std::nullopt, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<CLobeSet> points = c.description ? Impedances({{50, 0}}) : std::vector<CLobeSet>{};
    const SweepPreview preview = PreviewOfArchive(points, c.description, /*kindIfUnnamed=*/2, EffectiveDefaults());
    EXPECT_EQ(preview.kind, c.kind);
    EXPECT_EQ(preview.kindNamedByArchive, c.named);
  }
}

TEST(SweepPreview, LoadingReadsTheFile) {
  testing::ScratchFolder folder;
  const std::string named = folder / "named.lobeset";
  const std::string truncated = folder / "truncated.lobeset";
  tools::ArchiveContents contents;
  contents.points = tools::SyntheticSweep(kQz18, 11, 7'000'000, 7'200'000);
  contents.description = tools::DescriptionNaming(kQz18);
  std::vector<std::uint8_t> bytes = tools::EncodeArchive(contents);
  ASSERT_TRUE(tools::WriteFile(named, bytes));
  bytes.resize(2 + 56 * 5);
  ASSERT_TRUE(tools::WriteFile(truncated, bytes));

  const Result<SweepPreview> loaded = LoadSweepPreview(named, 3, EffectiveDefaults());
  ASSERT_TRUE(loaded.ok()) << Message(loaded.status());
  EXPECT_EQ(loaded->kind, kQz18);
  EXPECT_EQ(loaded->points.size(), 11u);
  EXPECT_EQ(loaded->minimumSwrIndex, 5u);

  const Result<SweepPreview> failed = LoadSweepPreview(truncated, 3, EffectiveDefaults());
  EXPECT_EQ(Message(failed.status()), "Unexpected file format.");

  const Result<SweepPreview> missing = LoadSweepPreview(folder / "missing.lobeset", 3, EffectiveDefaults());
  EXPECT_EQ(Message(missing.status()), folder / "missing.lobeset" + " was not found.");
}

// The first picture of a long sweep: points spread evenly from the first to
// the last, each with the values the whole preview has for it; a sweep with
// no more points than asked for gives every one.
TEST(SweepPreview, SampleTakesPointsByTheirPlace) {
  tools::ArchiveContents contents;
  contents.points = tools::SyntheticSweep(kQz18, 1'001, 7'000'000, 7'200'000);
  contents.description = tools::DescriptionNaming(kQz18);
  contents.countForm = tools::CountForm::Long;
  const std::vector<std::uint8_t> bytes = tools::EncodeArchive(contents);
  const MemoryByteSource source(bytes);
  const Result<SweepPreview> whole = LoadSweepPreview(source, 3, EffectiveDefaults());
  ASSERT_TRUE(whole.ok());
  const auto same = [](const PreviewPoint& a, const PreviewPoint& b) {
    return std::memcmp(&a, &b, sizeof(PreviewPoint)) == 0;
  };

  const Result<SweepPreview> sample = SampleSweepPreview(source, 11, 3, EffectiveDefaults());
  ASSERT_TRUE(sample.ok()) << Message(sample.status());
  EXPECT_EQ(sample->kind, kQz18);
  ASSERT_EQ(sample->points.size(), 11u);
  for (std::size_t k = 0; k < 11; ++k) EXPECT_TRUE(same(sample->points[k], whole->points[100 * k])) << "sample " << k;

  const Result<SweepPreview> all = SampleSweepPreview(source, 5'000, 3, EffectiveDefaults());
  ASSERT_TRUE(all.ok());
  ASSERT_EQ(all->points.size(), whole->points.size());
  for (std::size_t i = 0; i < all->points.size(); ++i) EXPECT_TRUE(same(all->points[i], whole->points[i])) << i;

  std::vector<std::uint8_t> truncated = bytes;
  truncated.resize(truncated.size() - 3);
  EXPECT_EQ(Message(SampleSweepPreview(MemoryByteSource(truncated), 11, 3, EffectiveDefaults()).status()),
            "Unexpected file format.");
}

}  // namespace
}  // namespace lobeset
