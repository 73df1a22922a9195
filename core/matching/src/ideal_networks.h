#pragma once
// The networks that match a load exactly at one frequency, in the terms
// the theory gives them: reactances in ohms and siemens, lengths in
// wavelengths. The load has R > 0 and z0 > 0.

#include <complex>
#include <vector>

#include "matching/network.h"

namespace lobeset {

struct IdealLNetwork {
  ShuntPosition position;
  double seriesOhms;    // 0: no series part
  double shuntSiemens;  // 0: no shunt part
};

// Every L network: none with the shunt at the load when the load's
// conductance exceeds 1 / z0 (inside the circle R^2 + X^2 < z0 R), none with
// the shunt at the source when R > z0; one instead of two where the two
// signs coincide. Shunt at the load first; within a position the smaller
// series reactance first.
[[nodiscard]] std::vector<IdealLNetwork> IdealLNetworks(std::complex<double> load, double z0);

// Where along a line of z0 from the load a shunt stub matches, and how long
// an open and a shorted stub there are; the two places within half a
// wavelength, nearer first.
struct StubPlace {
  double distanceWavelengths;
  double openWavelengths;
  double shortWavelengths;
};
[[nodiscard]] std::vector<StubPlace> StubPlaces(std::complex<double> load, double z0);

// Where along a line of z0 the impedance is real (the voltage maximum and
// minimum within half a wavelength, nearer first) and the quarter-wave
// line's impedance that matches there.
struct TransformerPlace {
  double lineWavelengths;
  double transformerOhms;
};
[[nodiscard]] std::vector<TransformerPlace> TransformerPlaces(std::complex<double> load, double z0);

}  // namespace lobeset
