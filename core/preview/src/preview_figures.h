#pragma once
// The figures every preview computes once its points are in, whatever they
// were read from, and what reading an archive's points for them takes.

#include <optional>
#include <string>

#include "impedance/calibration.h"
#include "impedance/instrument_kind.h"
#include "impedance/point_record.h"
#include "preview/sweep_preview.h"
#include "preview/sweep_scan.h"

namespace lobeset {

// The kind a sweep's points are computed with: the one its archive's
// description names, else `kindIfUnnamed`.
struct SweepKind {
  InstrumentKind kind;
  bool namedByArchive;
};
SweepKind KindOfSweep(const std::optional<std::string>& description, InstrumentKind kindIfUnnamed);

// What the figures need of one record: PreviewOfRecord's values short of the
// return loss, which takes a logarithm.
ScanPoint ScanPointOfRecord(const CLobeSet& point, InstrumentKind kind, const CalibrationValues& values);

// Sets the minimum-SWR point and the bands at kSwrBandLimit.
void FinishPreviewFigures(SweepPreview& preview);

}  // namespace lobeset
