#include "job_paths.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "base/ascii_case.h"
#include "base/temporary_files.h"

namespace lobeset {
namespace {
namespace fs = std::filesystem;

std::string Identity(const struct stat& file) {
  return std::to_string(file.st_dev) + ":" + std::to_string(file.st_ino);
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
      struct stat folder {};
      at->second.identity = ::stat(at->second.resolved.c_str(), &folder) == 0 ? "in " + Identity(folder)
                                                                              : "path " + at->second.resolved.string();
    }
    return at->second;
  }

 private:
  std::map<fs::path, Folder> m_known;
};

std::string PathKey(Folders& folders, const fs::path& absolute, bool followLink) {
  struct stat file {};
  if ((followLink ? ::stat(absolute.c_str(), &file) : ::lstat(absolute.c_str(), &file)) == 0) {
    return "file " + Identity(file);
  }
  return folders.Of(absolute).identity + "/" + FoldedName(absolute.filename().string());
}

}  // namespace

JobPaths SpellJobPaths(const std::vector<BatchJob>& jobs) {
  std::error_code error;
  const fs::path workingFolder = fs::current_path(error);
  const auto absolute = [&](const std::string& path) { return (workingFolder / path).lexically_normal(); };
  JobPaths paths;
  paths.input.reserve(jobs.size());
  paths.output.reserve(jobs.size());
  Folders folders;
  std::set<std::string> outputFolders;
  for (const BatchJob& job : jobs) {
    const fs::path output = absolute(job.outputPath);
    paths.input.push_back(PathKey(folders, absolute(job.inputPath), true));
    paths.output.push_back(PathKey(folders, output, false));
    outputFolders.insert(folders.Of(output).resolved.string());
  }
  paths.outputFolders.assign(outputFolders.begin(), outputFolders.end());
  return paths;
}

std::optional<std::string> FileAt(const std::string& path) {
  struct stat file {};
  if (::lstat(path.c_str(), &file) != 0) return std::nullopt;
  return Identity(file);
}

void RemoveAbandonedTemporaryFiles(const JobPaths& paths) {
  for (const std::string& folder : paths.outputFolders) RemoveAbandonedTemporaryFiles(folder);
}

}  // namespace lobeset
