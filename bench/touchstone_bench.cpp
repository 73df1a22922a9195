// The number formatting and the per-point loop of the Touchstone writer.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "impedance/reflection.h"
#include "tests/support/archive_writer.h"
#include "touchstone/number_text.h"
#include "touchstone/sweep_text.h"
#include "touchstone/touchstone.h"

namespace lobeset {
namespace {

std::vector<double> S11Parts() {
  std::mt19937_64 random(1);
  std::uniform_real_distribution<double> part(-1.0, 1.0);
  std::vector<double> values(4096);
  for (double& v : values) v = part(random);
  return values;
}

void BM_FormatFixed(benchmark::State& state) {
  const std::vector<double> values = S11Parts();
  char text[kFixedBufferSize];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatFixed(text, values[i++ & 4095], 4));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatFixed);

// The integer path the writer takes for S11's four decimals.
void BM_FormatFixedFourDecimals(benchmark::State& state) {
  const std::vector<double> values = S11Parts();
  char text[kFixedBufferSize];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatFixedFourDecimals(text, values[i++ & 4095]));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatFixedFourDecimals);

// The correct but slower library formatter, for comparison.
void BM_ToChars(benchmark::State& state) {
  const std::vector<double> values = S11Parts();
  char text[kFixedBufferSize];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::to_chars(text, text + sizeof text, values[i++ & 4095], std::chars_format::fixed, 4));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToChars);

void BM_Snprintf(benchmark::State& state) {
  const std::vector<double> values = S11Parts();
  char text[64];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.4f", values[i++ & 4095]));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Snprintf);

// Compute and format one point into memory: what the writer does per point
// apart from the write system calls.
void BM_PointLine(benchmark::State& state) {
  const InstrumentKind kind = static_cast<InstrumentKind>(state.range(0));
  const CalibrationValues values = EffectiveDefaults();
  std::vector<CLobeSet> points;
  for (const auto& p : tools::SyntheticSweep(kind, 4096, 1000000, 30000000))
    points.emplace_back(p.frequency, p.payload);
  std::vector<char> buffer(kMaxDataLineSize);
  std::size_t i = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const CLobeSet& point = points[i++ & 4095];
    char* end = AppendTouchstoneDataLine(buffer.data(), point.m_frequency,
                                         S11(CalculateImpedance(point, kind, values), values.Rswr));
    bytes += static_cast<std::size_t>(end - buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_PointLine)->Arg(2)->Arg(4)->Arg(9);  // gain-phase, power detector, direct impedance

// The same for each output layout through AppendSweepLine: the default
// layout (which is AppendTouchstoneDataLine), CSV, and the Touchstone
// choices at full precision.
struct NamedLayout {
  const char* name;
  OutputFormat format;
};
const NamedLayout kLayouts[] = {
    {"default", {}},
    {"csv", {.file = FileKind::Csv}},
    {"s-ri-ghz", {.unit = FrequencyUnit::GHz}},
    {"s-ma-mhz", {.data = TouchstoneData::MagnitudeAngle}},
    {"s-db-mhz", {.data = TouchstoneData::DecibelAngle}},
    {"z-ri-mhz", {.parameter = NetworkParameter::Z}},
    {"z-ma-hz", {.data = TouchstoneData::MagnitudeAngle, .parameter = NetworkParameter::Z, .unit = FrequencyUnit::Hz}},
};

void BM_LayoutLine(benchmark::State& state) {
  const InstrumentKind kind = static_cast<InstrumentKind>(state.range(0));
  const NamedLayout& layout = kLayouts[state.range(1)];
  const CalibrationValues values = EffectiveDefaults();
  std::vector<CLobeSet> points;
  for (const auto& p : tools::SyntheticSweep(kind, 4096, 1000000, 30000000))
    points.emplace_back(p.frequency, p.payload);
  std::vector<char> buffer(kMaxSweepLineSize);
  std::size_t i = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const CLobeSet& point = points[i++ & 4095];
    char* end = AppendSweepLine(buffer.data(), layout.format, point.m_frequency,
                                CalculateImpedance(point, kind, values), values.Rswr);
    bytes += static_cast<std::size_t>(end - buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel(layout.name);
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_LayoutLine)->ArgsProduct({{2, 9}, benchmark::CreateDenseRange(0, std::size(kLayouts) - 1, 1)});

// The floor under a CSV line: the seven shortest round-trip numbers of each
// point (SWR, return loss, R, X, |Z|, S11), computed beforehand, written with
// AppendShortest (std::to_chars) and nothing else.
void BM_CsvNumbersOnly(benchmark::State& state) {
  const InstrumentKind kind = static_cast<InstrumentKind>(state.range(0));
  const CalibrationValues values = EffectiveDefaults();
  std::vector<std::array<double, 7>> numbers;
  for (const auto& p : tools::SyntheticSweep(kind, 4096, 1000000, 30000000)) {
    const Impedance z = CalculateImpedance(CLobeSet(p.frequency, p.payload), kind, values);
    const Reflection s11 = S11(z, values.Rswr);
    const double gamma = Magnitude(s11);
    numbers.push_back(
        {StandingWaveRatio(gamma), ReturnLossDb(gamma), z.R, z.X, std::hypot(z.R, z.X), s11.real, s11.imaginary});
  }
  std::vector<char> buffer(kMaxSweepLineSize);
  std::size_t i = 0;
  for (auto _ : state) {
    char* out = buffer.data();
    for (const double number : numbers[i++ & 4095]) out = AppendShortest(out, number);
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CsvNumbersOnly)->Arg(2)->Arg(9);

}  // namespace
}  // namespace lobeset
