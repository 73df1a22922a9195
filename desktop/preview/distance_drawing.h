#pragma once
// What the distance view shows of a sweep, worked out whole so that it can
// be worked out away from the window: the core's response (time_domain/),
// its curve from the reference plane on (of a long response, the lowest and
// highest sample of each slice, as the preview's curves keep them) and the
// reflections marked on it,
// or why the core refuses the sweep. A long sweep takes long enough that the
// window asks for this on a worker thread (distance_window.h).

#include <QPointF>
#include <QString>
#include <vector>

#include "preview/sweep_preview.h"
#include "time_domain/distance_response.h"

namespace lobeset::ui {

struct DistanceDrawing {
  QString failure;            // shown instead of the plot when not empty
  bool step = false;          // the curve is the step response (low-pass only)
  DistanceResponse response;  // its reflections and figures; its sample vectors are left empty
  std::vector<QPointF> curve;
  std::vector<QPointF> peaks;
};

// `sweep` (every point of it, not an envelope) as the distance view shows it
// with `options`, its step response when `step` and the mode is low-pass;
// the curve up to the core's first shown distance, or the whole range when
// `wholeRange`.
DistanceDrawing DrawDistance(const SweepPreview& sweep, const DistanceOptions& options, bool step,
                             bool wholeRange = false);

}  // namespace lobeset::ui
