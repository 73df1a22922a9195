#include "conversion/conversion_notices.h"

#include "base/quoted_name.h"
#include "touchstone/sweep_text.h"

namespace lobeset {

std::string NotComputedPointsNotice(std::string_view name, std::uint64_t notComputed, std::uint64_t pointCount,
                                    bool kindNamed, const OutputFormat& format) {
  const std::string treatment = " (" + NotComputedPointsTreatment(format) + ")";
  std::string text = QuoteIfUnprintable(name);
  if (notComputed < pointCount) {
    return text + ": " + std::to_string(notComputed) + " of " + std::to_string(pointCount) +
           " points could not be computed" + treatment;
  }
  text += pointCount == 1 ? ": its only point could not be computed"
                          : ": all " + std::to_string(pointCount) + " points could not be computed";
  text += treatment;
  return kindNamed ? text : text + "; the archive probably comes from another analyzer model";
}

}  // namespace lobeset
