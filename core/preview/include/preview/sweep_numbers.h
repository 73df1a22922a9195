#pragma once
// A sweep's figures for scripts: its span, where the SWR is lowest, where the
// antenna resonates and the bandwidths at an SWR limit, as numbers rather
// than the preview's words.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/byte_source.h"
#include "base/result.h"
#include "impedance/calibration.h"
#include "impedance/instrument_kind.h"
#include "preview/sweep_preview.h"
#include "preview/sweep_scan.h"

namespace lobeset {

// The lowest SWR inside one band at the limit.
struct SwrDip {
  double frequencyMHz;
  double swr;
};

struct SweepNumbers {
  InstrumentKind kind = 0;
  bool kindNamedByArchive = false;
  bool fromTouchstone = false;  // as SweepPreview::fromTouchstone
  double referenceOhms = 0;     // Z0 of S11
  std::uint64_t points = 0;
  std::optional<double> firstMHz, lastMHz;  // absent without points
  // The lowest and the highest frequency of the sweep; absent without points.
  std::optional<double> lowestMHz, highestMHz;
  std::optional<double> minimumSwr, minimumAtMHz, minimumReturnLossDb;
  double swrLimit = kSwrBandLimit;
  // Where the reactance crosses zero, linearly interpolated between the two
  // points around the crossing (a point's own frequency where X is 0 there).
  std::vector<double> reactanceZerosMHz;
  // One per band: its lowest SWR (the first such point).
  std::vector<SwrDip> swrDips;
  // The runs of points with SWR <= swrLimit; width = highMHz - lowMHz.
  std::vector<SwrBand> bands;
  // One per band: its stretch with the ends interpolated to the limit
  // (SwrBandScan), which band coverage measures.
  std::vector<FrequencyRange> swrRanges;
  // Points whose S11 is undefined.
  std::uint64_t undefinedPoints = 0;
};

// The figures of points fed one by one, in sweep order, with bands and dips
// at `swrLimit`: a sweep's figures without holding its points. The caller
// sets what the points do not tell (kind, source, reference).
class SweepNumbersScan {
 public:
  explicit SweepNumbersScan(double swrLimit);
  void Add(const ScanPoint& point);
  [[nodiscard]] SweepNumbers Finish() &&;

 private:
  double m_swrLimit;
  std::uint64_t m_points = 0;
  std::uint64_t m_undefinedPoints = 0;
  double m_firstMHz = 0, m_lastMHz = 0;
  double m_lowestMHz = INFINITY, m_highestMHz = -INFINITY;
  LowestSwrScan m_lowest;
  SwrBandScan m_bands;
  ReactanceZeroScan m_zeros;
};

// The figures of `preview` with bands and dips at `swrLimit`; at 2 they are
// the preview's own bands.
SweepNumbers ComputeSweepNumbers(const SweepPreview& preview, double swrLimit = kSwrBandLimit);

// The figures of the archive at `path`, as ComputeSweepNumbers gives them
// for its LoadSweepPreview, found while its points are read, a run at a
// time: none is held. The kind and failures are LoadSweepPreview's.
Result<SweepNumbers> LoadSweepNumbers(const std::string& path, InstrumentKind kindIfUnnamed,
                                      const CalibrationValues& values, double swrLimit = kSwrBandLimit);
// The same from any source of the archive's bytes.
Result<SweepNumbers> LoadSweepNumbers(const ByteSource& source, InstrumentKind kindIfUnnamed,
                                      const CalibrationValues& values, double swrLimit = kSwrBandLimit);

}  // namespace lobeset
