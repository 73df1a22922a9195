#pragma once
// A feed line as text: the form the command line takes, and the words the
// file's metadata says it with.
//
//   LENGTH,VF[,Z0[,LOSS@FREQ]]   metres, velocity factor, ohms (default 50),
//                                dB per 100 m at MHz (default: lossless)
//   CABLE:LENGTH                 a preset's key (cable_presets.h) and metres

#include <optional>
#include <string>
#include <string_view>

#include "line/feed_line.h"

namespace lobeset {

struct ParsedFeedLine {
  std::optional<FeedLine> line;
  // Without a line: what is wrong, worded to follow an option's name:
  // "takes a velocity factor above 0 and at most 1, not \"1.5\"."
  std::string problem;
};

[[nodiscard]] ParsedFeedLine ParseFeedLine(std::string_view text);

// "RG-58, 12.5 m, VF 0.66, Z0 50 Ohm, 20 dB/100 m at 150 MHz"; a line given
// by its values has no cable name, a lossless one ends in "lossless".
std::string DescribeFeedLine(const FeedLine& line);

// The text ParseFeedLine reads back as `line`: "rg-58:12.5" for a preset's
// line, "12.5,0.66,50,16@100" (without the loss when lossless) for one given
// by its values.
std::string FeedLineArgument(const FeedLine& line);

}  // namespace lobeset
