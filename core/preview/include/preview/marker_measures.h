#pragma once
// What markers measure on a previewed sweep: the points the marker searches
// land on, a point's impedance as series and as parallel circuits, and one
// point against another. Points are indices into SweepPreview::points.
// Every front end (the desktop's markers, the browser page, the command
// line's summary) reads them from here.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "preview/sweep_preview.h"
#include "preview/sweep_scan.h"

namespace lobeset {

// The first point with the lowest finite SWR: SweepPreview::minimumSwrIndex.
[[nodiscard]] std::optional<std::size_t> MinimumSwrPoint(const SweepPreview& preview);

// The first point with the highest return loss (a perfect match, +inf,
// above every other); absent when no point has a defined one.
[[nodiscard]] std::optional<std::size_t> MaximumReturnLossPoint(const SweepPreview& preview);

// The lowest point of each band at `limit` (SwrBandsOf), the first of
// equals, in sweep order: one dip per resonance that gets below the limit.
[[nodiscard]] std::vector<std::size_t> SwrDipPoints(const SweepPreview& preview, double limit);

// Where the reactance crosses zero (ReactanceCrossing, sweep_scan.h), in
// sweep order.
[[nodiscard]] std::vector<ReactanceCrossing> ReactanceCrossings(std::span<const PreviewPoint> points);

// The nearest point of each crossing, in sweep order, each point once.
[[nodiscard]] std::vector<std::size_t> ReactanceZeroPoints(const SweepPreview& preview);

// The inductor or capacitor whose reactance at a frequency is a given one:
// L = X / (2 pi f) for X > 0, C = 1 / (2 pi f |X|) for X < 0. None for a
// reactance of 0, one that is not finite, or a frequency that is not above 0.
struct Reactor {
  enum class Kind { kNone, kInductor, kCapacitor };
  Kind kind = Kind::kNone;
  double value = 0;  // henries or farads
};
[[nodiscard]] Reactor ReactorOf(double frequencyMHz, double reactance);

// A point's impedance as a resistance in series with a reactance (R + jX,
// as measured) and as a resistance in parallel with a reactance, Rp ‖ jXp,
// that have the same impedance: Rp = |Z|² / R and Xp = |Z|² / X, +inf where
// R or X is 0 (no parallel branch there). Each reactance with its reactor
// at the point's frequency.
struct CircuitEquivalents {
  double seriesR = 0, seriesX = 0;
  double parallelR = 0, parallelX = 0;
  Reactor seriesReactor, parallelReactor;
};
[[nodiscard]] CircuitEquivalents EquivalentsOf(const PreviewPoint& point);

// A point less a reference point, field by field.
struct PointDelta {
  double frequencyMHz, swr, returnLossDb, R, X;
};
[[nodiscard]] PointDelta DeltaBetween(const PreviewPoint& reference, const PreviewPoint& point);

}  // namespace lobeset
