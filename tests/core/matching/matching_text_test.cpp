// The matching helper's texts, exactly as every front end shows them.

#include <gtest/gtest.h>

#include <complex>
#include <vector>

#include "matching/matching_text.h"

namespace lobeset {
namespace {

TEST(MatchingTextTest, Parts) {
  const struct {
    Part part;
    const char* text;
  } cases[] = {
      {{PartKind::Inductor, 182.4e-9}, "182 nH"},
      {{PartKind::Inductor, 120e-9}, "120 nH"},
      {{PartKind::Inductor, 4.7e-9}, "4.7 nH"},
      {{PartKind::Inductor, 999.7e-9}, "1 µH"},
      {{PartKind::Inductor, 1.2e-6}, "1.2 µH"},
      {{PartKind::Inductor, 27.46e-6}, "27.5 µH"},
      {{PartKind::Capacitor, 4.7e-12}, "4.7 pF"},
      {{PartKind::Capacitor, 0.825e-12}, "0.825 pF"},
      {{PartKind::Capacitor, 2200e-12}, "2200 pF"},
      {{PartKind::Capacitor, 12345e-12}, "12300 pF"},
      {{}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PartText(c.part), c.text) << c.part.value;
}

TEST(MatchingTextTest, NetworksFromTheSourceToTheLoad) {
  const Part l{PartKind::Inductor, 120e-9};
  const Part c{PartKind::Capacitor, 47e-12};
  const struct {
    LNetwork network;
    const char* text;
  } cases[] = {
      {{ShuntPosition::AtLoad, l, c}, "Series 120 nH, shunt 47 pF at the load"},
      {{ShuntPosition::AtSource, c, l}, "Shunt 120 nH at the source, series 47 pF"},
      {{ShuntPosition::AtLoad, l, {}}, "Series 120 nH"},
      {{ShuntPosition::AtSource, {}, c}, "Shunt 47 pF"},
  };
  for (const auto& x : cases) EXPECT_EQ(LNetworkText(x.network), x.text);
}

TEST(MatchingTextTest, OutcomesWithoutNetworks) {
  const MatchRequest request{14.2e6, {50.2, -0.3}, 50, 1, 2};
  EXPECT_EQ(MatchingText(MatchLoad(request, {}), request),
            "Matching 50.2 − j0.3 Ohm to 50 Ohm at 14.2 MHz\nMatched already: no network needed.\n");
  const MatchRequest reactive{7.05e6, {0, 25}, 50, 1, 2};
  EXPECT_EQ(MatchingText(MatchLoad(reactive, {}), reactive),
            "Matching 0 + j25 Ohm to 50 Ohm at 7.05 MHz\n"
            "The load has no resistance: no lossless network matches it.\n");
  // A reactance of rounding noise beside the resistance reads 0, as a
  // readout would round it; a small one still shows.
  const auto heading = [](const MatchRequest& r) {
    const std::string text = MatchingText(MatchLoad(r, {}), r);
    return text.substr(0, text.find('\n'));
  };
  EXPECT_EQ(heading({14.15e6, {45, -2.025e-9}, 50, 1, 2}), "Matching 45 + j0 Ohm to 50 Ohm at 14.15 MHz");
  EXPECT_EQ(heading({14.15e6, {45, -0.01}, 50, 1, 2}), "Matching 45 − j0.01 Ohm to 50 Ohm at 14.15 MHz");
  const MatchRequest nothing{0, {20, 5}, 50, 1, 2};
  EXPECT_EQ(MatchOutcomeText(MatchLoad(nothing, {}).outcome), "No match can be computed for this point.");
}

TEST(MatchingTextTest, TheWholeAnswer) {
  // 100 Ohm at 7 MHz, the same over a sweep of three points.
  const std::vector<double> f = {6.9e6, 7e6, 7.1e6};
  const std::vector<std::complex<double>> z(3, {100, 0});
  const MatchRequest request{7e6, {100, 0}, 50, 0.66, 2};
  // With the shunt at the load, b = +-0.01 S and the series part +-50 Ohm;
  // no network has its shunt at the source (R > Z0). Where the reflection
  // of 1/3 has turned to phi = +-acos(-1/3), 0.152 or 0.348 wavelengths of
  // 28.3 m, a stub matches.
  EXPECT_EQ(MatchingText(MatchLoad(request, {f, z}), request),
            "Matching 100 + j0 Ohm to 50 Ohm at 7 MHz\n"
            "L network: Series 455 pF, shunt 2.27 µH at the load: SWR 1.00 at 7 MHz; SWR ≤ 2 from 6.9 to 7.1 MHz, "
            "or wider\n"
            "  E12: Series 470 pF, shunt 2.2 µH at the load: SWR 1.05 at 7 MHz; SWR ≤ 2 from 6.9 to 7.1 MHz, or wider\n"
            "  E24: Series 470 pF, shunt 2.2 µH at the load: SWR 1.05 at 7 MHz; SWR ≤ 2 from 6.9 to 7.1 MHz, or wider\n"
            "L network: Series 1.14 µH, shunt 227 pF at the load: SWR 1.00 at 7 MHz; SWR ≤ 2 from 6.9 to 7.1 MHz, "
            "or wider\n"
            "  E12: Series 1.2 µH, shunt 220 pF at the load: SWR 1.07 at 7 MHz; SWR ≤ 2 from 6.9 to 7.1 MHz, or wider\n"
            "  E24: Series 1.1 µH, shunt 220 pF at the load: SWR 1.05 at 7 MHz; SWR ≤ 2 from 6.9 to 7.1 MHz, or wider\n"
            "Lines of 50 Ohm, VF 0.66:\n"
            "Open stub 0.402 λ (11.4 m) at 0.152 λ (4.3 m) from the load: SWR 1.00 at 7 MHz; SWR ≤ 2 from 6.9 to "
            "7.1 MHz, or wider\n"
            "Shorted stub 0.152 λ (4.3 m) at 0.152 λ (4.3 m) from the load: SWR 1.00 at 7 MHz; SWR ≤ 2 from 6.9 to "
            "7.1 MHz, or wider\n"
            "Open stub 0.098 λ (2.77 m) at 0.348 λ (9.84 m) from the load: SWR 1.00 at 7 MHz; SWR ≤ 2 from 6.9 to "
            "7.1 MHz, or wider\n"
            "Shorted stub 0.348 λ (9.84 m) at 0.348 λ (9.84 m) from the load: SWR 1.00 at 7 MHz; SWR ≤ 2 from 6.9 to "
            "7.1 MHz, or wider\n"
            "Quarter-wave line of 70.7 Ohm (7.07 m) at the load: SWR 1.00 at 7 MHz; SWR ≤ 2 from 6.9 to 7.1 MHz, or "
            "wider\n"
            "Quarter-wave line of 35.4 Ohm (7.07 m) after 0.25 λ (7.07 m) of 50 Ohm line from the load: SWR 1.00 at "
            "7 MHz; SWR ≤ 2 from 6.9 to 7.1 MHz, or wider\n");

  // Over a sweep whose nearest point is above the limit, and without one.
  const std::vector<std::complex<double>> far(3, {1000, 0});
  const MatchingAnswer farAnswer = MatchLoad(request, {f, far});
  const SweepResponse& response = farAnswer.lNetworks[0].e12Response;
  EXPECT_EQ(ResponseText(response, request), "SWR 1.05 at 7 MHz; SWR above 2 at the sweep's nearest point");
  EXPECT_EQ(ResponseText(MatchLoad(request, {}).lNetworks[0].e12Response, request), "SWR 1.05 at 7 MHz");
}

TEST(MatchingTextTest, AQuarterWaveLineOfNoLengthIsAtTheLoad) {
  // A load real but for rounding noise puts the transformer a rounding
  // error away from the load.
  QuarterWaveSolution solution{{1.5e-12, 47.4, 3.5, 50, 0.66}, 3.39e-11, {}};
  EXPECT_EQ(QuarterWaveText(solution), "Quarter-wave line of 47.4 Ohm (3.5 m) at the load");
  solution.lineWavelengths = 0.0125;
  solution.transformer.lineMetres = 0.175;
  EXPECT_EQ(QuarterWaveText(solution),
            "Quarter-wave line of 47.4 Ohm (3.5 m) after 0.0125 λ (0.175 m) of 50 Ohm line from the load");
}

}  // namespace
}  // namespace lobeset
