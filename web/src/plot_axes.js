// The value axes of the frequency plots, fitted to what is visible: every
// drawn sweep (the previewed one and the pinned ones) inside the frequency
// window, as the desktop's plots fit theirs. And the room an axis needs for
// its longest label, so that "−10,000" never runs into the axis title.

// Values this large are drawn off the plot (an infinite SWR or return loss
// is a gap) and left out of the fit.
const DRAWN_CEILING = 1e4;
// The highest SWR an axis is fitted to: above it the dip that matters would
// be a flat line along the bottom.
const MOST_FITTED_SWR = 100;
const LEAST_OHM_MARGIN = 2.5;

// The lowest and highest finite value below the ceiling of `values` whose
// frequency lies in [low, high]; null when none does.
export function visibleRange(frequency, columns, low, high) {
  let range = null;
  for (const values of columns) {
    for (let i = 0; i < frequency.length; i++) {
      const f = frequency[i];
      const v = values[i];
      if (!(f >= low && f <= high) || v === null || !Number.isFinite(v) || v >= DRAWN_CEILING) continue;
      if (range === null) range = [v, v];
      else if (v < range[0]) range[0] = v;
      else if (v > range[1]) range[1] = v;
    }
  }
  return range;
}

// A range [low, high] over several sweeps' ranges.
export function unionOf(ranges) {
  const known = ranges.filter((range) => range !== null);
  if (known.length === 0) return null;
  return [Math.min(...known.map((r) => r[0])), Math.max(...known.map((r) => r[1]))];
}

// From 1 up to a little above the highest SWR, at least 2.5 so that the
// usual limit of 2 shows; never above twice the lowest (or 10), so that a
// sweep far off resonance at its ends keeps its dip readable.
export function fitSwr(visible) {
  if (visible === null) return [1, 10];
  const ceiling = Math.min(Math.max(10, 2 * visible[0]), MOST_FITTED_SWR);
  return [1, Math.min(Math.max(1.05 * visible[1], 2.5), ceiling)];
}

// From 0 (or the lowest, when negative) to a little above the highest, at least 10 dB.
export function fitReturnLoss(visible) {
  if (visible === null) return [0, 40];
  return [Math.min(0, visible[0]), Math.max(10, 1.05 * visible[1])];
}

// The visible range with a margin of 5 % of its span at each end (at least a
// thousandth of its largest value and 2.5 ohms): zoomed into a resonance, X
// fills the plot rather than a sliver near zero.
export function fitOhm(visible) {
  if (visible === null) return [-50, 50];
  const magnitude = Math.max(Math.abs(visible[0]), Math.abs(visible[1]));
  const pad = Math.max(0.05 * (visible[1] - visible[0]), 1e-3 * magnitude, LEAST_OHM_MARGIN);
  return [visible[0] - pad, visible[1] + pad];
}

// uPlot's size of a value axis: its ticks, the gap and its widest label.
export function axisSize(u, values, axisIndex, cycle) {
  const axis = u.axes[axisIndex];
  if (cycle > 1) return axis._size;  // settled: no second layout
  let size = axis.ticks.size + axis.gap;
  const widest = (values || []).reduce((a, v) => (String(v).length > a.length ? String(v) : a), '');
  if (widest !== '') {
    u.ctx.font = axis.font[0];
    size += u.ctx.measureText(widest).width / (window.devicePixelRatio || 1);
  }
  return Math.ceil(size) + 4;
}
