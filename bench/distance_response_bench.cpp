// The distance view of a 10^4-point sweep: extension to DC, window,
// transform and the reflections, as a redraw after changing an option would
// compute it (the target is well within 100 ms). Low-pass from an odd start
// (resampled from DC) and band-pass, each at the automatic length (81,000
// samples) and at the power of two 65,536.
#include <benchmark/benchmark.h>

#include <complex>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "time_domain/distance_response.h"

namespace lobeset {
namespace {

constexpr int kPoints = 10'000;

// 1.3 MHz to 30 MHz with a reflection 40 m and another 95 m down a line.
struct Sweep {
  std::vector<double> hz;
  std::vector<std::complex<double>> s11;
};

Sweep CableSweep() {
  Sweep sweep;
  for (int i = 0; i < kPoints; ++i) {
    const double hz = 1.3e6 + i * (30e6 - 1.3e6) / (kPoints - 1);
    const auto echo = [&](double gamma, double metres) {
      return gamma * std::polar(1.0, -2 * std::numbers::pi * hz * 2 * metres / (0.66 * 299792458.0));
    };
    sweep.hz.push_back(hz);
    sweep.s11.push_back(echo(0.1, 40) + echo(0.5, 95));
  }
  return sweep;
}

void BM_DistanceResponse(benchmark::State& state) {
  const Sweep sweep = CableSweep();
  DistanceOptions options;
  options.mode = state.range(0) == 0 ? DistanceMode::LowPass : DistanceMode::BandPass;
  options.velocityFactor = 0.66;
  options.length = static_cast<std::size_t>(state.range(1));
  for (auto _ : state) {
    const Result<DistanceResponse> response = ComputeDistanceResponse(sweep.hz, sweep.s11, options);
    if (!response.ok() || response->reflections.empty()) {
      std::fprintf(stderr, "no distance response\n");
      std::exit(1);
    }
    benchmark::DoNotOptimize(response->impulse.data());
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
  state.SetLabel(options.mode == DistanceMode::LowPass ? "low-pass" : "band-pass");
}
// Lengths: 0 is the automatic one (81,000), and a power of two.
BENCHMARK(BM_DistanceResponse)
    ->ArgsProduct({{0, 1}, {0, 65'536}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace lobeset
