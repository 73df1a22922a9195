#include "sweep_summary.h"

#include "preview/preview_texts.h"

namespace lobeset::ui {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

texts::SweepSummary CoreSummary(const SweepSummary& s) {
  return {s.archive.toStdString(),      s.analyzer.toStdString(), s.points,
          s.fromMHz.toStdString(),      s.toMHz.toStdString(),    s.minimumSwr.toStdString(),
          s.minimumAtMHz.toStdString(), s.bands.toStdString(),    s.swrLimit};
}

}  // namespace

SweepSummary SummariseSweep(const QString& archive, const SweepPreview& preview, double swrLimit) {
  const texts::SweepSummary s = texts::SummariseSweep(archive.toStdString(), preview, swrLimit);
  return {Text(s.archive),      Text(s.analyzer), static_cast<std::size_t>(s.points),
          Text(s.fromMHz),      Text(s.toMHz),    Text(s.minimumSwr),
          Text(s.minimumAtMHz), Text(s.bands),    s.swrLimit};
}

QString SummaryLine(const SweepSummary& summary) { return Text(texts::SummaryLine(CoreSummary(summary))); }

QString SummaryTable(const std::vector<SweepSummary>& summaries) {
  std::vector<texts::SweepSummary> rows;
  rows.reserve(summaries.size());
  for (const SweepSummary& summary : summaries) rows.push_back(CoreSummary(summary));
  return Text(texts::SummaryTable(rows));
}

}  // namespace lobeset::ui
