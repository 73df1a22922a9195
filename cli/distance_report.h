#pragma once
// lobeset2s1p --tdr: where along the feed line each archive's reflections
// sit, instead of a conversion: the strongest reflections as text, or the
// whole distance response of one archive as CSV.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "conversion/session.h"
#include "line/feed_line.h"
#include "preview/sweep_preview.h"
#include "sweep_summary.h"
#include "time_domain/distance_response.h"

namespace lobeset::cli {

enum class DistanceForm { Text, Csv };

// The text block of one archive, ended by a newline.
std::string DistanceTextBlock(const std::string& name, const DistanceResponse& response,
                              const DistanceOptions& options);

// The response as CSV: distance, impulse and (low-pass) step per sample.
std::string DistanceCsv(const DistanceResponse& response);

// Reads the archives (and Touchstone files, S11 against their own reference)
// in order and prints what `form` asks for on `out`;
// failures (an archive that cannot be read, a sweep the view cannot take)
// go to `errors` as conversion failures do. Returns the exit status: 0, 1
// when any archive failed, or an interruption's.
int PrintDistanceResponses(const std::vector<SummaryArchive>& archives, DistanceForm form,
                           const DistanceOptions& options, const std::optional<FeedLineChange>& line,
                           ConversionSession& session, std::FILE* out, std::FILE* errors);

}  // namespace lobeset::cli
