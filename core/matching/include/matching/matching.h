#pragma once
// How to match a load measured at one frequency to the reference resistance:
// every L network of one series and one shunt reactance (ideal, and built
// from the nearest E12 and E24 parts), a single shunt stub and a
// quarter-wave transformer; for each, the SWR it gives across the sweep and
// the band around the frequency where that SWR stays at or below a limit.
//
// Pure functions of their arguments: lossless parts and lines, the stubs and
// the transformer cut from line of one velocity factor.

#include <complex>
#include <optional>
#include <span>
#include <vector>

#include "matching/network.h"

namespace lobeset {

struct MatchRequest {
  double frequencyHz = 0;
  std::complex<double> load;  // ohms, series form, at frequencyHz
  double z0 = 50;             // the reference: real ohms; also the stubs' and the line's impedance
  double velocityFactor = 1;  // of the line the stubs and the transformer are cut from
  double swrLimit = 2;        // the bandwidth is where SWR stays at or below this
};

// The sweep the answer's SWR is computed over: impedance[i] measured at
// frequencyHz[i]; both spans of one length.
struct SweepImpedances {
  std::span<const double> frequencyHz;
  std::span<const std::complex<double>> impedance;
};

// A load whose SWR at the frequency is at most this needs no network: a
// reflection of half a percent (46 dB return loss) is below what a sweep
// resolves, and far finer than the steps between E-series parts.
inline constexpr double kAlreadyMatchedSwr = 1.01;

// The points, in sweep order, around the one nearest the match frequency
// whose SWR stays at or below the limit.
struct SwrBandwidth {
  double lowHz = 0;
  double highHz = 0;
  bool endsWithSweep = false;  // the band reaches the first or last point: it may go on beyond
};

// What a network does across the sweep.
struct SweepResponse {
  double swrAtFrequency = 0;         // with the requested load at the requested frequency
  std::vector<double> swr;           // one per sweep point
  std::optional<SwrBandwidth> band;  // none when the nearest point is above the limit
};

// One L network: the reactances that match exactly, and the same network
// with each reactance replaced by the nearest part of E12 and of E24.
struct LNetworkSolution {
  LNetwork ideal;
  double seriesOhms = 0;    // the ideal series reactance at the frequency; 0: no series part
  double shuntSiemens = 0;  // the ideal shunt susceptance; 0: no shunt part
  SweepResponse idealResponse;
  LNetwork e12;
  SweepResponse e12Response;
  LNetwork e24;
  SweepResponse e24Response;
};

// A shunt stub `stub.lengthMetres` long at `stub.distanceMetres` from the load.
struct StubSolution {
  StubNetwork stub;
  double distanceWavelengths = 0;
  double lengthWavelengths = 0;
  SweepResponse response;
};

// A quarter-wave line of `transformer.transformerOhms`, after a line of the
// reference impedance that makes the load real (none for a real load).
struct QuarterWaveSolution {
  QuarterWaveNetwork transformer;
  double lineWavelengths = 0;
  SweepResponse response;
};

enum class MatchOutcome {
  Networks,        // the lists below hold every network that matches
  AlreadyMatched,  // SWR at most kAlreadyMatchedSwr: no network needed
  NoResistance,    // R <= 0: no lossless network matches it
  NotComputable,   // frequency or reference not above 0, velocity factor not in (0, 1], or a value not finite
};

struct MatchingAnswer {
  MatchOutcome outcome = MatchOutcome::NotComputable;
  // Shunt at the load first, then shunt at the source; each with the
  // smaller series reactance first. A topology that cannot match the load
  // has no entries.
  std::vector<LNetworkSolution> lNetworks;
  // The two places nearest the load, nearer first; at each an open stub,
  // then a short one.
  std::vector<StubSolution> stubs;
  // At the voltage maximum and the voltage minimum nearest the load,
  // nearer first.
  std::vector<QuarterWaveSolution> transformers;
};

[[nodiscard]] MatchingAnswer MatchLoad(const MatchRequest& request, SweepImpedances sweep);

}  // namespace lobeset
