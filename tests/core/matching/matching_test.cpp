// Which networks the helper proposes for which loads, that each matches at
// the frequency in this program's own network model, and what it does
// across a sweep. (scikit-rf checks the same networks in
// matching_skrf_interop.py.)

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <span>
#include <vector>

#include "matching/matching.h"

namespace lobeset {
namespace {

using Complex = std::complex<double>;

constexpr double kHz = 14.2e6;

void ExpectMatches(Complex input, double z0) {
  EXPECT_NEAR(input.real(), z0, 1e-9 * z0) << input;
  EXPECT_NEAR(input.imag(), 0, 1e-9 * z0) << input;
}

std::size_t CountAt(const MatchingAnswer& answer, ShuntPosition position) {
  return std::count_if(answer.lNetworks.begin(), answer.lNetworks.end(),
                       [&](const LNetworkSolution& s) { return s.ideal.position == position; });
}

TEST(MatchingTest, EveryNetworkMatchesAndOnlyWhereItCan) {
  const struct {
    Complex load;
    double z0;
    std::size_t atLoad;
    std::size_t atSource;
  } cases[] = {
      {{100, 0}, 50, 2, 0},   // R > Z0: no shunt at the source
      {{10, 0}, 50, 0, 2},    // G > 1/Z0: no shunt at the load
      {{10, 60}, 50, 2, 2},   // both
      {{25, 25}, 50, 1, 2},   // on G = 1/Z0: the two signs coincide, a shunt part alone
      {{50, 30}, 50, 2, 1},   // R = Z0: a series part alone
      {{0.8, 45}, 50, 2, 2},  // nearly no resistance
      {{300, -900}, 75, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "ZL " << c.load << ", Z0 " << c.z0);
    const MatchRequest request{kHz, c.load, c.z0, 0.66, 2};
    const MatchingAnswer answer = MatchLoad(request, {});
    ASSERT_EQ(answer.outcome, MatchOutcome::Networks);
    EXPECT_EQ(CountAt(answer, ShuntPosition::AtLoad), c.atLoad);
    EXPECT_EQ(CountAt(answer, ShuntPosition::AtSource), c.atSource);
    for (const LNetworkSolution& s : answer.lNetworks) {
      ExpectMatches(InputImpedance(s.ideal, c.load, kHz), c.z0);
      EXPECT_NEAR(s.idealResponse.swrAtFrequency, 1, 1e-9);
      EXPECT_TRUE(s.idealResponse.swr.empty());
      // The parts are those reactances at the frequency.
      EXPECT_NEAR(ReactanceOf(s.ideal.series, kHz), s.seriesOhms, 1e-9 * c.z0);
      EXPECT_NEAR(SusceptanceOf(s.ideal.shunt, kHz), s.shuntSiemens, 1e-9 / c.z0);
    }
    ASSERT_EQ(answer.stubs.size(), 4u);
    for (const StubSolution& s : answer.stubs) {
      ExpectMatches(InputImpedance(s.stub, c.load, kHz), c.z0);
      EXPECT_GE(s.distanceWavelengths, 0);
      EXPECT_LT(s.distanceWavelengths, 0.5);
      EXPECT_GT(s.lengthWavelengths, 0);
      EXPECT_LT(s.lengthWavelengths, 0.5);
    }
    EXPECT_LE(answer.stubs[0].distanceWavelengths, answer.stubs[2].distanceWavelengths);
    ASSERT_EQ(answer.transformers.size(), 2u);
    for (const QuarterWaveSolution& s : answer.transformers) {
      ExpectMatches(InputImpedance(s.transformer, c.load, kHz), c.z0);
    }
    EXPECT_NEAR(answer.transformers[1].lineWavelengths - answer.transformers[0].lineWavelengths, 0.25, 1e-12);
  }
}

TEST(MatchingTest, PartsAndLengthsInUnits) {
  // 10 + j60 Ohm at 14.2 MHz: with the shunt at the source, x = -20 or +20
  // Ohm (x^2 = R Z0 - R^2 = 400): series -80 or -40 Ohm, both capacitors.
  const MatchingAnswer answer = MatchLoad({kHz, {10, 60}, 50, 0.66, 2}, {});
  ASSERT_EQ(answer.lNetworks.size(), 4u);
  const LNetworkSolution& s = answer.lNetworks[2];
  EXPECT_EQ(s.ideal.position, ShuntPosition::AtSource);
  EXPECT_NEAR(s.seriesOhms, -80, 1e-9);
  EXPECT_EQ(s.ideal.series.kind, PartKind::Capacitor);
  EXPECT_NEAR(s.ideal.series.value, 1 / (2 * M_PI * kHz * 80), 1e-24);
  // -20 / (10 * 50) S: a shunt inductor.
  EXPECT_NEAR(s.shuntSiemens, -0.04, 1e-15);
  EXPECT_EQ(s.ideal.shunt.kind, PartKind::Inductor);
  EXPECT_NEAR(s.ideal.shunt.value, 1 / (2 * M_PI * kHz * 0.04), 1e-18);
  EXPECT_EQ(s.e12.series.kind, PartKind::Capacitor);
  EXPECT_DOUBLE_EQ(s.e12.series.value, 150e-12);
  EXPECT_EQ(s.e24.shunt.kind, PartKind::Inductor);
  EXPECT_DOUBLE_EQ(s.e24.shunt.value, 270e-9);

  // A real load: the transformer sits at the load, the geometric mean.
  const MatchingAnswer real = MatchLoad({3.6e6, {200, 0}, 50, 0.66, 2}, {});
  ASSERT_EQ(real.transformers.size(), 2u);
  EXPECT_EQ(real.transformers[0].lineWavelengths, 0);
  EXPECT_NEAR(real.transformers[0].transformer.transformerOhms, 100, 1e-9);
  EXPECT_NEAR(real.transformers[0].transformer.transformerMetres, 0.25 * 0.66 * 299792458.0 / 3.6e6, 1e-9);
  EXPECT_NEAR(real.transformers[1].transformer.lineMetres, 0.25 * 0.66 * 299792458.0 / 3.6e6, 1e-9);
  EXPECT_NEAR(real.transformers[1].transformer.transformerOhms, 25, 1e-9);
}

TEST(MatchingTest, OutcomesWithoutNetworks) {
  const struct {
    MatchRequest request;
    MatchOutcome outcome;
  } cases[] = {
      {{kHz, {50, 0}, 50, 1, 2}, MatchOutcome::AlreadyMatched},
      {{kHz, {50.4, 0.2}, 50, 1, 2}, MatchOutcome::AlreadyMatched},
      {{kHz, {75, 0}, 75, 1, 2}, MatchOutcome::AlreadyMatched},
      {{kHz, {51, 0}, 50, 1, 2}, MatchOutcome::Networks},
      {{kHz, {0, 30}, 50, 1, 2}, MatchOutcome::NoResistance},
      {{kHz, {-5, 30}, 50, 1, 2}, MatchOutcome::NoResistance},
      {{0, {20, 30}, 50, 1, 2}, MatchOutcome::NotComputable},
      {{kHz, {20, 30}, 0, 1, 2}, MatchOutcome::NotComputable},
      {{kHz, {20, 30}, 50, 0, 2}, MatchOutcome::NotComputable},
      {{kHz, {20, 30}, 50, 1.2, 2}, MatchOutcome::NotComputable},
      {{kHz, {NAN, 30}, 50, 1, 2}, MatchOutcome::NotComputable},
      {{INFINITY, {20, 30}, 50, 1, 2}, MatchOutcome::NotComputable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.request.frequencyHz << " Hz, ZL " << c.request.load << ", Z0 " << c.request.z0
                                    << ", VF " << c.request.velocityFactor);
    const MatchingAnswer answer = MatchLoad(c.request, {});
    EXPECT_EQ(answer.outcome, c.outcome);
    if (c.outcome != MatchOutcome::Networks) {
      EXPECT_TRUE(answer.lNetworks.empty());
      EXPECT_TRUE(answer.stubs.empty());
      EXPECT_TRUE(answer.transformers.empty());
    }
  }
}

// A series-resonant load (R 20, L 2 µH, C resonating at 14 MHz) over 12 to
// 16 MHz: the band is the run of points at or below the limit around the
// point nearest the frequency, and says when it reaches an end of the sweep.
TEST(MatchingTest, BandAroundTheFrequency) {
  const auto loadAt = [](double hz) {
    const double w = 2 * M_PI * hz;
    const double c = 1 / (std::pow(2 * M_PI * 14e6, 2) * 2e-6);
    return Complex(20, w * 2e-6 - 1 / (w * c));
  };
  std::vector<double> f;
  std::vector<Complex> z;
  for (int i = 0; i <= 400; ++i) {
    f.push_back(12e6 + 1e4 * i);
    z.push_back(loadAt(f.back()));
  }
  const MatchRequest request{14.1e6, loadAt(14.1e6), 50, 1, 2};
  const MatchingAnswer answer = MatchLoad(request, {f, z});
  ASSERT_FALSE(answer.lNetworks.empty());
  for (const LNetworkSolution& s : answer.lNetworks) {
    const SweepResponse& r = s.idealResponse;
    ASSERT_EQ(r.swr.size(), f.size());
    ASSERT_TRUE(r.band.has_value());
    const auto first = static_cast<std::size_t>(std::find(f.begin(), f.end(), r.band->lowHz) - f.begin());
    const auto last = static_cast<std::size_t>(std::find(f.begin(), f.end(), r.band->highHz) - f.begin());
    ASSERT_LT(last, f.size());
    EXPECT_LT(first, 210u);  // 14.1 MHz is point 210
    EXPECT_GT(last, 210u);
    for (std::size_t i = first; i <= last; ++i) EXPECT_LE(r.swr[i], 2) << f[i];
    EXPECT_EQ(r.band->endsWithSweep, first == 0 || last == f.size() - 1);
    if (first > 0) {
      EXPECT_GT(r.swr[first - 1], 2);
    }
    if (last + 1 < f.size()) {
      EXPECT_GT(r.swr[last + 1], 2);
    }
  }
  // Within a few points of the frequency every network stays below 2: the
  // band reaches the sweep's ends.
  const std::span<const double> narrowF = std::span<const double>(f).subspan(208, 5);
  const std::span<const Complex> narrowZ = std::span<const Complex>(z).subspan(208, 5);
  const MatchingAnswer narrow = MatchLoad(request, {narrowF, narrowZ});
  for (const LNetworkSolution& s : narrow.lNetworks) {
    ASSERT_TRUE(s.idealResponse.band.has_value());
    EXPECT_TRUE(s.idealResponse.band->endsWithSweep);
    EXPECT_EQ(s.idealResponse.band->lowHz, narrowF.front());
    EXPECT_EQ(s.idealResponse.band->highHz, narrowF.back());
  }
  // A limit the nearest point is above of: no band.
  MatchRequest strict = request;
  strict.swrLimit = 0.5;
  for (const LNetworkSolution& s : MatchLoad(strict, {f, z}).lNetworks) EXPECT_FALSE(s.idealResponse.band);
}

}  // namespace
}  // namespace lobeset
