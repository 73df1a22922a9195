#include "preview/sweep_csv.h"

#include <cmath>
#include <cstdint>

#include "archive/archive_reader.h"
#include "preview/sweep_envelope.h"
#include "touchstone/sweep_text.h"

namespace lobeset {

namespace {

void AppendLines(std::string& text, std::span<const PreviewPoint> points, double referenceOhms) {
  char line[kMaxSweepLineSize];
  for (const PreviewPoint& p : points) {
    // The archive holds whole hertz; MHz is hertz / 10^6, so rounding
    // recovers them exactly.
    const auto hz = static_cast<std::uint32_t>(std::llround(p.frequencyMHz * 1e6));
    text.append(line, AppendCsvLine(line, hz, {p.R, p.X}, referenceOhms));
  }
}

constexpr std::size_t kCsvRun = 65'536;

}  // namespace

std::string SweepCsv(const SweepPreview& preview) {
  std::string text(kCsvHeaderRow);
  text.reserve(text.size() + preview.points.size() * 160);
  AppendLines(text, preview.points, preview.referenceOhms);
  return text;
}

Status StreamSweepCsv(const ByteSource& source, InstrumentKind kind, const CalibrationValues& values,
                      const std::function<bool(std::string_view)>& write) {
  ArchiveReader reader(source);
  const Result<std::uint64_t> count = reader.Header();
  if (!count.ok()) return count.status();
  std::string text(kCsvHeaderRow);
  for (std::uint64_t first = 0; first < *count; first += kCsvRun) {
    Result<std::vector<PreviewPoint>> run = ReadPreviewPoints(source, first, kCsvRun, kind, values);
    if (!run.ok()) return run.status();
    AppendLines(text, *run, values.Rswr);
    if (!write(text)) return Status::FromFileError(FileErrorCause::Generic, {});
    text.clear();
  }
  if (!text.empty() && !write(text)) return Status::FromFileError(FileErrorCause::Generic, {});
  return Status::Ok();
}

}  // namespace lobeset
