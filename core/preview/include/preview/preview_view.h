#pragma once
// How a sweep is looked at, as opposed to what was measured: at the other
// end of a feed line (the antenna seen without its coax, or what an
// analyzer would see through a planned cable), and with S11, SWR and return
// loss against a reference impedance of the user's choice. A Touchstone
// file keeps the program's reference and the measurement as it was; only
// what the preview shows changes.

#include <optional>
#include <span>

#include "line/feed_line.h"
#include "preview/sweep_preview.h"

namespace lobeset {

enum class LineEnd { Analyzer, Antenna };

struct PreviewView {
  FeedLine line;                           // between the analyzer and the antenna
  LineEnd measuredAt = LineEnd::Analyzer;  // where the sweep was taken
  LineEnd shownAt = LineEnd::Analyzer;     // where it is looked at
  std::optional<double> referenceOhms;     // nothing: the reference the sweep was computed with

  bool operator==(const PreviewView&) const = default;
};

// What is offered before anything was chosen: 10 m of RG-58, the sweep
// shown where it was measured, at the analyzer, against its own reference.
PreviewView DefaultPreviewView();

// The line to move each point through: taken out when the sweep was
// measured at the analyzer and is shown at the antenna, put in the other
// way round; nothing when it is shown where it was measured.
std::optional<FeedLineChange> LineChangeOf(const PreviewView& view);

// Whether `view` shows `preview`'s points as they are.
bool LeavesAsMeasured(const PreviewView& view, const SweepPreview& preview);

// Whether the viewed preview of `measured` holds exactly what a preview of
// every point would: false for a long sweep's envelope that the view
// changes, whose held points were the extremes of the measured values, not
// of the viewed ones (its minimum and bands are then found over the held
// points only).
bool ViewIsExact(const PreviewView& view, const SweepPreview& measured);

// The points moved through the view's line at their frequencies, and S11,
// SWR and return loss against its reference (`measuredReferenceOhms` when
// it names none). A point without R and X stays without them.
void ViewPoints(std::span<PreviewPoint> points, const PreviewView& view, double measuredReferenceOhms);

// `measured` as `view` shows it: its points as ViewPoints turns them, its
// reference, and its minimum and bands found again.
SweepPreview ViewedPreview(const SweepPreview& measured, const PreviewView& view);

}  // namespace lobeset
