#pragma once
// lobeset2s1p --summary: each archive's figures instead of a conversion, as
// a few lines of text or as one JSON document for scripts.

#include <cstdio>
#include <string>
#include <vector>

#include "bands/band_figures.h"
#include "conversion/session.h"
#include "preview/sweep_numbers.h"
#include "preview/sweep_preview.h"

namespace lobeset::cli {

enum class SummaryForm { Text, Json };

// One summarised sweep: an archive's, or a Touchstone file's.
struct SummarisedSweep {
  std::string name;
  SweepNumbers numbers;
  const BandPlan* plan = nullptr;  // none asked for: no bands
  std::vector<BandFigures> bands;  // of `plan` in the span
};

// The block of one sweep, ended by a newline: its name (quoted when
// unprintable), then its figures worded as the preview words them.
std::string SummaryTextBlock(const SummarisedSweep& sweep);

// One sweep as a JSON object; invalid UTF-8 in names becomes U+FFFD.
std::string SummaryJsonObject(const SummarisedSweep& sweep);

// Reads the archives of `jobs` in order and prints their summaries on
// `out`; failures go to `errors` as conversion failures do. A file whose
// name ends in .s1p or .s2p is read as a Touchstone file, its S11 against
// the file's own reference. The kind of an archive that names none follows
// `session` as a conversion's would. `plan` (may be null) adds each band in
// the span. Returns the exit status: 0, 1 when any archive failed, or an
// interruption's.
struct SummaryArchive {
  std::string name;
  std::string inputPath;
};
// The preview of an archive (its kind as `session` gives it), or of a
// Touchstone file (.s1p, .s2p) against the file's own reference.
Result<SweepPreview> LoadReportedSweep(const SummaryArchive& archive, const ConversionSession& session);
// The figures of the same sweep with bands at `swrLimit`; an archive's are
// found while it is read, without holding its points.
Result<SweepNumbers> LoadReportedNumbers(const SummaryArchive& archive, const ConversionSession& session,
                                         double swrLimit);

int PrintSummaries(const std::vector<SummaryArchive>& archives, SummaryForm form, double swrLimit, const BandPlan* plan,
                   ConversionSession& session, std::FILE* out, std::FILE* errors);

}  // namespace lobeset::cli
