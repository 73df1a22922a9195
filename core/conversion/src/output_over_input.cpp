#include "conversion/output_over_input.h"

#include "base/platform.h"

namespace lobeset {

Status CheckOutputSparesInput(const std::string& inputPath, const std::string& outputPath) {
  const std::optional<platform::FileIdentity> input = platform::IdentityOf(inputPath, true);
  if (!input) return Status::Ok();
  const std::optional<platform::FileIdentity> output = platform::IdentityOf(outputPath, true);
  if (output && *input == *output) return Status::OutputIsInput(inputPath);
  return Status::Ok();
}

}  // namespace lobeset
