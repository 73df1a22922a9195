#include "batch/sweep_preview.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "impedance/calculate.h"
#include "archive/instrument_detection.h"
#include "archive/sweep_archive.h"
#include "impedance/reflection.h"

namespace lobeset {
namespace {

PreviewPoint PreviewOf(const CLobeSet& point, InstrumentKind kind, const CalibrationValues& values) {
  const Impedance z = CalculateImpedance(point, kind, values);
  const Reflection s11 = S11(z, values.Rswr);
  const double gamma = Magnitude(s11);
  return {
      .frequencyMHz = point.FrequencyHz() / 1e6,
      .R = z.R,
      .X = z.X,
      .s11Re = s11.real,
      .s11Im = s11.imaginary,
      .gamma = gamma,
      .swr = StandingWaveRatio(gamma),
      .returnLossDb = ReturnLossDb(gamma),
  };
}

std::optional<std::size_t> MinimumSwrIndex(const std::vector<PreviewPoint>& points) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!std::isfinite(points[i].swr)) continue;
    if (!best || points[i].swr < points[*best].swr) best = i;
  }
  return best;
}

std::vector<SwrBand> SwrBands(const std::vector<PreviewPoint>& points) {
  std::vector<SwrBand> bands;
  bool inBand = false;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PreviewPoint& p = points[i];
    if (!(p.swr <= kSwrBandLimit)) {
      inBand = false;
      continue;
    }
    if (!inBand) {
      bands.push_back({i, i, p.frequencyMHz, p.frequencyMHz});
      inBand = true;
      continue;
    }
    SwrBand& band = bands.back();
    band.last = i;
    band.lowMHz = std::min(band.lowMHz, p.frequencyMHz);
    band.highMHz = std::max(band.highMHz, p.frequencyMHz);
  }
  return bands;
}

}  // namespace

SweepPreview ComputeSweepPreview(std::span<const CLobeSet> points, const std::optional<std::string>& description,
                                 InstrumentKind kindIfUnnamed, const CalibrationValues& values) {
  SweepPreview preview;
  const std::optional<InstrumentKind> named = description ? DetectInstrumentKind(*description) : std::nullopt;
  preview.kind = named.value_or(kindIfUnnamed);
  preview.kindNamedByArchive = named.has_value();
  preview.referenceOhms = values.Rswr;

  preview.points.reserve(points.size());
  for (const CLobeSet& point : points) {
    preview.points.push_back(PreviewOf(point, preview.kind, values));
    if (std::isnan(preview.points.back().gamma)) ++preview.undefinedPoints;
  }
  preview.minimumSwrIndex = MinimumSwrIndex(preview.points);
  preview.swrBands = SwrBands(preview.points);
  return preview;
}

const SwrBand* BandAroundMinimum(const SweepPreview& preview) {
  if (!preview.minimumSwrIndex) return nullptr;
  const std::size_t i = *preview.minimumSwrIndex;
  for (const SwrBand& band : preview.swrBands)
    if (band.first <= i && i <= band.last) return &band;
  return nullptr;
}

Result<SweepPreview> LoadSweepPreview(const std::string& path, InstrumentKind kindIfUnnamed,
                                      const CalibrationValues& values) {
  const Result<SweepArchive> archive = ReadSweepArchive(path);
  if (!archive.ok()) return archive.status();
  return ComputeSweepPreview(archive->points, archive->description, kindIfUnnamed, values);
}

}  // namespace lobeset
