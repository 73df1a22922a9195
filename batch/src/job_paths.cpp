#include "job_paths.h"

#include <filesystem>
#include <system_error>

namespace lobeset {

JobPaths SpellJobPaths(const std::vector<BatchJob>& jobs) {
  std::error_code error;
  const std::filesystem::path workingFolder = std::filesystem::current_path(error);
  const auto spell = [&](const std::string& path) { return (workingFolder / path).lexically_normal().string(); };
  JobPaths paths;
  paths.input.reserve(jobs.size());
  paths.output.reserve(jobs.size());
  for (const BatchJob& job : jobs) {
    paths.input.push_back(spell(job.inputPath));
    paths.output.push_back(spell(job.outputPath));
  }
  return paths;
}

}  // namespace lobeset
