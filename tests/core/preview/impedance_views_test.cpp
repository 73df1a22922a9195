// |Z|, phase and Q of points whose answers are known by hand, each view's
// pair of values, and the words a profile keeps for the views.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "preview/impedance_views.h"
#include "preview/preview_texts.h"

namespace lobeset {
namespace {

PreviewPoint Point(double r, double x) { return {14, r, x, NAN, NAN, NAN, NAN, NAN}; }

TEST(ImpedanceViews, MagnitudePhaseAndQOfHandWorkedPoints) {
  struct Case {
    double r, x, magnitude, phase, q;
  };
  const Case cases[] = {
      {50, 0, 50, 0, 0},
      {30, 40, 50, 53.13010235415598, 4.0 / 3},    // a 3-4-5 triangle, inductive
      {30, -40, 50, -53.13010235415598, 4.0 / 3},  // the same, capacitive
      {10, 10, std::sqrt(200.0), 45, 1},
      {0, 25, 25, 90, NAN},  // no resistance: no Q
      {0, -25, 25, -90, NAN},
      {-5, 0, 5, 180, NAN},       // a resistance below 0 (a bad calibration)
      {NAN, NAN, NAN, NAN, NAN},  // a point without R and X
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("R " + std::to_string(c.r) + ", X " + std::to_string(c.x));
    const PreviewPoint p = Point(c.r, c.x);
    const auto same = [](double got, double want) {
      return std::isnan(want) ? std::isnan(got) : std::fabs(got - want) <= 1e-12 * std::max(1.0, std::fabs(want));
    };
    EXPECT_TRUE(same(ImpedanceMagnitude(p), c.magnitude)) << ImpedanceMagnitude(p);
    EXPECT_TRUE(same(ImpedancePhaseDegrees(p), c.phase)) << ImpedancePhaseDegrees(p);
    EXPECT_TRUE(same(QualityFactor(p), c.q)) << QualityFactor(p);

    const ViewValues rx = ValuesIn(ImpedanceView::kResistanceReactance, p);
    const ViewValues polar = ValuesIn(ImpedanceView::kMagnitudePhase, p);
    const ViewValues quality = ValuesIn(ImpedanceView::kQuality, p);
    EXPECT_TRUE(same(rx.first, c.r) && same(rx.second, c.x));
    EXPECT_TRUE(same(polar.first, c.magnitude) && same(polar.second, c.phase));
    EXPECT_TRUE(same(quality.first, c.q) && std::isnan(quality.second));
  }
}

// The readout shows the same |Z| and Q, Q rounded to 0 where the reactance
// is below a hundredth of an ohm.
TEST(ImpedanceViews, TheReadoutShowsTheSameMagnitudeAndQ) {
  const texts::PointReadout inductive = texts::ReadPoint(Point(30, 40), 3);
  EXPECT_EQ(inductive.magnitude, "50.00 Ohm");
  EXPECT_EQ(inductive.q, "1.33");
  EXPECT_EQ(texts::ReadPoint(Point(30, 0.001), 3).q, "0");
  EXPECT_EQ(texts::ReadPoint(Point(0, 25), 3).q, "–");
}

TEST(ImpedanceViews, KeysNameEachViewAndNothingElse) {
  for (const ImpedanceView view : kImpedanceViews) {
    EXPECT_EQ(ImpedanceViewOfKey(ImpedanceViewKey(view)), view) << ImpedanceViewKey(view);
    EXPECT_FALSE(ImpedanceViewName(view).empty());
  }
  for (const char* other : {"", "RX", "swr", "z", "q "}) EXPECT_FALSE(ImpedanceViewOfKey(other).has_value()) << other;
}

}  // namespace
}  // namespace lobeset
