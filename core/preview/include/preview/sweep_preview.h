#pragma once
// What a sweep looks like before it is converted: per point the impedance and
// S11 that its Touchstone file would hold (at full precision), SWR and return
// loss, the minimum-SWR point and the bands where SWR is at most 2.
//
// Pure functions: the instrument kind and calibration values are arguments,
// and nothing process-wide is read or written, so a preview can be computed
// on any thread and never changes what a later conversion produces.

#include <complex>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/byte_source.h"
#include "base/result.h"
#include "impedance/calculate.h"
#include "impedance/calibration.h"
#include "impedance/instrument_kind.h"
#include "impedance/point_record.h"

namespace lobeset {

struct PreviewPoint {
  double frequencyMHz;  // as in the Touchstone file: hertz / 10^6
  double R;             // ohms, series form
  double X;             // ohms, series form
  double s11Re;         // NaN where the Touchstone file writes "0"
  double s11Im;
  double gamma;         // |S11|
  double swr;           // (1 + |S11|) / (1 - |S11|); +inf for |S11| >= 1; NaN with S11
  double returnLossDb;  // -20 log10 |S11|; +inf for a perfect match
};

// Points first..last (inclusive, in sweep order) all have SWR <= 2.
struct SwrBand {
  std::size_t first;
  std::size_t last;
  double lowMHz;   // lowest frequency of those points
  double highMHz;  // highest
};

inline constexpr double kSwrBandLimit = 2.0;

struct SweepPreview {
  std::vector<PreviewPoint> points;  // sweep order
  // For a long sweep's envelope (sweep_envelope.h), the place in the sweep of
  // each held point, and the sweep's point count; empty and 0 when `points`
  // is every point of the sweep.
  std::vector<std::uint64_t> sweepIndex;
  std::uint64_t sweepPoints = 0;
  InstrumentKind kind = 0;          // the kind the points were computed with
  bool kindNamedByArchive = false;  // false: the caller's fallback kind was used
  // Read from a Touchstone file (touchstone_preview.h): no analyzer's
  // formulas made its points, so `kind` means nothing.
  bool fromTouchstone = false;
  double referenceOhms = 0;         // Z0 of S11
  // The first point with the lowest finite SWR; absent when no point has one.
  std::optional<std::size_t> minimumSwrIndex;
  // Every maximal run of consecutive points with SWR <= 2, in sweep order.
  std::vector<SwrBand> swrBands;
  // Points whose S11 is undefined (NaN); they take no part in the minimum or
  // the bands.
  std::size_t undefinedPoints = 0;
};

// The number of points in the previewed sweep, held or not.
inline std::uint64_t SweepPointCount(const SweepPreview& preview) {
  return preview.sweepIndex.empty() ? preview.points.size() : preview.sweepPoints;
}

// One record's values, as every preview computes them. S11 comes from
// impedance/reflection.h, as in the Touchstone writer, so the doubles are the
// ones its file rounds to four decimals.
PreviewPoint PreviewOfRecord(const CLobeSet& point, InstrumentKind kind, const CalibrationValues& values);

// A point known by its impedance: S11 against `referenceOhms`, |S11|, SWR
// and return loss.
PreviewPoint PreviewOfImpedance(double frequencyMHz, Impedance z, double referenceOhms);

// A point known by its S11 against `referenceOhms`: the impedance that has
// it, |S11|, SWR and return loss.
PreviewPoint PreviewOfReflection(double frequencyMHz, std::complex<double> s11, double referenceOhms);

// Every maximal run of consecutive points with SWR <= `limit`, in sweep
// order: the rule of SweepPreview::swrBands at any limit.
std::vector<SwrBand> SwrBandsAt(std::span<const PreviewPoint> points, double limit);

// The bands of `preview` at `limit`: its own at kSwrBandLimit, found over
// every point of the sweep. At another limit they are found over the points
// the preview holds, which for a long sweep's envelope puts each band's ends
// at the nearest held points (within a block of the sweep).
std::vector<SwrBand> SwrBandsOf(const SweepPreview& preview, double limit);

// The band that holds the minimum-SWR point, if any.
const SwrBand* BandAroundMinimum(const SweepPreview& preview);

// Reads the archive at `path` and computes its preview; a failure is the
// reader's. The kind is the one the archive's description names; when it
// names none (or the archive is empty), `kindIfUnnamed`, the kind a
// conversion started now would use.
Result<SweepPreview> LoadSweepPreview(const std::string& path, InstrumentKind kindIfUnnamed,
                                      const CalibrationValues& values);
// The same from any source of the archive's bytes.
Result<SweepPreview> LoadSweepPreview(const ByteSource& source, InstrumentKind kindIfUnnamed,
                                      const CalibrationValues& values);

// A first look at a long sweep, for drawing while the whole of it is read:
// the preview of `samples` of its points spread evenly over it, the first and
// the last among them (of every point when it has no more). A few thousand
// records read by their place, whatever the sweep's length.
Result<SweepPreview> SampleSweepPreview(const ByteSource& source, std::size_t samples, InstrumentKind kindIfUnnamed,
                                        const CalibrationValues& values);

}  // namespace lobeset
