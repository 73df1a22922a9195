// The value axes fitted to what is visible, by the rules both the desktop's
// plots and the page's use.

#include "preview/value_axes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace lobeset {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The dip of a resonance fills the SWR axis up to a ceiling, and R and X
// each span their own visible range with a margin of 5 % of it (or a few
// ohms); |Z| never below 0, the phase within ±180°, Q from 0.
TEST(ValueAxes, FitTheVisibleValues) {
  const std::optional<AxisRange> none;
  const struct {
    const char* name;
    AxisRange fitted, expected;
  } cases[] = {
      {"SWR without values", FitSwrAxis(none), {1, 10}},
      {"SWR near a match keeps 2 in view", FitSwrAxis(AxisRange{1.0, 1.2}), {1, 2.5}},
      {"SWR of a dip", FitSwrAxis(AxisRange{1.1, 3}), {1, 3.15}},
      {"SWR far off resonance stops at 10", FitSwrAxis(AxisRange{1.1, 50}), {1, 10}},
      {"SWR all high, up to twice the lowest", FitSwrAxis(AxisRange{20, 40}), {1, 40}},
      {"SWR never above the ceiling", FitSwrAxis(AxisRange{80, 1e6}), {1, kMostFittedSwr}},
      {"return loss", FitReturnLossAxis(AxisRange{2, 30}), {0, 31.5}},
      {"return loss below 0", FitReturnLossAxis(AxisRange{-1, 5}), {-1, 10}},
      {"R", FitOhmAxis(AxisRange{40, 100}), {37, 103}},
      {"R that stays put", FitOhmAxis(AxisRange{45, 45 + 1e-14}), {42.5, 47.5 + 1e-14}},
      {"X across zero", FitOhmAxis(AxisRange{-8000, 100}), {-8405, 505}},
      {"X all negative", FitOhmAxis(AxisRange{-15000, -12000}), {-15150, -11850}},
      {"X of one value", FitOhmAxis(AxisRange{-3000, -3000}), {-3003, -2997}},
      {"X near zero", FitOhmAxis(AxisRange{0, 1e-3}), {-2.5, 2.5 + 1e-3}},
      {"|Z| near zero", FitAxis(ValueAxis::kMagnitude, AxisRange{1, 2}), {0, 4.5}},
      {"phase near its ends", FitAxis(ValueAxis::kPhase, AxisRange{-179.5, 179.5}), {-180, 180}},
      {"Q", FitAxis(ValueAxis::kQuality, AxisRange{0.1, 0.5}), {0, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(c.fitted.low, c.expected.low) << c.name;
    EXPECT_DOUBLE_EQ(c.fitted.high, c.expected.high) << c.name;
  }
}

PreviewPoint Point(double mhz, double swr, double R, double X) {
  PreviewPoint p{};
  p.frequencyMHz = mhz;
  p.swr = swr;
  p.returnLossDb = swr == kInfinity ? 0 : 20;
  p.R = R;
  p.X = X;
  return p;
}

// Every sweep counts, but only its points inside the window, and neither
// an infinite SWR (drawn at a ceiling) nor an undefined value.
TEST(ValueAxes, FittedToEverySweepInsideTheWindow) {
  const std::vector<PreviewPoint> previewed = {Point(1, 50, 10, -400), Point(2, 1.2, 48, -3),
                                               Point(3, kInfinity, 1e6, std::nan("")), Point(4, 1.6, 60, 20)};
  const std::vector<PreviewPoint> pinned = {Point(2.5, 2.4, 40, 5), Point(5, 1.0, 50, 0)};
  const std::vector<PreviewPoint>* sweeps[] = {&previewed, &pinned};
  const AxisRange window{2, 4};

  const AxisRange swr = FitAxisToSweeps(ValueAxis::kSwr, sweeps, window);
  EXPECT_DOUBLE_EQ(swr.high, FitSwrAxis(AxisRange{1.2, 2.4}).high);
  const AxisRange r = FitAxisToSweeps(ValueAxis::kResistance, sweeps, window);
  const AxisRange rExpected = FitOhmAxis(AxisRange{40, 1e6});
  EXPECT_DOUBLE_EQ(r.low, rExpected.low);
  EXPECT_DOUBLE_EQ(r.high, rExpected.high);
  const AxisRange x = FitAxisToSweeps(ValueAxis::kReactance, sweeps, window);
  const AxisRange xExpected = FitOhmAxis(AxisRange{-3, 20});
  EXPECT_DOUBLE_EQ(x.low, xExpected.low);
  EXPECT_DOUBLE_EQ(x.high, xExpected.high);
  // Nothing inside: the axis's own default.
  const AxisRange empty = FitAxisToSweeps(ValueAxis::kSwr, sweeps, AxisRange{6, 7});
  EXPECT_DOUBLE_EQ(empty.high, FitSwrAxis(std::nullopt).high);
}

}  // namespace
}  // namespace lobeset
