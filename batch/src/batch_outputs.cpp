#include "batch/batch_outputs.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "touchstone/temporary_files.h"

namespace lobeset {
namespace {

// One spelling per path, so that "out/a.s1p" and "./out/a.s1p" are seen to
// be one file.
std::string PathKey(const std::filesystem::path& workingFolder, const std::string& path) {
  return (workingFolder / path).lexically_normal().string();
}

std::filesystem::path WorkingFolder() {
  std::error_code error;
  return std::filesystem::current_path(error);
}

}  // namespace

void RemoveAbandonedTemporaryFiles(const std::vector<BatchJob>& jobs) {
  const std::filesystem::path workingFolder = WorkingFolder();
  std::set<std::string> folders;
  for (const BatchJob& job : jobs) {
    folders.insert(PathKey(workingFolder, std::filesystem::path(job.outputPath).parent_path().string()));
  }
  for (const std::string& folder : folders) RemoveAbandonedTemporaryFiles(folder);
}

OutputOverwrites::OutputOverwrites(const std::vector<BatchJob>& jobs) {
  const std::filesystem::path workingFolder = WorkingFolder();
  std::unordered_map<std::string, std::size_t> numberOfOutput;
  m_outputOf.reserve(jobs.size());
  m_inputKeys.reserve(jobs.size());
  for (const BatchJob& job : jobs) {
    const auto [at, added] = numberOfOutput.try_emplace(PathKey(workingFolder, job.outputPath), numberOfOutput.size());
    m_outputOf.push_back(at->second);
    m_inputKeys.push_back(PathKey(workingFolder, job.inputPath));
  }
  m_holder.resize(numberOfOutput.size());
}

std::optional<std::size_t> OutputOverwrites::Converted(std::size_t jobIndex) {
  std::optional<std::size_t>& holder = m_holder[m_outputOf[jobIndex]];
  std::optional<std::size_t> replaced = holder;
  holder = jobIndex;
  if (replaced && m_inputKeys[*replaced] == m_inputKeys[jobIndex]) replaced.reset();
  return replaced;
}

std::string OverwriteNotice(const BatchJob& later, const BatchJob& earlier) {
  return later.name + ": overwrote " + later.outputPath + ", converted from " + earlier.name + " in this run";
}

}  // namespace lobeset
