#pragma once
// Values the user types beside the plots: the frequency of a marker and the
// SWR the bands are at. The desktop and the page read them, and word their
// refusal, alike.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "preview/sweep_preview.h"

namespace lobeset {

// A typed frequency in MHz: a number with an optional unit ("14.2",
// "14,2 MHz", "14200 kHz", "0.0142 GHz", "14200000 Hz"), in the unit
// 10^-exponentIfNone MHz when it names none (0: MHz, 3: kHz); nothing when
// it is no positive frequency.
[[nodiscard]] std::optional<double> TypedFrequencyMHz(std::string_view text, int exponentIfNone = 0);

// Where a marker typed as `text` goes on a sweep of `points`: its frequency,
// or why it goes nowhere ("Type a frequency, such as 14.2 or 14200 kHz",
// "14.5 MHz is outside this sweep").
struct TypedMarker {
  std::optional<double> mhz;
  std::string refusal;  // empty when placed
};
[[nodiscard]] TypedMarker TypedMarkerOn(std::string_view text, int exponentIfNone,
                                        const std::vector<PreviewPoint>& points);

// A typed SWR for the bands: a number above 1 ("1.8", "2,5"), as
// lobeset2s1p --swr takes; nothing otherwise.
[[nodiscard]] std::optional<double> TypedSwrLimit(std::string_view text);
inline constexpr std::string_view kSwrLimitRefusal = "Type an SWR above 1, such as 1.8";

}  // namespace lobeset
