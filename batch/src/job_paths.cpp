#include "job_paths.h"

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <system_error>

namespace lobeset {
namespace {
namespace fs = std::filesystem;

std::string Identity(const struct stat& file) {
  return std::to_string(file.st_dev) + ":" + std::to_string(file.st_ino);
}

std::string FoldedName(std::string name) {
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

// The folder a path is in, links and ".." resolved as far as it exists.
fs::path ResolvedFolder(const fs::path& absolute) {
  std::error_code error;
  fs::path folder = fs::weakly_canonical(absolute.parent_path(), error);
  return error ? absolute.parent_path() : folder;
}

std::string PathKey(const fs::path& absolute, bool followLink) {
  struct stat file {};
  if ((followLink ? ::stat(absolute.c_str(), &file) : ::lstat(absolute.c_str(), &file)) == 0) {
    return "file " + Identity(file);
  }
  const std::string name = FoldedName(absolute.filename().string());
  const fs::path folder = ResolvedFolder(absolute);
  struct stat folderStat {};
  if (::stat(folder.c_str(), &folderStat) == 0) return "in " + Identity(folderStat) + "/" + name;
  return "path " + (folder / name).string();
}

}  // namespace

JobPaths SpellJobPaths(const std::vector<BatchJob>& jobs) {
  std::error_code error;
  const fs::path workingFolder = fs::current_path(error);
  const auto absolute = [&](const std::string& path) { return (workingFolder / path).lexically_normal(); };
  JobPaths paths;
  paths.input.reserve(jobs.size());
  paths.output.reserve(jobs.size());
  std::set<std::string> folders;
  for (const BatchJob& job : jobs) {
    const fs::path output = absolute(job.outputPath);
    paths.input.push_back(PathKey(absolute(job.inputPath), true));
    paths.output.push_back(PathKey(output, false));
    folders.insert(ResolvedFolder(output).string());
  }
  paths.outputFolders.assign(folders.begin(), folders.end());
  return paths;
}

std::optional<std::string> FileAt(const std::string& path) {
  struct stat file {};
  if (::lstat(path.c_str(), &file) != 0) return std::nullopt;
  return Identity(file);
}

}  // namespace lobeset
