#pragma once
// The preview of a sweep too long to hold point by point: its points split
// into a fixed number of blocks, and of each block only the points that
// carry its lowest and highest SWR, return loss, R, X, and S11's real and
// imaginary parts, besides its first and last point. Those are enough to draw
// the whole sweep's envelope and the outline of its Smith-chart trace. The
// minimum-SWR point and the SWR <= 2 bands are found over every point, in the
// same single pass, and their points are held too. What is held depends on
// the number of blocks (and of bands), not on the sweep's length.
//
// Any point not held is read again by its place (ReadPreviewPoints), with
// the same formulas, so a window of the sweep or its every point can be had
// from the file when they are needed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/byte_source.h"
#include "base/result.h"
#include "impedance/calibration.h"
#include "impedance/instrument_kind.h"
#include "preview/sweep_preview.h"

namespace lobeset {

// As many blocks as a wide screen has pixels several times over.
inline constexpr std::size_t kEnvelopeBlocks = 16'384;
// At most: first, last, and the lowest and highest of six values.
inline constexpr std::size_t kEnvelopeHeldPerBlock = 14;

// The envelope preview of the archive: `points` holds the points kept, in
// sweep order, `sweepIndex` their places in the sweep and `sweepPoints` its
// length; minimumSwrIndex and the bands' first and last count in `points`,
// the bands' frequencies and undefinedPoints over the whole sweep. A failure
// is the reader's.
Result<SweepPreview> LoadSweepEnvelope(const ByteSource& source, std::size_t blocks, InstrumentKind kindIfUnnamed,
                                       const CalibrationValues& values);
Result<SweepPreview> LoadSweepEnvelope(const std::string& path, std::size_t blocks, InstrumentKind kindIfUnnamed,
                                       const CalibrationValues& values);

// The values of `count` points from place `first` (fewer at the sweep's
// end), computed with `kind` as the preview they belong to was.
Result<std::vector<PreviewPoint>> ReadPreviewPoints(const ByteSource& source, std::uint64_t first, std::size_t count,
                                                    InstrumentKind kind, const CalibrationValues& values);

// The memory an envelope preview holds: its points, their places and its
// bands.
std::size_t HeldBytes(const SweepPreview& preview);

}  // namespace lobeset
