#pragma once
// One line per drawn sweep for comparing them: analyzer, points, span,
// minimum SWR and where, and the bands at the chosen SWR limit. Shown under the plots and
// copied as tab-separated text that spreadsheets split into columns. The core
// words them (preview/preview_texts.h); these hand them to Qt.

#include <QString>
#include <QStringList>
#include <vector>

#include "preview/sweep_preview.h"

namespace lobeset::ui {

struct SweepSummary {
  QString archive;  // the file name
  QString analyzer;
  std::size_t points = 0;
  QString fromMHz, toMHz;            // empty without points
  QString minimumSwr, minimumAtMHz;  // empty when no point has a finite SWR
  QString bands;                     // "13.650–14.350; 21.000–21.450", or "none"
  double swrLimit = kSwrBandLimit;   // the SWR the bands are at
};

SweepSummary SummariseSweep(const QString& archive, const SweepPreview& preview, double swrLimit = kSwrBandLimit);

// "resonant.lobeset: QZ-16 · 201 points · 13.000–15.000 MHz · minimum SWR
// 1.11 at 14.000 MHz · SWR ≤ 2 13.650–14.350 MHz".
QString SummaryLine(const SweepSummary& summary);

// A header row, then one row per sweep; fields separated by tabs, rows
// ended by newlines. Numbers always use "." whatever the locale.
QString SummaryTable(const std::vector<SweepSummary>& summaries);

}  // namespace lobeset::ui
