// The trim hint: which resonance it starts from, the sign of the change and
// its texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bands/trim_hint.h"

namespace lobeset {
namespace {

TEST(TrimHint, StartsFromTheResonanceNearestTheBandsCentre) {
  const AmateurBand forty{"40 m", 7.0, 7.2};
  struct Case {
    const char* name;
    std::vector<double> zeros;
    std::vector<SwrDip> dips;
    std::optional<double> resonance;
    ResonanceKind kind;
  };
  const std::vector<Case> cases = {
      {"the nearer of two zeros", {6.9, 7.15, 7.5}, {{7.1, 1.1}}, 7.15, ResonanceKind::ReactanceZero},
      {"a zero outside the band beats a dip at the centre", {3.6}, {{7.1, 1.1}}, 3.6, ResonanceKind::ReactanceZero},
      {"no zero: the nearest dip", {}, {{7.4, 1.5}, {6.95, 1.9}}, 6.95, ResonanceKind::SwrDip},
      {"neither", {}, {}, std::nullopt, ResonanceKind::ReactanceZero},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SweepNumbers numbers;
    numbers.reactanceZerosMHz = c.zeros;
    numbers.swrDips = c.dips;
    const std::optional<TrimHint> hint = TrimHintFor(forty, numbers);
    ASSERT_EQ(hint.has_value(), c.resonance.has_value());
    if (!hint) continue;
    EXPECT_EQ(hint->resonanceMHz, *c.resonance);
    EXPECT_EQ(hint->resonanceKind, c.kind);
    EXPECT_EQ(hint->centreMHz, 7.1);
    EXPECT_DOUBLE_EQ(hint->relativeChange, *c.resonance / 7.1 - 1);
  }
}

TEST(TrimHint, TextsSayWhichWayAndHowFar) {
  const AmateurBand forty{"40 m", 7.0, 7.2};
  struct Case {
    double resonance;
    const char* text;
    const char* formulaStart;
  };
  const std::vector<Case> cases = {
      {7.15, "resonance 7.150 MHz; lengthen by ≈0.7 % to centre it in 40 m",
       "Δl / l ≈ f_res / f_centre − 1 = 7.150 MHz / 7.100 MHz − 1 = +0.70 %\n"},
      {6.95, "resonance 6.950 MHz; shorten by ≈2.1 % to centre it in 40 m",
       "Δl / l ≈ f_res / f_centre − 1 = 6.950 MHz / 7.100 MHz − 1 = -2.11 %\n"},
      {7.102, "resonance 7.102 MHz; centred in 40 m",
       "Δl / l ≈ f_res / f_centre − 1 = 7.102 MHz / 7.100 MHz − 1 = +0.03 %\n"},
  };
  for (const Case& c : cases) {
    SweepNumbers numbers;
    numbers.reactanceZerosMHz = {c.resonance};
    const std::optional<TrimHint> hint = TrimHintFor(forty, numbers);
    ASSERT_TRUE(hint);
    EXPECT_EQ(TrimHintText(*hint, forty, 3), c.text);
    const std::string formula = TrimFormulaText(*hint, 3);
    EXPECT_EQ(formula.substr(0, formula.find('\n') + 1), c.formulaStart);
  }
}

}  // namespace
}  // namespace lobeset
