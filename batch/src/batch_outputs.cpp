#include "batch/batch_outputs.h"

#include <filesystem>
#include <set>
#include <unordered_map>

#include "archive/quoted_name.h"
#include "output_overwrites.h"
#include "touchstone/temporary_files.h"

namespace lobeset {

void RemoveAbandonedTemporaryFiles(const JobPaths& paths) {
  std::set<std::string> folders;
  for (const std::string& output : paths.output) folders.insert(std::filesystem::path(output).parent_path().string());
  for (const std::string& folder : folders) RemoveAbandonedTemporaryFiles(folder);
}

OutputOverwrites::OutputOverwrites(const JobPaths& paths) : m_inputs(paths.input) {
  std::unordered_map<std::string, std::size_t> numberOfOutput;
  m_outputOf.reserve(paths.output.size());
  for (const std::string& output : paths.output) {
    m_outputOf.push_back(numberOfOutput.try_emplace(output, numberOfOutput.size()).first->second);
  }
  m_holder.resize(numberOfOutput.size());
}

std::optional<std::size_t> OutputOverwrites::Converted(std::size_t jobIndex) {
  std::optional<std::size_t>& holder = m_holder[m_outputOf[jobIndex]];
  std::optional<std::size_t> replaced = holder;
  holder = jobIndex;
  if (replaced && m_inputs[*replaced] == m_inputs[jobIndex]) replaced.reset();
  return replaced;
}

std::string OverwriteNotice(const BatchJob& later, const BatchJob& earlier) {
  return QuoteIfUnprintable(later.name) + ": overwrote " + QuoteIfUnprintable(later.outputPath) + ", converted from " +
         QuoteIfUnprintable(earlier.name) + " in this run";
}

}  // namespace lobeset
