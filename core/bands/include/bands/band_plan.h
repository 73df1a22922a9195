#pragma once
// Band plans: the amateur bands a sweep is measured against. The three IARU
// regions' plans are built in; a user's plan is text, one band a line:
//
//   # comment (also "!" or ";"); blank lines are skipped
//   40m 7.0 7.2
//   60 m channels 5.3515 5.3665
//
// A line is the band's name (any words, kept as written) followed by its
// lower and upper edge in MHz, separated by blanks; the edges are numbers
// with a "." for the point, the lower below the upper, both above 0.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace lobeset {

struct AmateurBand {
  std::string name;  // "40 m"
  double lowMHz;
  double highMHz;

  double CentreMHz() const { return (lowMHz + highMHz) / 2; }
  friend bool operator==(const AmateurBand&, const AmateurBand&) = default;
};

struct BandPlan {
  std::string name;                // "IARU Region 1", or the file's name
  std::vector<AmateurBand> bands;  // in the order given
};

enum class IaruRegion { One = 1, Two = 2, Three = 3 };

// The amateur bands of `region`, 160 m to 70 cm.
[[nodiscard]] BandPlan BuiltInBandPlan(IaruRegion region);

// The region a built-in plan's key names: "iaru1", "iaru2" or "iaru3" (any
// case); nullopt for anything else.
[[nodiscard]] std::optional<IaruRegion> BuiltInPlanKey(std::string_view key);

// The key of `region`'s plan, as BuiltInPlanKey reads it: "iaru1".
[[nodiscard]] std::string KeyOfBuiltInPlan(IaruRegion region);

// The bands of a plan in the form above, named `name`. A line that is not a
// band fails with ErrorCode::BadText naming the line; a text with no band
// at all fails for the whole text.
[[nodiscard]] Result<BandPlan> ParseBandPlan(std::string_view text, std::string name);

}  // namespace lobeset
