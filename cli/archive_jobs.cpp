#include "archive_jobs.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "batch/folder_listing.h"

namespace lobeset::cli {
namespace fs = std::filesystem;

namespace {

BatchJob ArchiveJob(const fs::path& archive, const std::string& outputDir, std::string_view extension) {
  const fs::path folder = outputDir.empty() ? archive.parent_path() : fs::path(outputDir);
  return {archive.string(), archive.string(),
          (folder / OutputFileName(archive.filename().string(), extension)).string()};
}

}  // namespace

ArchivePlan PlanArchiveJobs(const std::vector<std::string>& paths, const std::string& outputDir,
                            std::string_view extension) {
  ArchivePlan plan;
  for (const std::string& path : paths) {
    std::error_code error;
    if (!fs::is_directory(path, error)) {
      // Anything else is read as an archive; one that isn't there fails then.
      plan.jobs.push_back(ArchiveJob(path, outputDir, extension));
      continue;
    }
    ArchiveListing listing = ListArchivesOf(path);
    if (!listing.status.ok()) {
      plan.folderFailures.push_back({path, Message(listing.status)});
      continue;
    }
    std::sort(listing.names.begin(), listing.names.end(), ArchiveNameLess);
    for (const std::string& name : listing.names) plan.jobs.push_back(ArchiveJob(fs::path(path) / name, outputDir, extension));
  }
  return plan;
}

std::vector<BatchJob> TakeJobsWithExistingOutput(std::vector<BatchJob>& jobs) {
  std::vector<BatchJob> kept;
  std::vector<BatchJob> skipped;
  for (BatchJob& job : jobs) {
    std::error_code error;
    const bool exists = fs::symlink_status(job.outputPath, error).type() != fs::file_type::not_found;
    (exists && !error ? skipped : kept).push_back(std::move(job));
  }
  jobs = std::move(kept);
  return skipped;
}

}  // namespace lobeset::cli
