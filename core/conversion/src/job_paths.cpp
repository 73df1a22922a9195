#include "job_paths.h"

#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "base/ascii_case.h"
#include "base/platform.h"
#include "base/temporary_files.h"

namespace lobeset {
namespace {
namespace fs = std::filesystem;

std::string Identity(const platform::FileIdentity& file) {
  return std::to_string(file.device) + ":" + std::to_string(file.index);
}

std::string FoldedName(std::string name) {
  for (char& c : name) c = LowerAscii(c);
  return name;
}

struct Folder {
  fs::path resolved;     // links and ".." resolved as far as it exists
  std::string identity;  // of the folder that is there, else of its resolved path
};

// The folders of a batch's paths, each looked at once: a batch's archives
// and files mostly share a few.
class Folders {
 public:
  const Folder& Of(const fs::path& absolute) {
    const auto [at, added] = m_known.try_emplace(absolute.parent_path());
    if (added) {
      std::error_code error;
      at->second.resolved = fs::weakly_canonical(absolute.parent_path(), error);
      if (error) at->second.resolved = absolute.parent_path();
      const std::string resolved = platform::Utf8FromPath(at->second.resolved);
      const std::optional<platform::FileIdentity> folder = platform::IdentityOf(resolved, true);
      at->second.identity = folder ? "in " + Identity(*folder) : "path " + resolved;
    }
    return at->second;
  }

 private:
  std::map<fs::path, Folder> m_known;
};

std::string PathKey(Folders& folders, const fs::path& absolute, bool followLink) {
  if (const std::optional<platform::FileIdentity> file =
          platform::IdentityOf(platform::Utf8FromPath(absolute), followLink)) {
    return "file " + Identity(*file);
  }
  return folders.Of(absolute).identity + "/" + FoldedName(platform::Utf8FromPath(absolute.filename()));
}

}  // namespace

JobPaths SpellJobPaths(const std::vector<BatchJob>& jobs) {
  std::error_code error;
  const fs::path workingFolder = fs::current_path(error);
  const auto absolute = [&](const std::string& path) {
    return (workingFolder / platform::PathFromUtf8(path)).lexically_normal();
  };
  JobPaths paths;
  paths.input.reserve(jobs.size());
  paths.output.reserve(jobs.size());
  Folders folders;
  std::set<std::string> outputFolders;
  for (const BatchJob& job : jobs) {
    const fs::path output = absolute(job.outputPath);
    paths.input.push_back(PathKey(folders, absolute(job.inputPath), true));
    paths.output.push_back(PathKey(folders, output, false));
    outputFolders.insert(platform::Utf8FromPath(folders.Of(output).resolved));
  }
  paths.outputFolders.assign(outputFolders.begin(), outputFolders.end());
  return paths;
}

std::optional<std::string> FileAt(const std::string& path) {
  const std::optional<platform::FileIdentity> file = platform::IdentityOf(path, false);
  if (!file) return std::nullopt;
  return Identity(*file);
}

void RemoveAbandonedTemporaryFiles(const JobPaths& paths) {
  for (const std::string& folder : paths.outputFolders) RemoveAbandonedTemporaryFiles(folder);
}

}  // namespace lobeset
