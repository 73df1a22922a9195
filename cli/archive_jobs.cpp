#include "archive_jobs.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "conversion/folder_listing.h"

namespace lobeset::cli {
namespace fs = std::filesystem;

namespace {

BatchJob ArchiveJob(const fs::path& archive, const std::string& outputName, const std::string& outputDir) {
  const fs::path folder = outputDir.empty() ? archive.parent_path() : fs::path(outputDir);
  return {archive.string(), archive.string(), (folder / outputName).string()};
}

// A listed archive's file is named as the desktop form names it. An archive
// named on the command line without any "." keeps its whole name ("sweep"
// -> "sweep.s1p"): two such names never share a file named ".s1p".
std::string NamedArchiveOutputName(const std::string& name, std::string_view extension) {
  if (name.empty() || name.find('.') != std::string::npos) return OutputFileName(name, extension);
  return name + std::string(extension);
}

// What a path that is neither an archive's file nor a folder leads to: the
// reader takes regular files only, and a pipe given by name ("/dev/stdin",
// a FIFO) is read with "-" instead.
const char* NonRegularKind(fs::file_type type) {
  switch (type) {
    case fs::file_type::fifo:
      return "a FIFO";
    case fs::file_type::socket:
      return "a socket";
    case fs::file_type::character:
      return "a character device";
    case fs::file_type::block:
      return "a block device";
    default:
      return nullptr;
  }
}

}  // namespace

ArchivePlan PlanArchiveJobs(const std::vector<std::string>& paths, const std::string& outputDir,
                            std::string_view extension) {
  ArchivePlan plan;
  for (const std::string& path : paths) {
    std::error_code error;
    const fs::file_type type = fs::status(path, error).type();
    if (const char* what = NonRegularKind(type)) {
      plan.folderFailures.push_back(
          {path, std::string("is ") + what + "; give a regular file, or - to read standard input."});
      continue;
    }
    if (type != fs::file_type::directory) {
      // Anything else is read as an archive; one that isn't there fails then.
      plan.jobs.push_back(
          ArchiveJob(path, NamedArchiveOutputName(fs::path(path).filename().string(), extension), outputDir));
      continue;
    }
    ArchiveListing listing = ListArchivesOf(path);
    if (!listing.status.ok()) {
      plan.folderFailures.push_back({path, Message(listing.status)});
      continue;
    }
    std::sort(listing.names.begin(), listing.names.end(), ArchiveNameLess);
    for (const std::string& name : listing.names) {
      plan.jobs.push_back(ArchiveJob(fs::path(path) / name, OutputFileName(name, extension), outputDir));
    }
  }
  return plan;
}

}  // namespace lobeset::cli
