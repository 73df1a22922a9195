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
#include "preview/sweep_scan.h"
#include "preview_figures.h"

namespace lobeset {
PreviewPoint PreviewOfRecord(const CLobeSet& point, InstrumentKind kind, const CalibrationValues& values) {
  return PreviewOfImpedance(point.FrequencyHz() / 1e6, CalculateImpedance(point, kind, values), values.Rswr);
}

ScanPoint ScanPointOfRecord(const CLobeSet& point, InstrumentKind kind, const CalibrationValues& values) {
  // The steps of PreviewOfImpedance, short of the return loss.
  const Impedance z = CalculateImpedance(point, kind, values);
  const double gamma = Magnitude(S11(z, values.Rswr));
  return {point.FrequencyHz() / 1e6, z.X, gamma, StandingWaveRatio(gamma)};
}

SweepKind KindOfSweep(const std::optional<std::string>& description, InstrumentKind kindIfUnnamed) {
  const std::optional<InstrumentKind> named = description ? DetectInstrumentKind(*description) : std::nullopt;
  return {named.value_or(kindIfUnnamed), named.has_value()};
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

void FinishPreviewFigures(SweepPreview& preview) {
  LowestSwrScan lowest;
  for (std::size_t i = 0; i < preview.points.size(); ++i) lowest.Add(i, ScanPointOf(preview.points[i]));
  preview.minimumSwrIndex.reset();
  if (const std::optional<ScannedPoint>& found = lowest.Lowest()) preview.minimumSwrIndex = found->index;
  preview.swrBands = SwrBandsAt(preview.points, kSwrBandLimit);
}

std::vector<SwrBand> SwrBandsAt(std::span<const PreviewPoint> points, double limit) {
  SwrBandScan scan(limit);
  for (std::size_t i = 0; i < points.size(); ++i) scan.Add(i, ScanPointOf(points[i]));
  return scan.Bands();
}

namespace {

// Builds a preview from the description and then the points a run at a
// time, so that a long sweep's records need not be held beside its preview.
class PreviewBuilder final : public SweepArchiveVisitor {
 public:
  PreviewBuilder(InstrumentKind kindIfUnnamed, const CalibrationValues& values)
      : m_kindIfUnnamed(kindIfUnnamed), m_values(values) {}

  Status Start(std::uint64_t count, const std::optional<std::string>& description) override {
    const SweepKind kind = KindOfSweep(description, m_kindIfUnnamed);
    m_preview.kind = kind.kind;
    m_preview.kindNamedByArchive = kind.namedByArchive;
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
