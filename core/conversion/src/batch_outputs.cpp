#include "conversion/batch_outputs.h"

#include <algorithm>

#include "base/quoted_name.h"

namespace lobeset {

OutputOverwrites::OutputOverwrites(std::vector<std::string> archives) : m_archives(std::move(archives)) {}

std::optional<std::size_t> OutputOverwrites::Converted(std::size_t jobIndex, const std::optional<std::string>& replaced,
                                                       const std::optional<std::string>& written) {
  std::optional<std::size_t> earlier;
  if (replaced) {
    if (const auto found = m_holderOf.find(*replaced); found != m_holderOf.end()) {
      earlier = found->second;
      m_holderOf.erase(found);
    }
  }
  if (written) m_holderOf[*written] = jobIndex;
  if (earlier && m_archives[*earlier] == m_archives[jobIndex]) earlier.reset();
  return earlier;
}

std::vector<std::size_t> OutputOverwrites::Holders() const {
  std::vector<std::size_t> holders;
  holders.reserve(m_holderOf.size());
  for (const auto& [file, job] : m_holderOf) holders.push_back(job);
  std::sort(holders.begin(), holders.end());
  return holders;
}

std::string OverwriteNotice(const BatchJob& later, const BatchJob& earlier) {
  return QuoteIfUnprintable(later.name) + ": overwrote " + QuoteIfUnprintable(later.outputPath) + ", converted from " +
         QuoteIfUnprintable(earlier.name) + " in this run";
}

std::string BatchStatusText(const BatchResult& result, const std::vector<BatchJob>& jobs,
                            const std::vector<std::string>& pointNotices) {
  std::string text = result.resultText;
  if (!result.overwrites.empty()) {
    const BatchResult::Overwrite& first = result.overwrites.front();
    text += " " + OverwriteNotice(jobs[first.job], jobs[first.earlier]);
    if (result.overwrites.size() > 1) text += " (and " + std::to_string(result.overwrites.size() - 1) + " more)";
  }
  if (!pointNotices.empty()) {
    text += " " + pointNotices.front();
    if (pointNotices.size() > 1) text += " (and " + std::to_string(pointNotices.size() - 1) + " more)";
  }
  return text;
}

}  // namespace lobeset
