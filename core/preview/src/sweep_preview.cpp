#include "preview/sweep_preview.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "archive/archive_reader.h"
#include "archive/instrument_detection.h"
#include "archive/sweep_archive.h"
#include "impedance/calculate.h"
#include "impedance/reflection.h"
#include "preview_figures.h"

namespace lobeset {
PreviewPoint PreviewOfRecord(const CLobeSet& point, InstrumentKind kind, const CalibrationValues& values) {
  return PreviewOfImpedance(point.FrequencyHz() / 1e6, CalculateImpedance(point, kind, values), values.Rswr);
}

PreviewPoint PreviewOfImpedance(double frequencyMHz, Impedance z, double referenceOhms) {
  const Reflection s11 = S11(z, referenceOhms);
  const double gamma = Magnitude(s11);
  return {
      .frequencyMHz = frequencyMHz,
      .R = z.R,
      .X = z.X,
      .s11Re = s11.real,
      .s11Im = s11.imaginary,
      .gamma = gamma,
      .swr = StandingWaveRatio(gamma),
      .returnLossDb = ReturnLossDb(gamma),
  };
}

PreviewPoint PreviewOfReflection(double frequencyMHz, std::complex<double> s11, double referenceOhms) {
  const std::complex<double> z = referenceOhms * (1.0 + s11) / (1.0 - s11);
  const double gamma = Magnitude({s11.real(), s11.imag()});
  return {
      .frequencyMHz = frequencyMHz,
      .R = z.real(),
      .X = z.imag(),
      .s11Re = s11.real(),
      .s11Im = s11.imag(),
      .gamma = gamma,
      .swr = StandingWaveRatio(gamma),
      .returnLossDb = ReturnLossDb(gamma),
  };
}

namespace {

std::optional<std::size_t> MinimumSwrIndex(const std::vector<PreviewPoint>& points) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!std::isfinite(points[i].swr)) continue;
    if (!best || points[i].swr < points[*best].swr) best = i;
  }
  return best;
}

}  // namespace

void FinishPreviewFigures(SweepPreview& preview) {
  preview.minimumSwrIndex = MinimumSwrIndex(preview.points);
  preview.swrBands = SwrBandsAt(preview.points, kSwrBandLimit);
}

std::vector<SwrBand> SwrBandsAt(std::span<const PreviewPoint> points, double limit) {
  std::vector<SwrBand> bands;
  bool inBand = false;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PreviewPoint& p = points[i];
    if (!(p.swr <= limit)) {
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

namespace {

// Builds a preview from the description and then the points a run at a
// time, so that a long sweep's records need not be held beside its preview.
class PreviewBuilder final : public SweepArchiveVisitor {
 public:
  PreviewBuilder(InstrumentKind kindIfUnnamed, const CalibrationValues& values)
      : m_kindIfUnnamed(kindIfUnnamed), m_values(values) {}

  Status Start(std::uint64_t count, const std::optional<std::string>& description) override {
    const std::optional<InstrumentKind> named = description ? DetectInstrumentKind(*description) : std::nullopt;
    m_preview.kind = named.value_or(m_kindIfUnnamed);
    m_preview.kindNamedByArchive = named.has_value();
    m_preview.referenceOhms = m_values.Rswr;
    try {
      m_preview.points.reserve(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
      return Status::Failure(ErrorCode::FailedToOpenDocument);
    }
    return Status::Ok();
  }

  void Points(std::span<const CLobeSet> points) override {
    for (const CLobeSet& point : points) {
      m_preview.points.push_back(PreviewOfRecord(point, m_preview.kind, m_values));
      if (std::isnan(m_preview.points.back().gamma)) ++m_preview.undefinedPoints;
    }
  }

  SweepPreview Finish() && {
    FinishPreviewFigures(m_preview);
    return std::move(m_preview);
  }

 private:
  InstrumentKind m_kindIfUnnamed;
  const CalibrationValues& m_values;
  SweepPreview m_preview;
};

SweepPreview PreviewOfPoints(std::span<const CLobeSet> points, const std::optional<std::string>& description,
                             InstrumentKind kindIfUnnamed, const CalibrationValues& values) {
  PreviewBuilder builder(kindIfUnnamed, values);
  // Points that are in memory already leave room for their preview; were the
  // reservation refused, the points would still be added one by one.
  (void)builder.Start(points.size(), description);
  builder.Points(points);
  return std::move(builder).Finish();
}

}  // namespace

std::vector<SwrBand> SwrBandsOf(const SweepPreview& preview, double limit) {
  return limit == kSwrBandLimit ? preview.swrBands : SwrBandsAt(preview.points, limit);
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
  // Read a run of points at a time: the records of a sweep of millions of
  // points are never all in memory beside their preview.
  PreviewBuilder builder(kindIfUnnamed, values);
  if (Status status = VisitSweepArchive(path, sizeof(PreviewPoint), builder); !status.ok()) return status;
  return std::move(builder).Finish();
}

Result<SweepPreview> LoadSweepPreview(const ByteSource& source, InstrumentKind kindIfUnnamed,
                                      const CalibrationValues& values) {
  PreviewBuilder builder(kindIfUnnamed, values);
  if (Status status = VisitSweepArchive(source, sizeof(PreviewPoint), builder); !status.ok()) return status;
  return std::move(builder).Finish();
}

Result<SweepPreview> SampleSweepPreview(const ByteSource& source, std::size_t samples, InstrumentKind kindIfUnnamed,
                                        const CalibrationValues& values) {
  ArchiveReader reader(source);
  const Result<std::uint64_t> count = reader.Header();
  if (!count.ok()) return count.status();
  const Result<std::optional<std::string>> description = reader.Description();
  if (!description.ok()) return description.status();
  const std::uint64_t taken = std::min<std::uint64_t>(*count, std::max<std::size_t>(samples, 2));
  std::vector<CLobeSet> points(static_cast<std::size_t>(taken));
  for (std::uint64_t k = 0; k < taken; ++k) {
    const std::uint64_t index = taken == *count ? k : k * (*count - 1) / (taken - 1);
    if (Status status = reader.RecordsAt(index, std::span(points).subspan(static_cast<std::size_t>(k), 1));
        !status.ok())
      return status;
  }
  return PreviewOfPoints(points, *description, kindIfUnnamed, values);
}

}  // namespace lobeset
