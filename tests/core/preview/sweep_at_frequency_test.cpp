// Sweeps read at a frequency between their points, their difference from
// another sweep, and the texts of a comparison: on sweeps of a few points
// whose S11 is chosen so that every value can be worked out by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <optional>
#include <string>
#include <vector>

#include "preview/comparison_texts.h"
#include "preview/sweep_at_frequency.h"

namespace lobeset {
namespace {

using Complex = std::complex<double>;

struct Sweep {
  std::vector<PreviewPoint> points;
  std::vector<std::size_t> order;
  double z0 = 50;

  Sweep(std::vector<std::pair<double, Complex>> s11, double referenceOhms = 50) : z0(referenceOhms) {
    for (const auto& [mhz, gamma] : s11) points.push_back(PreviewOfReflection(mhz, gamma, z0));
    order = FrequencyOrderOf(points);
  }
  [[nodiscard]] OrderedSweep view() const { return {points, order, z0}; }
};

// 10, 20 and 30 MHz: matched, then 0.5, then -0.5j.
const Sweep kRising({{10, 0}, {20, 0.5}, {30, Complex(0, -0.5)}});

TEST(FrequencyOrderOf, SortsByFrequencyKeepingSweepOrderAmongEquals) {
  const Sweep sweep({{30, 0}, {10, 0}, {20, 0.1}, {10, 0.2}, {20, 0.3}});
  EXPECT_EQ(sweep.order, (std::vector<std::size_t>{1, 3, 2, 4, 0}));
  EXPECT_EQ(kRising.order, (std::vector<std::size_t>{0, 1, 2}));
}

// The point a marker placed at a frequency lands on: below and above the
// span its ends; halfway between two frequencies, the higher; of a repeated
// frequency, its first point in sweep order.
TEST(NearestPointAt, TakesTheNearestFrequencyAndTheFirstOfEquals) {
  const Sweep sweep({{30, 0}, {10, 0}, {20, 0.1}, {10, 0.2}, {20, 0.3}});
  const struct {
    double mhz;
    std::size_t expected;
  } cases[] = {{0, 1}, {10, 1}, {14.9, 1}, {15, 2}, {15.1, 2}, {20, 2}, {24.9, 2}, {25, 0}, {99, 0}};
  for (const auto& c : cases) EXPECT_EQ(NearestPointAt(sweep.view(), c.mhz), c.expected) << c.mhz << " MHz";
  const Sweep repeatedTop({{10, 0}, {20, 0.1}, {20, 0.2}});
  EXPECT_EQ(NearestPointAt(repeatedTop.view(), 50), 1u);
  EXPECT_EQ(NearestPointAt(Sweep({}).view(), 10), std::nullopt);
}

// Between two points S11 goes in a straight line; the rest follows from it:
// at 15 MHz S11 = 0.25, Z = 50 · 1.25 / 0.75, SWR 1.25 / 0.75, RL 20 log10 4.
TEST(ReadSweepAt, TakesS11LinearlyBetweenTheNearestPoints) {
  struct Case {
    double mhz;
    Complex s11;
  };
  for (const Case& c :
       {Case{15, 0.25}, Case{12.5, 0.125}, Case{25, Complex(0.25, -0.25)}, Case{29, Complex(0.05, -0.45)}}) {
    SCOPED_TRACE(c.mhz);
    const std::optional<PreviewPoint> read = ReadSweepAt(kRising.view(), c.mhz);
    ASSERT_TRUE(read);
    const Complex z = 50.0 * (1.0 + c.s11) / (1.0 - c.s11);
    EXPECT_EQ(read->frequencyMHz, c.mhz);
    EXPECT_NEAR(read->s11Re, c.s11.real(), 1e-15);
    EXPECT_NEAR(read->s11Im, c.s11.imag(), 1e-15);
    EXPECT_NEAR(read->R, z.real(), 1e-12);
    EXPECT_NEAR(read->X, z.imag(), 1e-12);
    EXPECT_NEAR(read->swr, (1 + std::abs(c.s11)) / (1 - std::abs(c.s11)), 1e-12);
    EXPECT_NEAR(read->returnLossDb, -20 * std::log10(std::abs(c.s11)), 1e-12);
  }
  const std::optional<PreviewPoint> middle = ReadSweepAt(kRising.view(), 15);
  EXPECT_NEAR(middle->R, 50 * 1.25 / 0.75, 1e-12);
  EXPECT_NEAR(middle->returnLossDb, 20 * std::log10(4.0), 1e-12);
}

// Its own frequencies read as its points, whatever order it was swept in;
// beyond its ends (or without points) a sweep is not read.
TEST(ReadSweepAt, OwnPointsExactlyAndNothingBeyondTheSpan) {
  const Sweep falling({{30, Complex(0, -0.5)}, {20, 0.5}, {10, 0}});
  for (const Sweep* sweep : {&kRising, &falling}) {
    for (const PreviewPoint& p : sweep->points) {
      const std::optional<PreviewPoint> read = ReadSweepAt(sweep->view(), p.frequencyMHz);
      ASSERT_TRUE(read);
      EXPECT_EQ(read->R, p.R);
      EXPECT_EQ(read->X, p.X);
      EXPECT_EQ(read->swr, p.swr);
    }
    EXPECT_NEAR(ReadSweepAt(sweep->view(), 15)->s11Re, 0.25, 1e-15);
    EXPECT_FALSE(ReadSweepAt(sweep->view(), 9.999999));
    EXPECT_FALSE(ReadSweepAt(sweep->view(), 30.000001));
  }
  // Of points sharing a frequency, the first swept.
  const Sweep twice({{10, 0.1}, {20, 0.2}, {20, 0.3}});
  EXPECT_EQ(ReadSweepAt(twice.view(), 20)->s11Re, 0.2);
  EXPECT_FALSE(ReadSweepAt(OrderedSweep{}, 10));
  // A point without S11 makes the values beside it undefined, not wrong.
  const Sweep undefined({{10, 0}, {20, Complex(NAN, NAN)}});
  EXPECT_TRUE(std::isnan(ReadSweepAt(undefined.view(), 15)->swr));
}

// At every frequency either sweep has inside both spans, once each; the
// reference is read between its points where the other has one.
TEST(SweepDifference, ComparesAtTheFrequenciesOfBothWhereBothWereMeasured) {
  // 15 to 35 MHz, S11 0.5 throughout against 50 ohms: SWR 3, RL 6.02 dB, |Z| 150.
  const Sweep other({{15, 0.5}, {20, 0.5}, {25, 0.5}, {35, 0.5}});
  const std::vector<DifferencePoint> swr = SweepDifference(other.view(), kRising.view(), DifferenceQuantity::kSwr);
  ASSERT_EQ(swr.size(), 4u);
  const double expectedAt[] = {15, 20, 25, 30};
  for (std::size_t i = 0; i < swr.size(); ++i) {
    SCOPED_TRACE(expectedAt[i]);
    EXPECT_EQ(swr[i].frequencyMHz, expectedAt[i]);
    const PreviewPoint theirs = *ReadSweepAt(kRising.view(), expectedAt[i]);
    const PreviewPoint ours = *ReadSweepAt(other.view(), expectedAt[i]);
    EXPECT_EQ(swr[i].value, ours.swr - theirs.swr);
  }
  EXPECT_NEAR(swr[0].value, 3 - 1.25 / 0.75, 1e-12);
  EXPECT_NEAR(swr[1].value, 0, 1e-12);

  const std::vector<DifferencePoint> loss =
      SweepDifference(other.view(), kRising.view(), DifferenceQuantity::kReturnLoss);
  EXPECT_NEAR(loss[1].value, 0, 1e-12);
  EXPECT_NEAR(loss[0].value, 20 * std::log10(2.0) - 20 * std::log10(4.0), 1e-12);
  const std::vector<DifferencePoint> magnitude =
      SweepDifference(other.view(), kRising.view(), DifferenceQuantity::kMagnitude);
  EXPECT_NEAR(magnitude[1].value, 0, 1e-12);
  EXPECT_NEAR(magnitude[0].value, 150 - 50 * 1.25 / 0.75, 1e-12);

  // Spans that do not meet leave nothing to compare; a sweep against itself is zero.
  const Sweep apart({{40, 0.5}, {50, 0.5}});
  EXPECT_TRUE(SweepDifference(apart.view(), kRising.view(), DifferenceQuantity::kSwr).empty());
  for (const DifferencePoint& p : SweepDifference(kRising.view(), kRising.view(), DifferenceQuantity::kMagnitude))
    EXPECT_EQ(p.value, 0) << p.frequencyMHz;
}

TEST(ComparisonTexts, RowsOfReadAndUnreadSweepsAndTheirTable) {
  SweepPreview inside, outside, empty;
  inside.points = kRising.points;
  outside.points = {PreviewOfReflection(0.1365, 0, 50), PreviewOfReflection(0.1385, 0.5, 50)};
  const OrderedSweep noPoints{};
  const std::vector<std::size_t> outsideOrder = FrequencyOrderOf(outside.points);

  const texts::ComparedSweep read = texts::CompareSweepAt("a.lobeset", kRising.view(), inside, 20, 3);
  ASSERT_TRUE(read.readout);
  EXPECT_EQ(read.readout->swr, "3.00");
  EXPECT_EQ(read.readout->impedance, "150.00 + j0.00 Ohm");
  const texts::ComparedSweep beyond =
      texts::CompareSweepAt("b\tname.lobeset", {outside.points, outsideOrder, 50}, outside, 20, 6, {"kHz", 3});
  EXPECT_FALSE(beyond.readout);
  EXPECT_EQ(beyond.absent, "outside its span (136.500–138.500 kHz)");
  EXPECT_EQ(texts::CompareSweepAt("c.lobeset", noPoints, empty, 20, 3).absent, "no points");

  EXPECT_EQ(texts::ComparedTable("20.000 MHz", {read, beyond}),
            "Sweep at 20.000 MHz\tSWR\tRL\tZ\t|Z|\tL/C\tQ\n"
            "a.lobeset\t3.00\t6.0 dB\t150.00 + j0.00 Ohm\t150.00 Ohm\tresistive\t0\n"
            "b name.lobeset\toutside its span (136.500–138.500 kHz)\t\t\t\t\t\n");

  EXPECT_EQ(texts::DifferenceName(DifferenceQuantity::kSwr), "ΔSWR");
  EXPECT_EQ(texts::DifferenceName(DifferenceQuantity::kReturnLoss), "ΔRL (dB)");
  EXPECT_EQ(texts::DifferenceName(DifferenceQuantity::kMagnitude), "Δ|Z| (Ohm)");
}

}  // namespace
}  // namespace lobeset
