#include "viewed_sweeps.h"

#include <algorithm>
#include <utility>

#include "preview/preview_texts.h"

namespace lobeset::web {

int ViewedSweeps::Keep(std::string name, SweepPreview preview) {
  const int id = m_next++;
  ViewedSweep& sweep = m_sweeps[id];
  sweep.name = std::move(name);
  sweep.preview = std::move(preview);
  sweep.byFrequency = FrequencyOrderOf(sweep.preview.points);
  sweep.decimals = texts::FrequencyDecimals(sweep.preview);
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
