#include "batch/sweep_csv.h"

#include <cmath>
#include <cstdint>

#include "touchstone/sweep_text.h"

namespace lobeset {

std::string SweepCsv(const SweepPreview& preview) {
  std::string text(kCsvHeaderRow);
  text.reserve(text.size() + preview.points.size() * 160);
  char line[kMaxSweepLineSize];
  for (const PreviewPoint& p : preview.points) {
    // The archive holds whole hertz; MHz is hertz / 10^6, so rounding
    // recovers them exactly.
    const auto hz = static_cast<std::uint32_t>(std::llround(p.frequencyMHz * 1e6));
    text.append(line, AppendCsvLine(line, hz, {p.R, p.X}, preview.referenceOhms));
  }
  return text;
}

}  // namespace lobeset
