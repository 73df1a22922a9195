// Computes the distance responses of generated sweeps and writes each with
// its sweep (JSON, full precision), for a transform written elsewhere to be
// checked against: a cable with a crushed section and a mismatched antenna
// at its end, swept from one step above DC, from an odd start, and far above
// DC for band-pass.
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

#include "line/feed_line.h"
#include "time_domain/distance_response.h"

namespace lobeset {
namespace {

using Complex = std::complex<double>;

// 12 m of 50-ohm cable, 1 m squeezed to 75 ohms, 8 m more, then a 100-ohm
// load; velocity factor 0.66 and RG-58's loss throughout.
constexpr double kVelocityFactor = 0.66;
constexpr double kFaultsMetres[] = {12, 13, 21};

Complex CableS11(double hz) {
  const auto line = [](double metres, double z0) { return FeedLine{metres, kVelocityFactor, z0, 16, 100e6, {}}; };
  Complex z = ImpedanceThroughLine(line(8, 50), {100, 0}, hz);
  z = ImpedanceThroughLine(line(1, 75), z, hz);
  z = ImpedanceThroughLine(line(12, 50), z, hz);
  return (z - 50.0) / (z + 50.0);
}

struct Case {
  const char* name;
  DistanceMode mode;
  SpectrumWindow window;
  double startHz;
  double stepHz;  // whole hertz are kept, as in an archive
  int points;
  std::size_t length;
};

void WriteArray(std::FILE* out, const char* key, const std::vector<double>& values) {
  std::fprintf(out, "\"%s\": [", key);
  for (std::size_t i = 0; i < values.size(); ++i) std::fprintf(out, "%s%.17g", i == 0 ? "" : ",", values[i]);
  std::fprintf(out, "],\n");
}

bool WriteCase(const Case& c, const std::string& folder) {
  std::vector<double> hz;
  std::vector<Complex> s11;
  std::vector<double> re;
  std::vector<double> im;
  for (int i = 0; i < c.points; ++i) {
    hz.push_back(static_cast<double>(static_cast<long long>(c.startHz + c.stepHz * i + 0.5)));
    s11.push_back(CableS11(hz.back()));
    re.push_back(s11.back().real());
    im.push_back(s11.back().imag());
  }
  const DistanceOptions options{c.mode, c.window, kVelocityFactor, c.length, 8, 0, 40};
  const Result<DistanceResponse> response = ComputeDistanceResponse(hz, s11, options);
  if (!response.ok()) {
    std::fprintf(stderr, "%s: %s\n", c.name, Message(response.status()).c_str());
    return false;
  }
  std::FILE* out = std::fopen((folder + "/" + c.name + ".json").c_str(), "w");
  if (out == nullptr) return false;
  std::fprintf(out, "{\"mode\": \"%s\", \"kaiser_beta\": %s, \"length\": %zu, \"velocity_factor\": %.17g,\n",
               c.mode == DistanceMode::LowPass ? "low-pass" : "band-pass",
               c.window.shape == WindowShape::Kaiser ? std::to_string(c.window.kaiserBeta).c_str() : "null",
               response->impulse.size(), kVelocityFactor);
  std::fprintf(out, "\"faults_m\": [%g, %g, %g], \"spacing_m\": %.17g, \"resolution_m\": %.17g,\n", kFaultsMetres[0],
               kFaultsMetres[1], kFaultsMetres[2], response->sampleSpacingMetres, response->resolutionMetres);
  std::fprintf(out, "\"reflections_m\": [");
  for (std::size_t i = 0; i < response->reflections.size(); ++i) {
    std::fprintf(out, "%s%.17g", i == 0 ? "" : ",", response->reflections[i].distanceMetres);
  }
  std::fprintf(out, "],\n");
  WriteArray(out, "frequencies_hz", hz);
  WriteArray(out, "s11_re", re);
  WriteArray(out, "s11_im", im);
  WriteArray(out, "distance_m", response->distanceMetres);
  WriteArray(out, "impulse", response->impulse);
  WriteArray(out, "step", response->step);
  std::fprintf(out, "\"end\": true}\n");
  return std::fclose(out) == 0;
}

}  // namespace
}  // namespace lobeset

int main(int argc, char** argv) {
  using namespace lobeset;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const Case cases[] = {
      // From one step above DC: DC alone is extrapolated.
      {"low-pass-kaiser", DistanceMode::LowPass, {WindowShape::Kaiser, 6}, 500e3, 500e3, 400, 4096},
      // A start 2.6 steps above DC, and steps of a third of a hertz more
      // than whole: resampled from DC.
      {"low-pass-odd-start", DistanceMode::LowPass, {WindowShape::Rectangular, 0}, 1.3e6, 1e6 / 3, 600, 0},
      {"band-pass-kaiser", DistanceMode::BandPass, {WindowShape::Kaiser, 4}, 100e6, 250e3, 401, 0},
      {"band-pass-rectangular", DistanceMode::BandPass, {WindowShape::Rectangular, 0}, 50e6, 1e6, 151, 2000},
  };
  for (const Case& c : cases) {
    if (!WriteCase(c, argv[1])) return 1;
  }
  return 0;
}
