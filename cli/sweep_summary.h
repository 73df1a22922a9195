#pragma once
// lobeset2s1p --summary: each archive's figures instead of a conversion, as
// a few lines of text or as one JSON document for scripts.

#include <cstdio>
#include <string>
#include <vector>

#include "conversion/session.h"
#include "preview/sweep_numbers.h"
#include "preview/sweep_preview.h"

namespace lobeset::cli {

enum class SummaryForm { Text, Json };

// The block of one archive, ended by a newline: its name (quoted when
// unprintable), then its figures worded as the preview words them.
std::string SummaryTextBlock(const std::string& name, const SweepPreview& preview, const SweepNumbers& numbers);

// One archive as a JSON object; invalid UTF-8 in `name` becomes U+FFFD.
std::string SummaryJsonObject(const std::string& name, const SweepNumbers& numbers);

// Reads the archives of `jobs` in order and prints their summaries on
// `out`; failures go to `errors` as conversion failures do. The kind of an
// archive that names none follows `session` as a conversion's would. Returns
// the exit status: 0, 1 when any archive failed, or an interruption's.
struct SummaryArchive {
  std::string name;
  std::string inputPath;
};
int PrintSummaries(const std::vector<SummaryArchive>& archives, SummaryForm form, double swrLimit,
                   ConversionSession& session, std::FILE* out, std::FILE* errors);

}  // namespace lobeset::cli
