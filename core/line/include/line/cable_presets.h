#pragma once
// Common feed-line cables with their published figures, for a line given
// as "cable and length" instead of every value.

#include <optional>
#include <span>
#include <string_view>

#include "line/feed_line.h"

namespace lobeset {

struct CablePreset {
  std::string_view key;          // the name on the command line: "rg-58"
  std::string_view displayName;  // as the metadata writes it: "RG-58"
  double velocityFactor;
  double z0Ohms;
  double lossDbPer100m;
  double lossFrequencyHz;
};

std::span<const CablePreset> CablePresets();

// The preset whose key is `key`, ignoring case.
std::optional<CablePreset> CablePresetNamed(std::string_view key);

// The preset's figures with the length; the line carries its display name.
FeedLine LineOfCable(const CablePreset& cable, double lengthMetres);

}  // namespace lobeset
