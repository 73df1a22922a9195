// The room a value axis needs for its longest label, so that "−10,000"
// never runs into the axis title. (What the axes span the module fits:
// fitted_axes.js.)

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
