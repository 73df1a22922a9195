// Reading a 100,000-point archive and computing its preview (impedance, S11,
// SWR, return loss, minimum and bands), for each formula family. The desktop
// app does this on a worker thread whenever one entry is selected. And the
// same archive's figures alone, found while it is read, as lobeset2s1p
// --summary finds them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "preview/sweep_numbers.h"
#include "preview/sweep_preview.h"
#include "tests/support/archive_writer.h"

namespace lobeset {
namespace {

constexpr std::uint32_t kPoints = 100'000;

// The bytes of a kPoints-point archive of `kind`.
std::vector<std::uint8_t> ArchiveBytes(InstrumentKind kind) {
  tools::ArchiveContents contents;
  contents.points = tools::SyntheticSweep(kind, kPoints, 1'000'000, 30'000'000);
  contents.description = tools::DescriptionNaming(kind);
  return tools::EncodeArchive(contents);
}

// The archive of `kind` in the temporary folder, written once per run.
std::string ArchiveOf(InstrumentKind kind) {
  const auto path =
      std::filesystem::temp_directory_path() / ("lobeset-preview-bench-" + std::to_string(kind) + ".lobeset");
  if (!tools::WriteFile(path.string(), ArchiveBytes(kind))) {
    std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
    std::exit(1);
  }
  return path.string();
}

void BM_LoadSweepPreview(benchmark::State& state) {
  const auto kind = static_cast<InstrumentKind>(state.range(0));
  const std::string path = ArchiveOf(kind);
  const CalibrationValues values = EffectiveDefaults();
  for (auto _ : state) {
    const Result<SweepPreview> load = LoadSweepPreview(path, 0, values);
    if (!load.ok() || load->points.size() != kPoints) {
      const std::string why = load.ok() ? "wrong point count" : Message(load.status());
      state.SkipWithError(("cannot read " + path + ": " + why).c_str());
      break;
    }
    benchmark::DoNotOptimize(load->minimumSwrIndex);
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
  std::filesystem::remove(path);
}
// Kind 2: gain-phase detector, 6: direct impedance, 4: power detector.
BENCHMARK(BM_LoadSweepPreview)->Arg(2)->Arg(6)->Arg(4)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The same from the archive's bytes in memory: the reading and computation
// without the file system.
void BM_LoadSweepPreviewFromMemory(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = ArchiveBytes(static_cast<InstrumentKind>(state.range(0)));
  const MemoryByteSource source(bytes);
  const CalibrationValues values = EffectiveDefaults();
  for (auto _ : state) {
    const Result<SweepPreview> load = LoadSweepPreview(source, 0, values);
    if (!load.ok() || load->points.size() != kPoints) {
      state.SkipWithError(load.ok() ? "wrong point count" : Message(load.status()).c_str());
      break;
    }
    benchmark::DoNotOptimize(load->minimumSwrIndex);
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_LoadSweepPreviewFromMemory)->Arg(2)->Arg(6)->Arg(4)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The figures of the same bytes (minimum, resonances, bands and their dips
// at SWR 2), no point held.
void BM_LoadSweepNumbersFromMemory(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = ArchiveBytes(static_cast<InstrumentKind>(state.range(0)));
  const MemoryByteSource source(bytes);
  const CalibrationValues values = EffectiveDefaults();
  for (auto _ : state) {
    const Result<SweepNumbers> numbers = LoadSweepNumbers(source, 0, values);
    if (!numbers.ok() || numbers->points != kPoints) {
      state.SkipWithError(numbers.ok() ? "wrong point count" : Message(numbers.status()).c_str());
      break;
    }
    benchmark::DoNotOptimize(numbers->minimumSwr);
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_LoadSweepNumbersFromMemory)->Arg(2)->Arg(6)->Arg(4)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace
}  // namespace lobeset
