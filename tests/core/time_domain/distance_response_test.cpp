// Distance responses of reflections whose place and size are known exactly:
// a reflection flat in frequency delayed by a whole number of samples.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <vector>

#include "time_domain/distance_response.h"

namespace lobeset {
namespace {

using Complex = std::complex<double>;

constexpr double kSpeedOfLight = 299792458.0;

struct Echo {
  double gamma;    // S11 of the reflection, flat in frequency
  double samples;  // its delay, in samples of the response
};

struct Sweep {
  std::vector<double> hz;
  std::vector<Complex> s11;
};

// `points` frequencies from `startHz` in steps of `stepHz`, the sum of the
// echoes at each; a delay of k samples is k / (length step).
Sweep EchoSweep(double startHz, double stepHz, int points, std::size_t length, std::vector<Echo> echoes) {
  Sweep sweep;
  for (int i = 0; i < points; ++i) {
    const double hz = startHz + stepHz * i;
    Complex s11 = 0;
    for (const Echo& echo : echoes) {
      const double seconds = echo.samples / (static_cast<double>(length) * stepHz);
      s11 += echo.gamma * std::polar(1.0, -2 * std::numbers::pi * hz * seconds);
    }
    sweep.hz.push_back(hz);
    sweep.s11.push_back(s11);
  }
  return sweep;
}

TEST(DistanceResponseTest, ALoneReflectionPeaksAtItsSampleWithItsSize) {
  const struct {
    DistanceMode mode;
    SpectrumWindow window;
    double startHz;
    std::size_t length;
    double gamma;
    double delaySamples;
  } cases[] = {
      {DistanceMode::LowPass, {WindowShape::Rectangular, 0}, 0, 1024, 0.5, 37},
      {DistanceMode::LowPass, {WindowShape::Kaiser, 6}, 0, 1024, -0.25, 100},
      {DistanceMode::LowPass, {WindowShape::Kaiser, 13}, 0, 1001, 0.9, 3},  // an odd length
      {DistanceMode::BandPass, {WindowShape::Rectangular, 0}, 144e6, 2048, 0.3, 64},
      {DistanceMode::BandPass, {WindowShape::Kaiser, 6}, 7e6, 999, -0.7, 250},
  };
  constexpr double kStepHz = 100e3;
  constexpr double kVelocityFactor = 0.8;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case with length " << c.length << ", delay " << c.delaySamples);
    const Sweep sweep = EchoSweep(c.startHz, kStepHz, 201, c.length, {{c.gamma, c.delaySamples}});
    const Result<DistanceResponse> response =
        ComputeDistanceResponse(sweep.hz, sweep.s11, {c.mode, c.window, kVelocityFactor, c.length, 3, 0, 40});
    ASSERT_TRUE(response.ok()) << Message(response.status());
    ASSERT_EQ(response->impulse.size(), c.length);
    const double spacing = kSpeedOfLight * kVelocityFactor / (2 * static_cast<double>(c.length) * kStepHz);
    EXPECT_NEAR(response->sampleSpacingMetres, spacing, 1e-12 * spacing);
    EXPECT_EQ(response->distanceMetres[c.length / 2], 0);

    ASSERT_FALSE(response->reflections.empty());
    const ReflectionPeak& peak = response->reflections[0];
    EXPECT_EQ(peak.sample, c.length / 2 + static_cast<std::size_t>(c.delaySamples));
    EXPECT_NEAR(peak.distanceMetres, c.delaySamples * spacing, 1e-9);
    const double expected = c.mode == DistanceMode::LowPass ? c.gamma : std::abs(c.gamma);
    EXPECT_NEAR(peak.impulse, expected, 1e-12);
    EXPECT_NEAR(peak.returnLossDb, -20 * std::log10(std::abs(c.gamma)), 1e-10);
    if (c.mode == DistanceMode::LowPass) {
      EXPECT_NEAR(response->step.back(), c.gamma, 1e-12) << "a step settles at the reflection at DC";
    } else {
      EXPECT_TRUE(response->step.empty());
    }
  }
}

TEST(DistanceResponseTest, ReflectionsListedStrongestFirstAndApart) {
  constexpr std::size_t kLength = 4096;
  const Sweep sweep = EchoSweep(0, 1e6, 301, kLength, {{0.2, 150}, {-0.6, 400}, {0.1, 430}});
  const auto delays = [&](SpectrumWindow window, std::size_t count, double separationSamples) {
    const double sampleMetres = kSpeedOfLight / (2 * kLength * 1e6);
    const DistanceOptions options{
        DistanceMode::LowPass, window, 1, kLength, count, separationSamples * sampleMetres, 40};
    const Result<DistanceResponse> response = ComputeDistanceResponse(sweep.hz, sweep.s11, options);
    std::vector<std::size_t> samples;
    for (const ReflectionPeak& peak : response->reflections) samples.push_back(peak.sample - kLength / 2);
    return samples;
  };
  // Kaiser 6: side lobes 44 dB down (below the 40 dB listed), a main lobe
  // 2.16 * 4096 / 600 samples either side, so the three are told apart and
  // nothing else is listed.
  const SpectrumWindow kaiser{WindowShape::Kaiser, 6};
  EXPECT_EQ(delays(kaiser, 5, 0), (std::vector<std::size_t>{400, 150, 430}));
  EXPECT_EQ(delays(kaiser, 2, 0), (std::vector<std::size_t>{400, 150}));
  EXPECT_EQ(delays(kaiser, 5, 35), (std::vector<std::size_t>{400, 150}));
  // Rectangular: a first side lobe of the strongest (13 dB down, 10 samples
  // out) outshines the weakest reflection, and is listed in its place.
  EXPECT_EQ(delays({WindowShape::Rectangular, 0}, 3, 0), (std::vector<std::size_t>{400, 150, 410}));
}

TEST(DistanceResponseTest, TheLengthIsAtLeastTheSweepsOwn) {
  const struct {
    DistanceMode mode;
    int points;
    std::size_t requested;
    std::size_t used;
  } cases[] = {
      {DistanceMode::LowPass, 100, kAutomaticLength, 800},  // 8 per point: 2^5 5^2
      {DistanceMode::LowPass, 101, kAutomaticLength, 864},  // 2^5 3^3, the next above 808
      {DistanceMode::LowPass, 100, 197, 800},               // below 2 (100 - 1)
      {DistanceMode::LowPass, 100, 198, 198},
      {DistanceMode::BandPass, 100, 99, 800},
      {DistanceMode::BandPass, 100, 100, 100},
      {DistanceMode::BandPass, 1000, kAutomaticLength, 8000},
  };
  for (const auto& c : cases) {
    const Sweep sweep = EchoSweep(0, 1e6, c.points, 1024, {{0.5, 10}});
    const Result<DistanceResponse> response =
        ComputeDistanceResponse(sweep.hz, sweep.s11, {c.mode, {}, 1, c.requested, 5, 0, 40});
    ASSERT_TRUE(response.ok());
    EXPECT_EQ(response->impulse.size(), c.used) << c.points << " points, asked for " << c.requested;
    EXPECT_EQ(response->distanceMetres.size(), c.used);
  }
}

// Each case: farthest reflection listed, resolution and range, in metres.
TEST(DistanceResponseTest, APlotFirstShowsTheStretchThatHoldsTheReflections) {
  const struct {
    std::vector<double> reflections;
    double resolution, range, shown;
  } cases[] = {
      {{12, 40, 3}, 0.5, 5000, 120},  // three times the farthest
      {{1}, 0.5, 5000, 10},           // twenty resolutions at least
      {{}, 0.5, 5000, 10},            // nothing listed
      {{40}, 0.5, 100, 100},          // never beyond the range
  };
  for (const auto& c : cases) {
    DistanceResponse response;
    response.resolutionMetres = c.resolution;
    response.rangeMetres = c.range;
    for (double metres : c.reflections) response.reflections.push_back({0, metres, 0.1, 20});
    EXPECT_DOUBLE_EQ(FirstShownMetres(response), c.shown) << c.reflections.size() << " reflections, range " << c.range;
  }
}

TEST(DistanceResponseTest, SweepsItCannotShowAreRefusedWithTheirReason) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Complex> four(4, Complex{0.1, 0.2});
  const struct {
    std::vector<double> hz;
    std::vector<Complex> s11;
    const char* message;  // empty: accepted
  } cases[] = {
      // Thirds of a megahertz kept as whole hertz: steps of 333333 and 333334.
      {{1000000, 1333333, 1666667, 2000000}, four, ""},
      {{1000000, 1333333, 1666669, 2000000},
       four,
       "The frequency steps of this sweep are uneven; a distance view needs even steps."},
      {{1e6, 2e6, 4e6, 8e6}, four, "The frequency steps of this sweep are uneven; a distance view needs even steps."},
      {{2e6, 1e6, 0, -1e6}, four, "The frequency steps of this sweep are uneven; a distance view needs even steps."},
      {{1e6}, {Complex{0.1, 0.2}}, "This sweep has too few points for a distance view; it needs two or more."},
      {{1e6, 2e6, 3e6, 4e6},
       {0.1, Complex{kNaN, kNaN}, 0.1, 0.1},
       "A point of this sweep has no reflection coefficient; a distance view needs one at every point."},
  };
  for (const auto& c : cases) {
    for (const DistanceMode mode : {DistanceMode::LowPass, DistanceMode::BandPass}) {
      DistanceOptions options;
      options.mode = mode;
      const Result<DistanceResponse> response = ComputeDistanceResponse(c.hz, c.s11, options);
      EXPECT_EQ(response.ok() ? std::string() : Message(response.status()), c.message)
          << "at " << c.hz.front() << " Hz and on";
    }
  }
}

}  // namespace
}  // namespace lobeset
