#pragma once
// "Save report…": what the preview shows as one HTML page that opens
// offline in any browser (preview/html_report.h): the plots as SVG, the
// readouts, a summary line per drawn sweep, the band coverage of each at
// the chosen band plan, and the marker table.

#include <string>

#include "base/status.h"
#include "preview/html_report.h"

namespace lobeset {
struct BandPlan;
}

namespace lobeset::ui {

class SweepPreviewWidget;

// The report of what `preview` shows; band coverage only with a `plan`.
// Only while it shows a sweep.
[[nodiscard]] HtmlReport PreviewReport(const SweepPreviewWidget& preview, const BandPlan* plan);

// The same written to `path` (file-system bytes) whole or not at all.
[[nodiscard]] Status SavePreviewReport(const SweepPreviewWidget& preview, const BandPlan* plan,
                                       const std::string& path);

}  // namespace lobeset::ui
