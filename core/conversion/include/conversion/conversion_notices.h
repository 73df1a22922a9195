#pragma once
// What a front end tells about an archive that converted with points that
// have no reflection coefficient: the same words from lobeset2s1p, the
// desktop's status bar and the page.

#include <cstdint>
#include <string>
#include <string_view>

#include "touchstone/output_format.h"

namespace lobeset {

// "<name>: 3 of 201 points could not be computed (written as 0 0)", the
// parenthesis saying what a file of `format` holds for them
// (NotComputedPointsTreatment). When no point could be and the archive did
// not name its analyzer (`kindNamed` false), the likely cause follows:
// "<name>: all 201 points could not be computed (written as 0 0); the
// archive probably comes from another analyzer model". An archive that names
// its model has the right formulas; unusable calibration values are said
// elsewhere.
std::string NotComputedPointsNotice(std::string_view name, std::uint64_t notComputed, std::uint64_t pointCount,
                                    bool kindNamed, const OutputFormat& format);

}  // namespace lobeset
