#pragma once
// A sweep's figures found in one pass over its points, each point looked at
// once and then let go: the lowest SWR, the runs of points at or below an
// SWR limit with their dips and interpolated ends, and where the reactance
// crosses zero. The functions over a held sweep (SwrBandsAt, the marker
// searches, the band coverage) feed its points through these, and a summary
// of an archive feeds the points as it reads them, so both find the same
// figures by the same rules.
//
// Points are added in sweep order with their places in the sweep, 0, 1, 2…

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "preview/sweep_preview.h"

namespace lobeset {

// What the figures need of a point; no return loss, which only the reported
// points need.
struct ScanPoint {
  double frequencyMHz;
  double X;      // ohms, series form
  double gamma;  // |S11|; NaN where S11 is undefined
  double swr;
};

[[nodiscard]] inline ScanPoint ScanPointOf(const PreviewPoint& point) {
  return {point.frequencyMHz, point.X, point.gamma, point.swr};
}

struct ScannedPoint {
  std::size_t index;  // the place in the sweep
  ScanPoint point;
};

// A stretch of frequencies, lowMHz <= highMHz.
struct FrequencyRange {
  double lowMHz;
  double highMHz;
};

// Where the SWR, going linearly from `inside` (at most `limit`) to
// `outside`, reaches `limit`; at `inside` itself when `outside` has no
// finite SWR to go towards.
[[nodiscard]] inline double LimitCrossing(const ScanPoint& inside, const ScanPoint& outside, double limit) {
  if (!std::isfinite(outside.swr)) return inside.frequencyMHz;
  const double t = (limit - inside.swr) / (outside.swr - inside.swr);
  return inside.frequencyMHz + (outside.frequencyMHz - inside.frequencyMHz) * t;
}

// The first point with the lowest SWR of those added: the dip of a band
// when they are its points.
class DipScan {
 public:
  void Add(std::size_t index, const ScanPoint& point) {
    if (!m_lowest || point.swr < m_lowest->point.swr) m_lowest = ScannedPoint{index, point};
  }
  [[nodiscard]] const std::optional<ScannedPoint>& Lowest() const { return m_lowest; }

 private:
  std::optional<ScannedPoint> m_lowest;
};

// The first point with the lowest finite SWR.
class LowestSwrScan {
 public:
  void Add(std::size_t index, const ScanPoint& point) {
    if (std::isfinite(point.swr)) m_finite.Add(index, point);
  }
  [[nodiscard]] const std::optional<ScannedPoint>& Lowest() const { return m_finite.Lowest(); }

 private:
  DipScan m_finite;
};

// Every maximal run of consecutive points with SWR <= a limit, in sweep
// order (a point without a finite SWR ends a run), and of each run its dip,
// the first of its lowest points, and its stretch of frequencies with the
// ends moved out to where the SWR interpolated towards the neighbouring
// point (beyond the limit, finite) reaches the limit. A band's dip and
// stretch are known once it has ended: Finish() once the last point is in.
class SwrBandScan {
 public:
  explicit SwrBandScan(double limit) : m_limit(limit) {}

  void Add(std::size_t index, const ScanPoint& point) {
    if (!(point.swr <= m_limit)) {
      if (m_inBand) EndBand(LimitCrossing(m_previous, point, m_limit));
    } else if (!m_inBand) {
      m_bands.push_back({index, index, point.frequencyMHz, point.frequencyMHz});
      m_dip = DipScan();
      m_dip.Add(index, point);
      m_bandStartMHz = m_anyPoint ? LimitCrossing(point, m_previous, m_limit) : point.frequencyMHz;
      m_inBand = true;
    } else {
      SwrBand& band = m_bands.back();
      band.last = index;
      band.lowMHz = std::min(band.lowMHz, point.frequencyMHz);
      band.highMHz = std::max(band.highMHz, point.frequencyMHz);
      m_dip.Add(index, point);
    }
    m_previous = point;
    m_anyPoint = true;
  }

  // Ends the run the last point is in, at that point.
  void Finish() {
    if (m_inBand) EndBand(m_previous.frequencyMHz);
  }

  [[nodiscard]] const std::vector<SwrBand>& Bands() const { return m_bands; }
  [[nodiscard]] const std::vector<ScannedPoint>& Dips() const { return m_dips; }
  [[nodiscard]] const std::vector<FrequencyRange>& Ranges() const { return m_ranges; }

 private:
  void EndBand(double endMHz) {
    m_ranges.push_back({std::min(m_bandStartMHz, endMHz), std::max(m_bandStartMHz, endMHz)});
    if (const std::optional<ScannedPoint>& dip = m_dip.Lowest()) m_dips.push_back(*dip);
    m_inBand = false;
  }

  double m_limit;
  ScanPoint m_previous{};  // the last point added, once there is one
  bool m_anyPoint = false;
  bool m_inBand = false;
  double m_bandStartMHz = 0;
  DipScan m_dip;  // of the band the last point is in
  std::vector<SwrBand> m_bands;
  std::vector<ScannedPoint> m_dips;
  std::vector<FrequencyRange> m_ranges;
};

// Where the reactance crosses zero: linearly interpolated between the two
// points around the crossing (a point's own frequency where X is 0 there),
// with the one of those two points nearer that frequency (the first of two
// as near).
struct ReactanceCrossing {
  double frequencyMHz;
  std::size_t nearest;
};

class ReactanceZeroScan {
 public:
  void Add(std::size_t index, const ScanPoint& point) {
    // A zero at a point itself is counted there, not also from each side.
    const ScanPoint& a = m_previous.point;
    if (m_anyPoint && IsSignedReactance(a.X) && IsSignedReactance(point.X) && (a.X < 0) != (point.X < 0)) {
      const double mhz = a.frequencyMHz + (point.frequencyMHz - a.frequencyMHz) * a.X / (a.X - point.X);
      const bool nearerB = std::fabs(point.frequencyMHz - mhz) < std::fabs(mhz - a.frequencyMHz);
      m_crossings.push_back({mhz, nearerB ? index : m_previous.index});
    }
    if (point.X == 0) m_crossings.push_back({point.frequencyMHz, index});
    m_previous = {index, point};
    m_anyPoint = true;
  }

  [[nodiscard]] const std::vector<ReactanceCrossing>& Crossings() const { return m_crossings; }

 private:
  static bool IsSignedReactance(double x) { return std::isfinite(x) && x != 0; }

  ScannedPoint m_previous{};  // the last point added, once there is one
  bool m_anyPoint = false;
  std::vector<ReactanceCrossing> m_crossings;
};

}  // namespace lobeset
