#pragma once
// The sweeps the page shows: the one previewed and those pinned beside it,
// kept in the module so that what the page asks of them later (the readout
// of every sweep at the cursor, markers, searches, the CSV file) is worked
// out by the core from the sweep's own points, not from the plotted ones.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "preview/sweep_at_frequency.h"
#include "preview/sweep_preview.h"

namespace lobeset::web {

struct ViewedSweep {
  std::string name;  // the archive's file name
  SweepPreview preview;
  std::vector<std::size_t> byFrequency;  // FrequencyOrderOf(preview.points)
  int decimals = 6;                      // texts::FrequencyDecimals(preview)

  [[nodiscard]] OrderedSweep Ordered() const { return {preview.points, byFrequency, preview.referenceOhms}; }
};

class ViewedSweeps {
 public:
  // Keeps a sweep until Retain leaves it out; returns its id (from 1 on).
  // Throws std::bad_alloc, keeping nothing, when there is no room.
  int Keep(std::string name, SweepPreview preview);
  // Drops every sweep whose id is not in `ids`.
  void Retain(const std::vector<int>& ids);
  // Nothing for an id dropped or never given.
  [[nodiscard]] const ViewedSweep* Find(int id) const;

 private:
  std::map<int, ViewedSweep> m_sweeps;
  int m_next = 1;
};

}  // namespace lobeset::web
