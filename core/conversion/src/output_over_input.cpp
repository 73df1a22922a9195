#include "conversion/output_over_input.h"

#include <sys/stat.h>

namespace lobeset {

Status CheckOutputSparesInput(const std::string& inputPath, const std::string& outputPath) {
  struct stat input {};
  struct stat output {};
  if (::stat(inputPath.c_str(), &input) != 0 || ::stat(outputPath.c_str(), &output) != 0) return Status::Ok();
  if (input.st_dev == output.st_dev && input.st_ino == output.st_ino) return Status::OutputIsInput(inputPath);
  return Status::Ok();
}

}  // namespace lobeset
