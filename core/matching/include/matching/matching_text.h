#pragma once
// The matching helper's answer as the desktop, the page and the command line
// show it: one text per part, network and response, and the whole answer
// one line each. Numbers in the "C" convention whatever the locale.

#include <string>

#include "matching/matching.h"
#include "matching/network.h"

namespace lobeset {

// Three significant digits, inductors in nH below 1 µH and in µH from it,
// capacitors in pF: "182 nH", "1.2 µH", "4.7 pF", "2200 pF"; "" for no part.
[[nodiscard]] std::string PartText(const Part& part);

// From the source to the load: "Series 120 nH, shunt 47 pF at the load",
// "Shunt 47 pF at the source, series 120 nH"; with one part only
// "Series 120 nH" or "Shunt 47 pF".
[[nodiscard]] std::string LNetworkText(const LNetwork& network);

// "Open stub 0.112 λ (1.56 m) at 0.0341 λ (0.475 m) from the load".
[[nodiscard]] std::string StubText(const StubSolution& solution);

// "Quarter-wave line of 35.4 Ohm (3.48 m) after 0.123 λ (1.71 m) of 50 Ohm
// line from the load"; at the load itself "Quarter-wave line of 35.4 Ohm
// (3.48 m) at the load".
[[nodiscard]] std::string QuarterWaveText(const QuarterWaveSolution& solution);

// "SWR 1.08 at 14.2 MHz; SWR ≤ 2 from 13.9 to 14.6 MHz" (", or wider" when
// the band reaches an end of the sweep; "; SWR above 2 at the sweep's
// nearest point" without a band; nothing about a band without a sweep).
[[nodiscard]] std::string ResponseText(const SweepResponse& response, const MatchRequest& request);

// Why there are no networks, for every outcome but Networks.
[[nodiscard]] std::string MatchOutcomeText(MatchOutcome outcome);

// What is matched to what, and where: "Matching 12.5 − j30 Ohm to 50 Ohm at
// 14.2 MHz" (no newline).
[[nodiscard]] std::string MatchingHeading(const MatchRequest& request);

// The whole answer: a heading line, then one line per network (an L network
// ideal, then its E12 and E24 parts indented), each ending in its response;
// or the heading and the outcome's text. Lines end in "\n".
[[nodiscard]] std::string MatchingText(const MatchingAnswer& answer, const MatchRequest& request);

}  // namespace lobeset
