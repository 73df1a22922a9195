#include "viewed_sweeps.h"

#include <algorithm>
#include <utility>

#include "preview/preview_texts.h"

namespace lobeset::web {
namespace {

std::optional<SweepPreview> ViewedOf(const SweepPreview& measured, const PreviewView& view) {
  if (LeavesAsMeasured(view, measured)) return std::nullopt;
  return ViewedPreview(measured, view);
}

}  // namespace

int ViewedSweeps::Keep(std::string name, SweepPreview measured, std::optional<SweepPreview> viewed) {
  // Built whole before it goes in: without room for its order nothing is kept.
  ViewedSweep sweep;
  sweep.byFrequency = FrequencyOrderOf(measured.points);
  sweep.decimals = texts::FrequencyDecimals(measured);
  sweep.name = std::move(name);
  if (viewed) {
    sweep.preview = std::move(*viewed);
    sweep.measured = std::move(measured);
  } else {
    sweep.preview = std::move(measured);
  }
  const int id = m_next++;
  m_sweeps.emplace(id, std::move(sweep));
  return id;
}

std::optional<SweepPreview> ViewedSweeps::ViewOf(const SweepPreview& measured) const {
  return ViewedOf(measured, m_view);
}

void ViewedSweeps::SetView(const PreviewView& view) {
  // Every new preview is made before anything changes: without room for
  // them all, every sweep keeps the view it had.
  std::vector<std::pair<ViewedSweep*, std::optional<SweepPreview>>> next;
  next.reserve(m_sweeps.size());
  for (auto& [id, sweep] : m_sweeps) next.emplace_back(&sweep, ViewedOf(sweep.Measured(), view));
  m_view = view;
  for (auto& [sweep, viewed] : next) {
    if (viewed) {
      if (!sweep->measured) sweep->measured = std::move(sweep->preview);
      sweep->preview = std::move(*viewed);
    } else if (sweep->measured) {
      sweep->preview = std::move(*sweep->measured);
      sweep->measured.reset();
    }
  }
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
