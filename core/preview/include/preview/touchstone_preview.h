#pragma once
// A sweep read from a Touchstone file (touchstone_reader.h) in the form the
// preview's plots, readout, markers and figures take: per point the
// impedance, S11, SWR and return loss against a reference of the caller's
// choice, the minimum and the SWR bands, as for an archive.

#include "preview/sweep_preview.h"
#include "touchstone/touchstone_reader.h"

namespace lobeset {

// The points of `sweep` with S11 seen against `referenceOhms` (the
// impedance is the file's, whatever the reference). The result names no
// instrument: `kind` stays 0, `kindNamedByArchive` false and
// `fromTouchstone` true.
SweepPreview PreviewOfTouchstone(const TouchstoneSweep& sweep, double referenceOhms);

}  // namespace lobeset
