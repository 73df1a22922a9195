#include "viewed_sweeps.h"

#include <algorithm>
#include <utility>

#include "preview/preview_texts.h"

namespace lobeset::web {

int ViewedSweeps::Keep(std::string name, SweepPreview preview) {
  // Built whole before it goes in: without room for its order nothing is kept.
  ViewedSweep sweep;
  sweep.byFrequency = FrequencyOrderOf(preview.points);
  sweep.decimals = texts::FrequencyDecimals(preview);
  sweep.name = std::move(name);
  sweep.preview = std::move(preview);
  const int id = m_next++;
  m_sweeps.emplace(id, std::move(sweep));
  return id;
}

void ViewedSweeps::Retain(const std::vector<int>& ids) {
  std::erase_if(m_sweeps,
                [&ids](const auto& entry) { return std::find(ids.begin(), ids.end(), entry.first) == ids.end(); });
}

const ViewedSweep* ViewedSweeps::Find(int id) const {
  const auto found = m_sweeps.find(id);
  return found == m_sweeps.end() ? nullptr : &found->second;
}

}  // namespace lobeset::web
