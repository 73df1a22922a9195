#pragma once
// How much longer or shorter an antenna would put its resonance at a band's
// centre. A wire antenna's resonant frequency goes as one over its length,
// so to first order the relative change of length is f_res / f_centre - 1:
// positive (resonance above the centre) means lengthen.

#include <optional>
#include <string>

#include "bands/band_plan.h"
#include "preview/sweep_numbers.h"

namespace lobeset {

enum class ResonanceKind {
  ReactanceZero,  // where X crosses 0
  SwrDip,         // the lowest SWR of a band at the limit, when X never crosses 0
};

struct TrimHint {
  double resonanceMHz;
  ResonanceKind resonanceKind;
  double centreMHz;
  double relativeChange;  // f_res / f_centre - 1; > 0: lengthen
};

// The hint from the resonance of `numbers` nearest the centre of `band`:
// the reactance zero nearest it or, when the reactance crosses zero
// nowhere, the SWR dip nearest it. Nullopt when the sweep has neither.
[[nodiscard]] std::optional<TrimHint> TrimHintFor(const AmateurBand& band, const SweepNumbers& numbers);

// "resonance 7.150 MHz; lengthen by ≈0.7 % to centre it in 40 m" (or
// "shorten by"), "resonance 7.100 MHz; centred in 40 m" when the change
// rounds to 0.0 %. Frequencies with `decimals` in MHz.
[[nodiscard]] std::string TrimHintText(const TrimHint& hint, const AmateurBand& band, int decimals);

// The working for a tooltip: "Δl / l ≈ f_res / f_centre − 1 = 7.150 MHz /
// 7.100 MHz − 1 = +0.70 %", and a line that says what the sign means.
[[nodiscard]] std::string TrimFormulaText(const TrimHint& hint, int decimals);

}  // namespace lobeset
