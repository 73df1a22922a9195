#pragma once
// The matching networks as parts and lengths, and the impedance each shows
// at its input when a load is on its output. Lossless parts and lines.

#include <complex>

namespace lobeset {

enum class PartKind { None, Inductor, Capacitor };

// An inductor in henries or a capacitor in farads; None: no part at all (a
// series place shorted, a shunt place left open).
struct Part {
  PartKind kind = PartKind::None;
  double value = 0;

  bool operator==(const Part&) const = default;
};

// The part whose reactance at `hz` is `ohms` in series (positive: an
// inductor), or whose susceptance is `siemens` across the line (positive: a
// capacitor). Zero gives no part.
[[nodiscard]] Part SeriesPartFor(double ohms, double hz);
[[nodiscard]] Part ShuntPartFor(double siemens, double hz);

// What `part` presents at `hz`: its reactance in series, its susceptance
// across the line; 0 for no part.
[[nodiscard]] double ReactanceOf(const Part& part, double hz);
[[nodiscard]] double SusceptanceOf(const Part& part, double hz);

// Where the shunt part of an L network sits: across the load (the series
// part between it and the source), or across the source side.
enum class ShuntPosition { AtLoad, AtSource };

struct LNetwork {
  ShuntPosition position = ShuntPosition::AtLoad;
  Part series;
  Part shunt;

  bool operator==(const LNetwork&) const = default;
};

enum class StubEnd { Open, Short };

// A stub of line `lengthMetres` long, its far end open or shorted, across
// the line `distanceMetres` from the load. Both lines have impedance z0.
struct StubNetwork {
  StubEnd end = StubEnd::Open;
  double distanceMetres = 0;
  double lengthMetres = 0;
  double z0 = 50;
  double velocityFactor = 1;
};

// A line of z0 `lineMetres` long at the load, then a line of
// `transformerOhms` `transformerMetres` long (a quarter wavelength at the
// frequency it was made for).
struct QuarterWaveNetwork {
  double lineMetres = 0;
  double transformerOhms = 0;
  double transformerMetres = 0;
  double z0 = 50;
  double velocityFactor = 1;
};

// The impedance at the source side of the network with `load` on its other
// side, at `hz`.
[[nodiscard]] std::complex<double> InputImpedance(const LNetwork& network, std::complex<double> load, double hz);
[[nodiscard]] std::complex<double> InputImpedance(const StubNetwork& network, std::complex<double> load, double hz);
[[nodiscard]] std::complex<double> InputImpedance(const QuarterWaveNetwork& network, std::complex<double> load,
                                                  double hz);

}  // namespace lobeset
