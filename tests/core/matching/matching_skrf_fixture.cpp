// Writes, as JSON, the matching helper's answers for a table of loads: each
// case's request, the sweep it was given, and every network with its parts,
// lengths and per-point SWR, for scikit-rf to build and check.
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

#include "matching/matching.h"
#include "touchstone/number_text.h"

namespace {

using namespace lobeset;
using Complex = std::complex<double>;

struct Case {
  const char* name;
  double hz;
  Complex load;
  double z0;
  double velocityFactor;
};

constexpr Case kCases[] = {
    {"R below Z0", 14.2e6, {20, 10}, 50, 0.66},       {"R above Z0", 14.2e6, {150, -40}, 50, 0.66},
    {"inductive", 7.1e6, {30, 80}, 50, 0.82},         {"capacitive", 7.1e6, {40, -120}, 50, 1.0},
    {"nearly matched", 28.5e6, {53, 4}, 50, 0.66},    {"reactive, tiny R", 14.2e6, {0.8, 45}, 50, 0.66},
    {"real, high", 3.6e6, {300, 0}, 50, 0.66},        {"real, low", 3.6e6, {12.5, 0}, 50, 0.66},
    {"75 Ohm reference", 3.6e6, {20, -15}, 75, 0.82},
};

// The load across the sweep: R constant, X that of the inductor or
// capacitor it is at the case's frequency.
Complex LoadAt(const Case& c, double hz) {
  const double x = c.load.imag() >= 0 ? c.load.imag() * hz / c.hz : c.load.imag() * c.hz / hz;
  return {c.load.real(), x};
}

std::string Number(double value) {
  if (!std::isfinite(value)) return "null";
  char buffer[kShortestBufferSize];
  return {buffer, AppendShortest(buffer, value)};
}

std::string Numbers(const std::vector<double>& values) {
  std::string text = "[";
  for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + Number(values[i]);
  return text + "]";
}

const char* KindName(PartKind kind) {
  switch (kind) {
    case PartKind::Inductor:
      return "\"L\"";
    case PartKind::Capacitor:
      return "\"C\"";
    case PartKind::None:
      break;
  }
  return "null";
}

std::string PartJson(const Part& part) {
  return std::string("{\"kind\":") + KindName(part.kind) + ",\"value\":" + Number(part.value) + "}";
}

std::string ResponseJson(const SweepResponse& r) {
  std::string text = "{\"swr_at_f\":" + Number(r.swrAtFrequency) + ",\"swr\":" + Numbers(r.swr) + ",\"band\":";
  if (!r.band) return text + "null}";
  return text + "[" + Number(r.band->lowHz) + "," + Number(r.band->highHz) + "," +
         (r.band->endsWithSweep ? "true" : "false") + "]}";
}

std::string LNetworkJson(const LNetwork& n, const SweepResponse& r) {
  return std::string("{\"shunt_at\":") + (n.position == ShuntPosition::AtLoad ? "\"load\"" : "\"source\"") +
         ",\"series\":" + PartJson(n.series) + ",\"shunt\":" + PartJson(n.shunt) + ",\"response\":" + ResponseJson(r) +
         "}";
}

std::string CaseJson(const Case& c) {
  std::vector<double> frequencies;
  std::vector<Complex> loads;
  std::vector<double> r;
  std::vector<double> x;
  for (int i = 0; i <= 120; ++i) {
    frequencies.push_back(c.hz * (0.9 + 0.2 * i / 120));
    loads.push_back(LoadAt(c, frequencies.back()));
    r.push_back(loads.back().real());
    x.push_back(loads.back().imag());
  }
  const MatchRequest request{c.hz, c.load, c.z0, c.velocityFactor, 2.0};
  const MatchingAnswer answer = MatchLoad(request, {frequencies, loads});

  std::string text = std::string("{\"name\":\"") + c.name + "\",\"f\":" + Number(c.hz) + ",\"z0\":" + Number(c.z0) +
                     ",\"vf\":" + Number(c.velocityFactor) + ",\"limit\":" + Number(request.swrLimit) + ",\"load\":[" +
                     Number(c.load.real()) + "," + Number(c.load.imag()) + "],\"sweep_f\":" + Numbers(frequencies) +
                     ",\"sweep_r\":" + Numbers(r) + ",\"sweep_x\":" + Numbers(x) +
                     ",\"networks\":" + (answer.outcome == MatchOutcome::Networks ? "true" : "false") +
                     ",\"l_networks\":[";
  for (std::size_t i = 0; i < answer.lNetworks.size(); ++i) {
    const LNetworkSolution& s = answer.lNetworks[i];
    text += (i ? "," : "") + std::string("{\"ideal\":") + LNetworkJson(s.ideal, s.idealResponse) +
            ",\"e12\":" + LNetworkJson(s.e12, s.e12Response) + ",\"e24\":" + LNetworkJson(s.e24, s.e24Response) + "}";
  }
  text += "],\"stubs\":[";
  for (std::size_t i = 0; i < answer.stubs.size(); ++i) {
    const StubSolution& s = answer.stubs[i];
    text += (i ? "," : "") + std::string("{\"end\":") + (s.stub.end == StubEnd::Open ? "\"open\"" : "\"short\"") +
            ",\"distance_m\":" + Number(s.stub.distanceMetres) + ",\"length_m\":" + Number(s.stub.lengthMetres) +
            ",\"distance_wl\":" + Number(s.distanceWavelengths) + ",\"length_wl\":" + Number(s.lengthWavelengths) +
            ",\"response\":" + ResponseJson(s.response) + "}";
  }
  text += "],\"transformers\":[";
  for (std::size_t i = 0; i < answer.transformers.size(); ++i) {
    const QuarterWaveSolution& s = answer.transformers[i];
    text += (i ? "," : "") + std::string("{\"line_m\":") + Number(s.transformer.lineMetres) +
            ",\"line_wl\":" + Number(s.lineWavelengths) + ",\"ohms\":" + Number(s.transformer.transformerOhms) +
            ",\"transformer_m\":" + Number(s.transformer.transformerMetres) +
            ",\"response\":" + ResponseJson(s.response) + "}";
  }
  return text + "]}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output.json>\n", argv[0]);
    return 2;
  }
  std::string json = "[";
  for (const Case& c : kCases) json += (json.size() > 1 ? ",\n" : "") + CaseJson(c);
  json += "]\n";
  std::FILE* file = std::fopen(argv[1], "w");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const bool written = std::fwrite(json.data(), 1, json.size(), file) == json.size();
  if (std::fclose(file) != 0 || !written) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
