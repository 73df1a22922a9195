#pragma once
// A feed line between the analyzer and the antenna, as a uniform lossy
// transmission line: physical length, velocity factor, a real
// characteristic impedance and a loss that grows with the square root of
// the frequency (conductor loss, which dominates in the HF and VHF ranges
// such lines are measured in).

#include <complex>
#include <string_view>

namespace lobeset {

struct FeedLine {
  double lengthMetres = 0;
  double velocityFactor = 1;
  double z0Ohms = 50;
  double lossDbPer100m = 0;    // at lossFrequencyHz; 0: lossless
  double lossFrequencyHz = 0;  // where lossDbPer100m was specified
  std::string_view cableName;  // a preset's display name; empty: given by its values

  bool operator==(const FeedLine&) const = default;
  [[nodiscard]] bool IsLossless() const { return lossDbPer100m == 0; }
};

// What the conversion does with the line: take it out of the measurement
// (the impedance at the antenna), or put it in (what an analyzer would see
// through it).
enum class LineDirection { Remove, Add };

struct FeedLineChange {
  FeedLine line;
  LineDirection direction = LineDirection::Remove;

  bool operator==(const FeedLineChange&) const = default;
};

// The propagation constant times the length, gamma l = (alpha + j beta) l,
// at `frequencyHz`: beta = 2 pi f / (VF c), alpha the dB loss in nepers
// scaled with sqrt(f / lossFrequencyHz).
std::complex<double> PropagationOverLength(const FeedLine& line, double frequencyHz);

// The impedance at the near end of `line` terminated by `load`:
// Z0 (ZL + Z0 tanh(gamma l)) / (Z0 + ZL tanh(gamma l)).
std::complex<double> ImpedanceThroughLine(const FeedLine& line, std::complex<double> load, double frequencyHz);

// The inverse: the load at the far end of `line` whose near end measures
// `measured`, Z0 (Zin - Z0 tanh(gamma l)) / (Z0 - Zin tanh(gamma l)).
std::complex<double> ImpedanceAtFarEnd(const FeedLine& line, std::complex<double> measured, double frequencyHz);

// ImpedanceAtFarEnd or ImpedanceThroughLine, as `change` says.
std::complex<double> ApplyFeedLine(const FeedLineChange& change, std::complex<double> z, double frequencyHz);

}  // namespace lobeset
