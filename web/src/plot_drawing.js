// What the frequency plots draw besides their own lines (uPlot hooks): the
// bands where SWR stays at or below the limit and the limit's level, the
// minimum-SWR line, the pinned
// sweeps in their colours (the second quantity dashed) and the markers. All
// of it is clipped to the plot, however far it is zoomed.

function clipped(u, draw) {
  const g = u.ctx;
  g.save();
  g.beginPath();
  g.rect(u.bbox.left, u.bbox.top, u.bbox.width, u.bbox.height);
  g.clip();
  try {
    draw(g);
  } finally {
    g.restore();
  }
}

export function drawBands(u, bands, colour) {
  clipped(u, (g) => {
    g.fillStyle = colour;
    for (const band of bands) {
      const left = u.valToPos(band.lowMHz, 'x', true);
      const right = u.valToPos(band.highMHz, 'x', true);
      g.fillRect(left, u.bbox.top, Math.max(right - left, 1), u.bbox.height);
    }
  });
}

export function drawFrequencyLine(u, mhz, colour) {
  clipped(u, (g) => {
    const x = u.valToPos(mhz, 'x', true);
    g.strokeStyle = colour;
    g.setLineDash([4, 3]);
    g.beginPath();
    g.moveTo(x, u.bbox.top);
    g.lineTo(x, u.bbox.top + u.bbox.height);
    g.stroke();
  });
}

// A dashed level across the plot: the SWR limit.
export function drawValueLine(u, value, scaleKey, colour) {
  clipped(u, (g) => {
    const y = u.valToPos(value, scaleKey, true);
    g.strokeStyle = colour;
    g.globalAlpha = 0.6;
    g.setLineDash([6, 4]);
    g.beginPath();
    g.moveTo(u.bbox.left, y);
    g.lineTo(u.bbox.left + u.bbox.width, y);
    g.stroke();
  });
}

// `lines`: [{column, scale, dashed}] of each pinned sweep's plot columns.
export function drawPinned(u, pins, lines) {
  const scale = window.devicePixelRatio || 1;
  clipped(u, (g) => {
    g.lineWidth = 1.25 * scale;
    for (const pin of pins) {
      const frequency = pin.sweep.plot.frequencyMHz;
      g.strokeStyle = pin.colour;
      for (const { column, scale: key, dashed } of lines) {
        const values = pin.sweep.plot[column];
        g.setLineDash(dashed ? [6 * scale, 4 * scale] : []);
        g.beginPath();
        let drawing = false;
        for (let i = 0; i < frequency.length; i++) {
          const v = values[i];
          if (!Number.isFinite(v) || Math.abs(v) > 1e9) { drawing = false; continue; }
          const x = u.valToPos(frequency[i], 'x', true);
          const y = u.valToPos(v, key, true);
          if (drawing) g.lineTo(x, y); else g.moveTo(x, y);
          drawing = true;
        }
        g.stroke();
      }
    }
  });
}

// Each marker as a dot on the curve of `quantity` with its number above.
export function drawMarkers(u, rows, quantity, scaleKey, colour) {
  const scale = window.devicePixelRatio || 1;
  clipped(u, (g) => {
    g.fillStyle = colour;
    g.font = `${11 * scale}px sans-serif`;
    g.textAlign = 'center';
    for (const row of rows) {
      const v = row.point[quantity];
      const x = u.valToPos(row.point.frequencyMHz, 'x', true);
      const y = Number.isFinite(v) ? u.valToPos(v, scaleKey, true) : u.bbox.top + 12 * scale;
      g.beginPath();
      g.arc(x, y, 3.5 * scale, 0, 2 * Math.PI);
      g.fill();
      g.fillText(String(row.number), x, Math.max(y - 6 * scale, u.bbox.top + 10 * scale));
    }
  });
}
