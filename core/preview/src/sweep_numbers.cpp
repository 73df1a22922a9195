#include "preview/sweep_numbers.h"

#include <algorithm>
#include <cmath>

#include "archive/sweep_archive.h"
#include "impedance/reflection.h"
#include "preview/marker_measures.h"
#include "preview_figures.h"

namespace lobeset {

SweepNumbersScan::SweepNumbersScan(double swrLimit) : m_swrLimit(swrLimit), m_bands(swrLimit) {}

void SweepNumbersScan::Add(const ScanPoint& point) {
  // A sweep held in memory has no more points than size_t counts.
  const auto index = static_cast<std::size_t>(m_points);
  if (m_points == 0) m_firstMHz = point.frequencyMHz;
  m_lastMHz = point.frequencyMHz;
  m_lowestMHz = std::min(m_lowestMHz, point.frequencyMHz);
  m_highestMHz = std::max(m_highestMHz, point.frequencyMHz);
  if (std::isnan(point.gamma)) ++m_undefinedPoints;
  m_lowest.Add(index, point);
  m_bands.Add(index, point);
  m_zeros.Add(index, point);
  ++m_points;
}

SweepNumbers SweepNumbersScan::Finish() && {
  m_bands.Finish();
  SweepNumbers numbers;
  numbers.points = m_points;
  numbers.undefinedPoints = m_undefinedPoints;
  numbers.swrLimit = m_swrLimit;
  if (m_points > 0) {
    numbers.firstMHz = m_firstMHz;
    numbers.lastMHz = m_lastMHz;
    numbers.lowestMHz = m_lowestMHz;
    numbers.highestMHz = m_highestMHz;
  }
  if (const std::optional<ScannedPoint>& lowest = m_lowest.Lowest()) {
    numbers.minimumSwr = lowest->point.swr;
    numbers.minimumAtMHz = lowest->point.frequencyMHz;
    // Of the one point it is shown for, as the preview computes it for each.
    numbers.minimumReturnLossDb = ReturnLossDb(lowest->point.gamma);
  }
  for (const ReactanceCrossing& crossing : m_zeros.Crossings())
    numbers.reactanceZerosMHz.push_back(crossing.frequencyMHz);
  for (const ScannedPoint& dip : m_bands.Dips()) numbers.swrDips.push_back({dip.point.frequencyMHz, dip.point.swr});
  numbers.bands = m_bands.Bands();
  numbers.swrRanges = m_bands.Ranges();
  return numbers;
}

SweepNumbers ComputeSweepNumbers(const SweepPreview& preview, double swrLimit) {
  SweepNumbersScan scan(swrLimit);
  for (const PreviewPoint& point : preview.points) scan.Add(ScanPointOf(point));
  SweepNumbers numbers = std::move(scan).Finish();
  numbers.kind = preview.kind;
  numbers.kindNamedByArchive = preview.kindNamedByArchive;
  numbers.fromTouchstone = preview.fromTouchstone;
  numbers.referenceOhms = preview.referenceOhms;
  // A long sweep's envelope holds only some of its points: its length, its
  // undefined points, its minimum and its bands at kSwrBandLimit (and so
  // their dips) are those its reading found over every point.
  numbers.points = SweepPointCount(preview);
  numbers.undefinedPoints = preview.undefinedPoints;
  if (preview.minimumSwrIndex) {
    const PreviewPoint& best = preview.points[*preview.minimumSwrIndex];
    numbers.minimumSwr = best.swr;
    numbers.minimumAtMHz = best.frequencyMHz;
    numbers.minimumReturnLossDb = best.returnLossDb;
  }
  numbers.bands = SwrBandsOf(preview, swrLimit);
  numbers.swrDips.clear();
  for (const std::size_t dip : SwrDipPoints(preview, swrLimit))
    numbers.swrDips.push_back({preview.points[dip].frequencyMHz, preview.points[dip].swr});
  return numbers;
}

namespace {

class NumbersReader final : public SweepArchiveVisitor {
 public:
  NumbersReader(InstrumentKind kindIfUnnamed, const CalibrationValues& values, double swrLimit)
      : m_kindIfUnnamed(kindIfUnnamed), m_values(values), m_scan(swrLimit) {}

  Status Start(std::uint64_t /*count*/, const std::optional<std::string>& description) override {
    m_kind = KindOfSweep(description, m_kindIfUnnamed);
    return Status::Ok();
  }

  void Points(std::span<const CLobeSet> points) override {
    for (const CLobeSet& point : points) m_scan.Add(ScanPointOfRecord(point, m_kind.kind, m_values));
  }

  SweepNumbers Finish() && {
    SweepNumbers numbers = std::move(m_scan).Finish();
    numbers.kind = m_kind.kind;
    numbers.kindNamedByArchive = m_kind.namedByArchive;
    numbers.referenceOhms = m_values.Rswr;
    return numbers;
  }

 private:
  InstrumentKind m_kindIfUnnamed;
  const CalibrationValues& m_values;
  SweepKind m_kind{m_kindIfUnnamed, false};
  SweepNumbersScan m_scan;
};

}  // namespace

Result<SweepNumbers> LoadSweepNumbers(const std::string& path, InstrumentKind kindIfUnnamed,
                                      const CalibrationValues& values, double swrLimit) {
  NumbersReader reader(kindIfUnnamed, values, swrLimit);
  // Nothing is kept per point: no sweep is too long to summarise.
  if (Status status = VisitSweepArchive(path, 0, reader); !status.ok()) return status;
  return std::move(reader).Finish();
}

Result<SweepNumbers> LoadSweepNumbers(const ByteSource& source, InstrumentKind kindIfUnnamed,
                                      const CalibrationValues& values, double swrLimit) {
  NumbersReader reader(kindIfUnnamed, values, swrLimit);
  if (Status status = VisitSweepArchive(source, 0, reader); !status.ok()) return status;
  return std::move(reader).Finish();
}

}  // namespace lobeset
