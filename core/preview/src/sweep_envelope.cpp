#include "preview/sweep_envelope.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "archive/archive_reader.h"
#include "archive/sweep_archive.h"
#include "preview_figures.h"

namespace lobeset {
namespace {

struct Candidate {
  std::uint64_t index;
  PreviewPoint point;
};

// The lowest and highest of one value over a block; values that are NaN
// take no part. The first of equal values is kept.
class Extremes {
 public:
  void Add(double value, std::uint64_t index, const PreviewPoint& point) {
    if (std::isnan(value)) return;
    if (!m_low || value < m_lowValue) m_low = Candidate{index, point}, m_lowValue = value;
    if (!m_high || value > m_highValue) m_high = Candidate{index, point}, m_highValue = value;
  }
  void MoveTo(std::vector<Candidate>& out) {
    if (m_low) out.push_back(*m_low);
    if (m_high) out.push_back(*m_high);
    m_low.reset();
    m_high.reset();
  }

 private:
  std::optional<Candidate> m_low, m_high;
  double m_lowValue = 0, m_highValue = 0;
};

class EnvelopeBuilder final : public SweepArchiveVisitor {
 public:
  EnvelopeBuilder(std::size_t blocks, InstrumentKind kindIfUnnamed, const CalibrationValues& values)
      : m_blocks(std::max<std::size_t>(blocks, 1)), m_kindIfUnnamed(kindIfUnnamed), m_values(values) {}

  Status Start(std::uint64_t count, const std::optional<std::string>& description) override {
    const SweepKind kind = KindOfSweep(description, m_kindIfUnnamed);
    m_preview.kind = kind.kind;
    m_preview.kindNamedByArchive = kind.namedByArchive;
    m_preview.referenceOhms = m_values.Rswr;
    m_preview.sweepPoints = count;
    m_blockLength = std::max<std::uint64_t>((count + m_blocks - 1) / m_blocks, 1);
    return Status::Ok();
  }

  void Points(std::span<const CLobeSet> points) override {
    for (const CLobeSet& record : points) Add(PreviewOfRecord(record, m_preview.kind, m_values));
  }

  SweepPreview Finish() && {
    if (m_inBand) EndBand();
    Flush();
    // Bands and the minimum were found by their places in the sweep; they
    // are held, so they are found again among the held points.
    const auto held = [this](std::uint64_t index) {
      const auto& places = m_preview.sweepIndex;
      return static_cast<std::size_t>(std::lower_bound(places.begin(), places.end(), index) - places.begin());
    };
    if (m_minimum) m_preview.minimumSwrIndex = held(m_minimum->index);
    for (SwrBand& band : m_preview.swrBands) {
      band.first = held(band.first);
      band.last = held(band.last);
    }
    m_preview.points.shrink_to_fit();
    m_preview.sweepIndex.shrink_to_fit();
    return std::move(m_preview);
  }

 private:
  void Add(const PreviewPoint& p) {
    const std::uint64_t i = m_next++;
    if (std::isnan(p.gamma)) ++m_preview.undefinedPoints;
    // A band's last point is known at the point after it, which may open
    // the next block: the block is closed after that.
    const bool inBand = p.swr <= kSwrBandLimit;
    if (m_inBand && !inBand) EndBand();
    if (i % m_blockLength == 0) Flush();
    if (inBand) {
      if (!m_inBand) {
        // Band ends are point indices, as in the whole preview. Only the
        // desktop summarises sweeps, where size_t is as wide as the index.
        const auto index = static_cast<std::size_t>(i);
        m_preview.swrBands.push_back({index, index, p.frequencyMHz, p.frequencyMHz});
        m_pending.push_back({i, p});
        m_inBand = true;
      }
      SwrBand& band = m_preview.swrBands.back();
      band.last = static_cast<std::size_t>(i);
      band.lowMHz = std::min(band.lowMHz, p.frequencyMHz);
      band.highMHz = std::max(band.highMHz, p.frequencyMHz);
    }
    if (std::isfinite(p.swr) && (!m_minimum || p.swr < m_minimum->point.swr)) m_minimum = Candidate{i, p};
    if (i % m_blockLength == 0) m_pending.push_back({i, p});
    m_extremes[0].Add(p.swr, i, p);
    m_extremes[1].Add(p.returnLossDb, i, p);
    m_extremes[2].Add(p.R, i, p);
    m_extremes[3].Add(p.X, i, p);
    m_extremes[4].Add(p.s11Re, i, p);
    m_extremes[5].Add(p.s11Im, i, p);
    m_last = Candidate{i, p};
  }

  void EndBand() {
    m_pending.push_back(*m_last);
    m_inBand = false;
  }

  // Holds the block's points, once each, in sweep order.
  void Flush() {
    // The block's lowest SWR is its first lowest, so the minimum-SWR point is
    // among them.
    if (m_last) m_pending.push_back(*m_last);
    for (Extremes& extremes : m_extremes) extremes.MoveTo(m_pending);
    std::sort(m_pending.begin(), m_pending.end(),
              [](const Candidate& a, const Candidate& b) { return a.index < b.index; });
    for (const Candidate& c : m_pending) {
      if (!m_preview.sweepIndex.empty() && m_preview.sweepIndex.back() >= c.index) continue;
      m_preview.sweepIndex.push_back(c.index);
      m_preview.points.push_back(c.point);
    }
    m_pending.clear();
  }

  std::size_t m_blocks;
  InstrumentKind m_kindIfUnnamed;
  const CalibrationValues& m_values;
  std::uint64_t m_blockLength = 1;
  std::uint64_t m_next = 0;
  bool m_inBand = false;
  std::optional<Candidate> m_last;
  std::optional<Candidate> m_minimum;
  std::array<Extremes, 6> m_extremes;
  std::vector<Candidate> m_pending;
  SweepPreview m_preview;
};

}  // namespace

Result<SweepPreview> LoadSweepEnvelope(const ByteSource& source, std::size_t blocks, InstrumentKind kindIfUnnamed,
                                       const CalibrationValues& values) {
  EnvelopeBuilder builder(blocks, kindIfUnnamed, values);
  if (Status status = VisitSweepArchive(source, 0, builder); !status.ok()) return status;
  return std::move(builder).Finish();
}

Result<SweepPreview> LoadSweepEnvelope(const std::string& path, std::size_t blocks, InstrumentKind kindIfUnnamed,
                                       const CalibrationValues& values) {
  EnvelopeBuilder builder(blocks, kindIfUnnamed, values);
  if (Status status = VisitSweepArchive(path, 0, builder); !status.ok()) return status;
  return std::move(builder).Finish();
}

Result<std::vector<PreviewPoint>> ReadPreviewPoints(const ByteSource& source, std::uint64_t first, std::size_t count,
                                                    InstrumentKind kind, const CalibrationValues& values) {
  ArchiveReader reader(source);
  const Result<std::uint64_t> total = reader.Header();
  if (!total.ok()) return total.status();
  const std::uint64_t available = first < *total ? *total - first : 0;
  std::vector<CLobeSet> records(static_cast<std::size_t>(std::min<std::uint64_t>(count, available)));
  if (Status status = reader.RecordsAt(first, records); !status.ok()) return status;
  std::vector<PreviewPoint> points;
  points.reserve(records.size());
  for (const CLobeSet& record : records) points.push_back(PreviewOfRecord(record, kind, values));
  return points;
}

std::size_t HeldBytes(const SweepPreview& preview) {
  return preview.points.capacity() * sizeof(PreviewPoint) + preview.sweepIndex.capacity() * sizeof(std::uint64_t) +
         preview.swrBands.capacity() * sizeof(SwrBand);
}

}  // namespace lobeset
