// What markers measure: the points each search lands on in small sweeps
// whose R and X are chosen so that the answer can be seen by eye, and a
// point's series and parallel equivalents against values worked out by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "preview/marker_measures.h"
#include "preview/preview_texts.h"
#include "tests/support/archive_writer.h"
#include "tests/support/preview_fixture.h"

namespace lobeset {
namespace {

constexpr InstrumentKind kQz16 = 5;

// R = 50 ohms against 50 ohms at 1, 2, 3, ... MHz: the SWR grows with |X|,
// and SWR <= 2 exactly where |X| <= 35.36 ohms.
SweepPreview PreviewOf(const std::vector<double>& x) {
  std::vector<CLobeSet> records;
  std::uint32_t hz = 1'000'000;
  for (const double reactance : x) {
    records.emplace_back(hz, tools::DirectImpedancePayload(50, reactance));
    hz += 1'000'000;
  }
  return testing::PreviewOfArchive(records, tools::DescriptionNaming(kQz16), 0, EffectiveDefaults());
}

// A point with the fields a case needs, the others undefined.
PreviewPoint Point(double mhz, double r, double x, double swr = NAN, double returnLossDb = NAN) {
  return {mhz, r, x, NAN, NAN, NAN, swr, returnLossDb};
}

TEST(MarkerSearches, LandOnTheDipsAndTheResonancesOfHandMadeSweeps) {
  struct Case {
    const char* name;
    std::vector<double> x;
    double swrLimit;
    std::optional<std::size_t> best;  // lowest SWR and highest return loss
    std::vector<std::size_t> dips, zeros;
  };
  const std::vector<Case> cases = {
      // Up through zero near 2.33 MHz (nearer the point at 2) and down again
      // near 6.67 MHz (nearer 7): a dip and a resonance in each band.
      {"two resonances", {-40, -10, 20, 60, 60, 20, -10, -40}, 2, 1, {1, 6}, {1, 6}},
      // Only the first resonance gets below 1.1.
      {"one dip below the limit", {-40, -3, 20, 60, 60, 20, -10, -40}, 1.1, 1, {1}, {1, 6}},
      // A perfect match at 2 MHz: infinite return loss, the highest.
      {"zero at a point", {-30, 0, 30}, 2, 1, {1}, {1}},
      // Crossing at 1.75 MHz, nearer the second point.
      {"nearer the later point", {-30, 10}, 2, 1, {1}, {1}},
      // Down and up again around 2 MHz: both crossings nearest that point, marked once.
      {"crossings sharing a point", {-50, 1, -50}, 2, 1, {1}, {1}},
      {"no resonance", {100, 80, 90, 120}, 2, 1, {}, {}},
      {"no points", {}, 2, std::nullopt, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SweepPreview preview = PreviewOf(c.x);
    EXPECT_EQ(MinimumSwrPoint(preview), c.best);
    EXPECT_EQ(MaximumReturnLossPoint(preview), c.best);
    EXPECT_EQ(SwrDipPoints(preview, c.swrLimit), c.dips);
    EXPECT_EQ(ReactanceZeroPoints(preview), c.zeros);
  }
}

TEST(MarkerSearches, ReturnLossIgnoresUndefinedPoints) {
  SweepPreview preview;
  preview.points.push_back(Point(1, 50, 0));
  preview.points.push_back(Point(2, 50, 10, NAN, 20));
  preview.points.push_back(Point(3, 50, 5, NAN, 26));
  EXPECT_EQ(MaximumReturnLossPoint(preview), 2u);
  preview.points.resize(1);
  EXPECT_EQ(MaximumReturnLossPoint(preview), std::nullopt);
}

TEST(CircuitEquivalents, MatchValuesWorkedOutByHand) {
  using Kind = Reactor::Kind;
  struct Case {
    double mhz, r, x;
    double parallelR, parallelX;
    Kind seriesKind;
    double seriesValue;
    Kind parallelKind;
    double parallelValue;
  };
  // |Z|² = 5000 and 2500; omega = 2 pi 10^7 at 10 MHz.
  const std::vector<Case> cases = {
      {10, 50, 50, 100, 100, Kind::kInductor, 7.957747154594767e-07, Kind::kInductor, 1.5915494309189533e-06},
      {10, 30, -40, 250.0 / 3, -62.5, Kind::kCapacitor, 3.978873577297383e-10, Kind::kCapacitor, 2.546479089470325e-10},
      {14, 50, 0, 50, INFINITY, Kind::kNone, 0, Kind::kNone, 0},
      {1, 0, 25, INFINITY, 25, Kind::kInductor, 3.9788735772973834e-06, Kind::kInductor, 3.9788735772973834e-06},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.r << " + j" << c.x << " at " << c.mhz << " MHz");
    const CircuitEquivalents e = EquivalentsOf(Point(c.mhz, c.r, c.x));
    EXPECT_EQ(e.seriesR, c.r);
    EXPECT_EQ(e.seriesX, c.x);
    EXPECT_DOUBLE_EQ(e.parallelR, c.parallelR);
    EXPECT_DOUBLE_EQ(e.parallelX, c.parallelX);
    EXPECT_EQ(e.seriesReactor.kind, c.seriesKind);
    EXPECT_NEAR(e.seriesReactor.value, c.seriesValue, c.seriesValue * 1e-12);
    EXPECT_EQ(e.parallelReactor.kind, c.parallelKind);
    EXPECT_NEAR(e.parallelReactor.value, c.parallelValue, c.parallelValue * 1e-12);
  }
  EXPECT_EQ(ReactorOf(0, 50).kind, Reactor::Kind::kNone);
  EXPECT_EQ(ReactorOf(10, NAN).kind, Reactor::Kind::kNone);
}

TEST(MarkerTexts, ReadTheParallelCircuitAndTheDifferenceToAReference) {
  const texts::PointReadout capacitive = texts::ReadPoint(Point(10, 30, -40), 3);
  EXPECT_EQ(capacitive.parallel, "83.33 ‖ −j62.50 Ohm");
  EXPECT_EQ(capacitive.element, "C 398 pF");
  EXPECT_EQ(capacitive.parallelElement, "C 255 pF");
  const texts::PointReadout resistive = texts::ReadPoint(Point(14, 50, 0.001), 3);
  EXPECT_EQ(resistive.parallel, "50.00 ‖ j∞ Ohm");
  EXPECT_EQ(resistive.parallelElement, "resistive");

  const PreviewPoint reference = Point(10, 50, 0, 1.5, 14);
  const PreviewPoint point = Point(11.25, 30, -40, 1.85, 11.9);
  EXPECT_EQ(texts::DeltaText(reference, point, 3), "Δ +1.250 MHz · SWR +0.35 · RL −2.1 dB · R −20.00 · X −40.00 Ohm");
  EXPECT_EQ(texts::DeltaText(point, reference, 3, {"kHz", 3}),
            "Δ −1250 kHz · SWR −0.35 · RL +2.1 dB · R +20.00 · X +40.00 Ohm");
}

}  // namespace
}  // namespace lobeset
