#pragma once
// The curves a preview draws, built from the computed points off the UI
// thread. A sweep can hold far more points than a chart has pixels, so the
// frequency curves keep, per slice of the sweep, only its lowest and highest
// value: the drawn envelope is the same, and the minimum-SWR dip survives.

#include <QList>
#include <QPointF>
#include <cstdint>
#include <optional>
#include <span>

#include "preview/impedance_views.h"
#include "preview/sweep_preview.h"
#include "preview/value_axes.h"

namespace lobeset::ui {

// The core's, named here too for the signals that carry one.
using lobeset::AxisRange;

struct PreviewCurves {
  // x is the frequency in MHz.
  QList<QPointF> swr;         // infinite SWR is drawn at kDrawnSwrCeiling (value_axes.h)
  QList<QPointF> returnLoss;  // a perfect match is drawn at kDrawnLossCeiling
  QList<QPointF> resistance;
  QList<QPointF> reactance;
  QList<QPointF> magnitude;     // |Z|, ohms
  QList<QPointF> phase;         // of Z, degrees
  QList<QPointF> quality;       // Q, where R > 0
  QList<QPointF> reflection;    // S11 (re, im) of every defined point, sweep order
  QList<double> reflectionMHz;  // the frequency of each of those points
  // Where the SWR is above the top of the sweep's own SWR axis: stretches
  // of the sweep, at most about kCurveSlices of them (closer ones are joined).
  QList<AxisRange> swrOffScale;
  std::optional<QPointF> minimumSwr;         // (MHz, SWR)
  std::optional<QPointF> minimumReflection;  // S11 at the minimum-SWR point

  AxisRange frequencyMHz;
  bool frequenciesRise = true;  // in sweep order, as analyzers sweep
  AxisRange swrAxis;            // fitted to the whole sweep alone (value_axes.h)
};

// Slices per curve: each keeps at most two points. Comfortably more than the
// width of a chart in pixels.
inline constexpr int kCurveSlices = 2048;

PreviewCurves BuildPreviewCurves(const SweepPreview& preview, int slices = kCurveSlices);

// The frequency curves of a zoomed plot: the envelope of only the points
// inside the window (and one beyond each edge, so that the lines reach the
// plot's sides), so that zooming into a long sweep shows its detail.
struct FrequencyCurves {
  QList<QPointF> swr;
  QList<QPointF> returnLoss;
  QList<QPointF> resistance;
  QList<QPointF> reactance;
  QList<QPointF> magnitude;
  QList<QPointF> phase;
  QList<QPointF> quality;
};

// A sweep's whole frequency curves.
FrequencyCurves FrequencyCurvesOf(const PreviewCurves& curves);

// The curves an impedance view draws: its first and second value (none
// for Q).
struct ImpedanceCurves {
  QList<QPointF> first;
  QList<QPointF> second;
};
ImpedanceCurves ImpedanceCurvesOf(ImpedanceView view, const FrequencyCurves& curves);

// Nothing where the whole sweep's curves already are the finest there are:
// a sweep short enough to be drawn point by point, a window that holds the
// whole sweep, or frequencies that do not rise in sweep order (such a sweep
// keeps its whole curves). With `only`, of the impedance views' values
// only that view's are built (R and X always).
std::optional<FrequencyCurves> BuildWindowCurves(const SweepPreview& preview, const PreviewCurves& whole,
                                                 const AxisRange& windowMHz, int slices = kCurveSlices,
                                                 std::optional<ImpedanceView> only = std::nullopt);

// A preview that holds a long sweep's envelope has only some of the points
// inside a window: the others are read again from the archive. These are the
// places in the sweep of the points to read, from the held point below the
// window to the one above it; nothing for a preview that holds every point,
// a window that holds the whole sweep or more than `most` points, or
// frequencies that do not rise.
struct SweepRange {
  std::uint64_t first = 0;
  std::uint64_t count = 0;
};
inline constexpr std::uint64_t kMostWindowPoints = std::uint64_t{1} << 18;
std::optional<SweepRange> WindowToRead(const SweepPreview& preview, const PreviewCurves& whole,
                                       const AxisRange& windowMHz, std::uint64_t most = kMostWindowPoints);
// The curves of the window from the points read for it: what
// BuildWindowCurves gives for the preview of every point.
FrequencyCurves WindowCurvesOf(std::span<const PreviewPoint> read, const AxisRange& windowMHz,
                               int slices = kCurveSlices);

// Where a drawn SWR curve runs above `top` inside the window, as
// swrOffScale finds it over a sweep's points; stretches closer than a
// slice of the window are joined.
QList<AxisRange> SwrOffScale(const QList<QPointF>& swr, double top, const AxisRange& windowMHz,
                             int slices = kCurveSlices);

}  // namespace lobeset::ui
