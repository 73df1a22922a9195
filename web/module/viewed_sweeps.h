#pragma once
// The sweeps the page shows: the one previewed and those pinned beside it,
// kept in the module so that what the page asks of them later (the readout
// of every sweep at the cursor, markers, searches, the CSV file) is worked
// out by the core from the sweep's own points, not from the plotted ones.
// Each is kept as the page's feed line and reference show it (PreviewView),
// with the sweep as measured beside it while the two differ, so that the
// next view starts again from what was measured.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "preview/preview_view.h"
#include "preview/sweep_at_frequency.h"
#include "preview/sweep_preview.h"

namespace lobeset::web {

struct ViewedSweep {
  std::string name;                      // the archive's file name
  SweepPreview preview;                  // as the view in effect shows it
  std::optional<SweepPreview> measured;  // as read, while the view shows it otherwise
  std::vector<std::size_t> byFrequency;  // FrequencyOrderOf(preview.points)
  int decimals = 6;                      // texts::FrequencyDecimals(preview)

  [[nodiscard]] OrderedSweep Ordered() const { return {preview.points, byFrequency, preview.referenceOhms}; }
  [[nodiscard]] const SweepPreview& Measured() const { return measured ? *measured : preview; }
};

class ViewedSweeps {
 public:
  // Keeps a sweep until Retain leaves it out; returns its id (from 1 on).
  // `viewed` is ViewOf(measured), worked out already. Throws std::bad_alloc,
  // keeping nothing, when there is no room.
  int Keep(std::string name, SweepPreview measured, std::optional<SweepPreview> viewed);
  // `measured` as the view in effect shows it; nothing when it shows it as it is.
  [[nodiscard]] std::optional<SweepPreview> ViewOf(const SweepPreview& measured) const;
  // Every sweep kept, and every one kept from now on, shown as `view` shows
  // it. Throws std::bad_alloc when there is no room, changing nothing.
  void SetView(const PreviewView& view);
  [[nodiscard]] const PreviewView& View() const { return m_view; }
  // Drops every sweep whose id is not in `ids`.
  void Retain(const std::vector<int>& ids);
  // Nothing for an id dropped or never given.
  [[nodiscard]] const ViewedSweep* Find(int id) const;

 private:
  std::map<int, ViewedSweep> m_sweeps;
  PreviewView m_view = DefaultPreviewView();
  int m_next = 1;
};

}  // namespace lobeset::web
