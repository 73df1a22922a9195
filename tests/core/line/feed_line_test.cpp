// The line model against the closed forms of transmission-line theory.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "line/cable_presets.h"
#include "line/feed_line.h"

namespace lobeset {
namespace {

using Complex = std::complex<double>;

constexpr double kSpeedOfLight = 299792458.0;

// The physical length of `fraction` of a wavelength on a line of `velocityFactor` at `hz`.
double WavelengthsLong(double fraction, double velocityFactor, double hz) {
  return fraction * velocityFactor * kSpeedOfLight / hz;
}

void ExpectNear(Complex got, Complex want, double relative) {
  const double tolerance = relative * std::max(1.0, std::abs(want));
  EXPECT_NEAR(got.real(), want.real(), tolerance) << "got " << got << ", want " << want;
  EXPECT_NEAR(got.imag(), want.imag(), tolerance) << "got " << got << ", want " << want;
}

TEST(FeedLineTest, LosslessLinesOfHalfAndQuarterWavelengths) {
  const struct {
    double z0;
    double velocityFactor;
    double hz;
    Complex load;
  } cases[] = {
      {50, 0.66, 14.2e6, {50, 0}},       {50, 0.66, 14.2e6, {12.5, -30}}, {75, 0.82, 3.6e6, {300, 150}},
      {450, 0.91, 7.1e6, {1000, -2000}}, {300, 0.8, 144e6, {0.5, 0}},     {50, 1.0, 1e6, {0, 25}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Z0 " << c.z0 << ", VF " << c.velocityFactor << ", " << c.hz << " Hz, ZL "
                                    << c.load);
    for (const int halves : {1, 2, 3}) {
      const FeedLine half{WavelengthsLong(0.5 * halves, c.velocityFactor, c.hz), c.velocityFactor, c.z0, 0, 0, {}};
      ExpectNear(ImpedanceThroughLine(half, c.load, c.hz), c.load, 1e-9);
      ExpectNear(ImpedanceAtFarEnd(half, c.load, c.hz), c.load, 1e-9);
    }
    // A quarter wave inverts about Z0, and an odd number of them too; it is
    // its own inverse, so removing one inverts as well.
    for (const double quarters : {1.0, 3.0}) {
      const FeedLine quarter{
          WavelengthsLong(0.25 * quarters, c.velocityFactor, c.hz), c.velocityFactor, c.z0, 0, 0, {}};
      if (std::abs(c.load) == 0) continue;
      ExpectNear(ImpedanceThroughLine(quarter, c.load, c.hz), c.z0 * c.z0 / c.load, 1e-9);
      ExpectNear(ImpedanceAtFarEnd(quarter, c.load, c.hz), c.z0 * c.z0 / c.load, 1e-9);
    }
  }
}

// The loss in dB per 100 m becomes nepers, scaled with the square root of
// the frequency: a short circuit at the end of a lossy half wave reads
// Z0 tanh(alpha l), and a matched line stays matched whatever its loss.
TEST(FeedLineTest, LossScalesWithTheRootOfTheFrequency) {
  const double hz = 56e6;
  // 6 dB/100 m specified at 14 MHz: 12 dB/100 m at four times the frequency.
  const FeedLine line{WavelengthsLong(0.5, 0.66, hz), 0.66, 50, 6, 14e6, {}};
  const double alphaLength = 12.0 / 100 * line.lengthMetres * std::log(10.0) / 20;
  EXPECT_NEAR(PropagationOverLength(line, hz).real(), alphaLength, 1e-15);
  EXPECT_NEAR(PropagationOverLength(line, hz).imag(), std::numbers::pi, 1e-12);
  ExpectNear(ImpedanceThroughLine(line, 0, hz), 50 * std::tanh(alphaLength), 1e-12);
  ExpectNear(ImpedanceThroughLine(line, 50, 3.3e6), 50, 1e-12);
  ExpectNear(ImpedanceAtFarEnd(line, 50, 3.3e6), 50, 1e-12);
  // With no frequency the line is not there.
  ExpectNear(ImpedanceThroughLine(line, {20, 5}, 0), {20, 5}, 0);
}

TEST(FeedLineTest, RemovingAnAddedLineGivesTheLoadBack) {
  const Complex loads[] = {{50, 0}, {3, -7}, {36.5, 21.3}, {2500, 900}, {0.1, 40}};
  for (const CablePreset& cable : CablePresets()) {
    const FeedLine line = LineOfCable(cable, 23.7);
    for (const double hz : {1.8e6, 7.05e6, 29.6e6, 145e6}) {
      for (const Complex load : loads) {
        SCOPED_TRACE(testing::Message() << cable.key << " at " << hz << " Hz, ZL " << load);
        const Complex seen = ApplyFeedLine({line, LineDirection::Add}, load, hz);
        ExpectNear(ApplyFeedLine({line, LineDirection::Remove}, seen, hz), load, 1e-12);
      }
    }
  }
}

}  // namespace
}  // namespace lobeset
