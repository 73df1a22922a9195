#include "matching/matching.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "ideal_networks.h"
#include "impedance/reflection.h"
#include "matching/preferred_values.h"

namespace lobeset {
namespace {

using Complex = std::complex<double>;

constexpr double kSpeedOfLight = 299792458.0;

double SwrOf(Complex z, double z0) { return StandingWaveRatio(Magnitude(S11({z.real(), z.imag()}, z0))); }

bool IsFinite(Complex z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

bool IsComputableRequest(const MatchRequest& request) {
  return std::isfinite(request.frequencyHz) && request.frequencyHz > 0 && std::isfinite(request.z0) && request.z0 > 0 &&
         request.velocityFactor > 0 && request.velocityFactor <= 1 && IsFinite(request.load);
}

// The sweep point nearest `hz`; the first of two as near.
std::size_t NearestPoint(std::span<const double> frequencyHz, double hz) {
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < frequencyHz.size(); ++i) {
    if (std::fabs(frequencyHz[i] - hz) < std::fabs(frequencyHz[nearest] - hz)) nearest = i;
  }
  return nearest;
}

std::optional<SwrBandwidth> BandAround(std::span<const double> frequencyHz, std::span<const double> swr,
                                       std::size_t start, double limit) {
  if (swr.empty() || !(swr[start] <= limit)) return std::nullopt;
  std::size_t first = start;
  std::size_t last = start;
  while (first > 0 && swr[first - 1] <= limit) --first;
  while (last + 1 < swr.size() && swr[last + 1] <= limit) ++last;
  return SwrBandwidth{std::min(frequencyHz[first], frequencyHz[last]), std::max(frequencyHz[first], frequencyHz[last]),
                      first == 0 || last + 1 == swr.size()};
}

// What `network` does at the match frequency and across the sweep.
template <typename Network>
SweepResponse ResponseOf(const Network& network, const MatchRequest& request, SweepImpedances sweep) {
  SweepResponse response;
  response.swrAtFrequency = SwrOf(InputImpedance(network, request.load, request.frequencyHz), request.z0);
  const std::size_t count = std::min(sweep.frequencyHz.size(), sweep.impedance.size());
  response.swr.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    response.swr.push_back(SwrOf(InputImpedance(network, sweep.impedance[i], sweep.frequencyHz[i]), request.z0));
  }
  if (count > 0) {
    const std::span<const double> frequencies = sweep.frequencyHz.first(count);
    response.band =
        BandAround(frequencies, response.swr, NearestPoint(frequencies, request.frequencyHz), request.swrLimit);
  }
  return response;
}

Part Preferred(const Part& part, PreferredSeries series) {
  if (part.kind == PartKind::None) return part;
  return {part.kind, NearestPreferredValue(part.value, series)};
}

LNetwork Preferred(const LNetwork& network, PreferredSeries series) {
  return {network.position, Preferred(network.series, series), Preferred(network.shunt, series)};
}

std::vector<LNetworkSolution> LNetworkSolutions(const MatchRequest& request, SweepImpedances sweep) {
  std::vector<LNetworkSolution> solutions;
  const double hz = request.frequencyHz;
  for (const IdealLNetwork& ideal : IdealLNetworks(request.load, request.z0)) {
    LNetworkSolution& s = solutions.emplace_back();
    s.ideal = {ideal.position, SeriesPartFor(ideal.seriesOhms, hz), ShuntPartFor(ideal.shuntSiemens, hz)};
    s.seriesOhms = ideal.seriesOhms;
    s.shuntSiemens = ideal.shuntSiemens;
    s.idealResponse = ResponseOf(s.ideal, request, sweep);
    s.e12 = Preferred(s.ideal, PreferredSeries::E12);
    s.e12Response = ResponseOf(s.e12, request, sweep);
    s.e24 = Preferred(s.ideal, PreferredSeries::E24);
    s.e24Response = ResponseOf(s.e24, request, sweep);
  }
  return solutions;
}

std::vector<StubSolution> StubSolutions(const MatchRequest& request, SweepImpedances sweep) {
  std::vector<StubSolution> solutions;
  const double wavelength = request.velocityFactor * kSpeedOfLight / request.frequencyHz;
  for (const StubPlace& place : StubPlaces(request.load, request.z0)) {
    for (const StubEnd end : {StubEnd::Open, StubEnd::Short}) {
      StubSolution& s = solutions.emplace_back();
      s.distanceWavelengths = place.distanceWavelengths;
      s.lengthWavelengths = end == StubEnd::Open ? place.openWavelengths : place.shortWavelengths;
      s.stub = {end, s.distanceWavelengths * wavelength, s.lengthWavelengths * wavelength, request.z0,
                request.velocityFactor};
      s.response = ResponseOf(s.stub, request, sweep);
    }
  }
  return solutions;
}

std::vector<QuarterWaveSolution> QuarterWaveSolutions(const MatchRequest& request, SweepImpedances sweep) {
  std::vector<QuarterWaveSolution> solutions;
  const double wavelength = request.velocityFactor * kSpeedOfLight / request.frequencyHz;
  for (const TransformerPlace& place : TransformerPlaces(request.load, request.z0)) {
    QuarterWaveSolution& s = solutions.emplace_back();
    s.lineWavelengths = place.lineWavelengths;
    s.transformer = {place.lineWavelengths * wavelength, place.transformerOhms, wavelength / 4, request.z0,
                     request.velocityFactor};
    s.response = ResponseOf(s.transformer, request, sweep);
  }
  return solutions;
}

}  // namespace

MatchingAnswer MatchLoad(const MatchRequest& request, SweepImpedances sweep) {
  MatchingAnswer answer;
  if (!IsComputableRequest(request)) return answer;
  if (!(request.load.real() > 0)) {
    answer.outcome = MatchOutcome::NoResistance;
    return answer;
  }
  if (SwrOf(request.load, request.z0) <= kAlreadyMatchedSwr) {
    answer.outcome = MatchOutcome::AlreadyMatched;
    return answer;
  }
  answer.outcome = MatchOutcome::Networks;
  answer.lNetworks = LNetworkSolutions(request, sweep);
  answer.stubs = StubSolutions(request, sweep);
  answer.transformers = QuarterWaveSolutions(request, sweep);
  return answer;
}

}  // namespace lobeset
