#include "sweep_summary.h"

#include <algorithm>
#include <cmath>

#include "desktop/preview/preview_readout.h"

namespace lobeset::ui {
namespace {

// A field never holds the table's separators: a file name may.
QString Field(QString text) {
  for (QChar& c : text)
    if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) c = QLatin1Char(' ');
  return text;
}

}  // namespace

SweepSummary SummariseSweep(const QString& archive, const SweepPreview& preview) {
  SweepSummary summary;
  summary.archive = Field(archive);
  summary.analyzer = QString::fromUtf8(DisplayName(preview.kind).data(),
                                       static_cast<qsizetype>(DisplayName(preview.kind).size()));
  summary.points = SweepPointCount(preview);
  const int decimals = FrequencyDecimals(preview);
  const auto mhz = [decimals](double value) { return QString::number(value, 'f', decimals); };
  if (!preview.points.empty()) {
    const auto [low, high] = std::minmax_element(
        preview.points.begin(), preview.points.end(),
        [](const PreviewPoint& a, const PreviewPoint& b) { return a.frequencyMHz < b.frequencyMHz; });
    summary.fromMHz = mhz(low->frequencyMHz);
    summary.toMHz = mhz(high->frequencyMHz);
  }
  if (preview.minimumSwrIndex) {
    const PreviewPoint& best = preview.points[*preview.minimumSwrIndex];
    summary.minimumSwr = QString::number(best.swr, 'f', best.swr < 100 ? 2 : 0);
    summary.minimumAtMHz = mhz(best.frequencyMHz);
  }
  QStringList bands;
  for (const SwrBand& band : preview.swrBands)
    bands << (band.lowMHz == band.highMHz ? mhz(band.lowMHz)
                                          : QStringLiteral("%1–%2").arg(mhz(band.lowMHz), mhz(band.highMHz)));
  summary.bands = bands.isEmpty() ? QStringLiteral("none") : bands.join(QStringLiteral("; "));
  return summary;
}

QString SummaryLine(const SweepSummary& s) {
  QStringList parts{s.analyzer, s.points == 1 ? QStringLiteral("1 point") : QStringLiteral("%1 points").arg(s.points)};
  if (!s.fromMHz.isEmpty()) parts << QStringLiteral("%1–%2 MHz").arg(s.fromMHz, s.toMHz);
  parts << (s.minimumSwr.isEmpty() ? QStringLiteral("no finite SWR")
                                   : QStringLiteral("minimum SWR %1 at %2 MHz").arg(s.minimumSwr, s.minimumAtMHz));
  parts << (s.bands == QLatin1String("none") ? QStringLiteral("SWR stays above 2")
                                             : QStringLiteral("SWR ≤ 2 %1 MHz").arg(s.bands));
  return QStringLiteral("%1: %2").arg(s.archive, parts.join(QStringLiteral(" · ")));
}

QString SummaryTable(const std::vector<SweepSummary>& summaries) {
  QString text = QStringLiteral("Archive\tAnalyzer\tPoints\tFrom MHz\tTo MHz\tMinimum SWR\tAt MHz\tSWR ≤ 2 bands MHz\n");
  for (const SweepSummary& s : summaries)
    text += QStringList{s.archive, s.analyzer, QString::number(s.points), s.fromMHz, s.toMHz, s.minimumSwr,
                        s.minimumAtMHz, s.bands}
                .join(QLatin1Char('\t')) +
            QLatin1Char('\n');
  return text;
}

}  // namespace lobeset::ui
