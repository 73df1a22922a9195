// The Smith chart of a sweep's S11 on a canvas: the chart's grid, the pinned
// sweeps' traces in their colours, the sweep's trace, the minimum-SWR point,
// the markers and the cursor's point, in the page's colours.
import { themeColours } from './theme.js';

export class SmithChart {
  constructor(canvas) {
    this.canvas = canvas;
    this.sweep = null;
    this.cursorIndex = -1;
    this.overlays = [];  // {colour, sweep}
    this.markers = [];   // {number, point}
  }

  setOverlays(overlays) {
    this.overlays = overlays;
    this.draw();
  }

  setMarkers(markers) {
    this.markers = markers;
    this.draw();
  }

  show(sweep) {
    this.sweep = sweep;
    this.cursorIndex = -1;
    this.draw();
  }

  // `index` counts the plotted points.
  setCursor(index) {
    this.cursorIndex = index;
    this.draw();
  }

  draw() {
    const canvas = this.canvas;
    const scale = window.devicePixelRatio || 1;
    const size = Math.max(100, Math.min(canvas.clientWidth, canvas.clientHeight || canvas.clientWidth));
    canvas.width = size * scale;
    canvas.height = size * scale;
    const colours = themeColours();
    const g = canvas.getContext('2d');
    g.setTransform(scale, 0, 0, scale, 0, 0);
    g.clearRect(0, 0, size, size);
    const radius = size / 2 - 8;
    const cx = size / 2;
    const cy = size / 2;
    const at = (re, im) => [cx + re * radius, cy - im * radius];

    // Grid: the unit circle, circles of constant resistance and arcs of
    // constant reactance (normalised), clipped to the unit circle.
    g.save();
    g.beginPath();
    g.arc(cx, cy, radius, 0, 2 * Math.PI);
    g.clip();
    g.strokeStyle = colours.smithGrid;
    g.lineWidth = 1;
    for (const r of [0, 0.2, 0.5, 1, 2, 5]) {
      g.beginPath();
      g.arc(...at(r / (1 + r), 0), radius / (1 + r), 0, 2 * Math.PI);
      g.stroke();
    }
    for (const x of [0.2, 0.5, 1, 2, 5]) {
      for (const sign of [1, -1]) {
        g.beginPath();
        g.arc(...at(1, sign / x), radius / x, 0, 2 * Math.PI);
        g.stroke();
      }
    }
    g.beginPath();
    g.moveTo(cx - radius, cy);
    g.lineTo(cx + radius, cy);
    g.stroke();
    g.restore();
    g.strokeStyle = colours.smithEdge;
    g.beginPath();
    g.arc(cx, cy, radius, 0, 2 * Math.PI);
    g.stroke();

    const sweep = this.sweep;
    if (!sweep || !sweep.ok) return;
    // A line per pixel is all the eye can see: long sweeps are thinned to
    // about 20000 segments (every point of a short sweep is drawn).
    const trace = (plot, colour, width) => {
      const re = plot.s11Re;
      const im = plot.s11Im;
      const step = Math.max(1, Math.floor(re.length / 20000));
      g.strokeStyle = colour;
      g.lineWidth = width;
      g.beginPath();
      let drawing = false;
      for (let i = 0; i < re.length; i += step) {
        if (!Number.isFinite(re[i]) || !Number.isFinite(im[i])) { drawing = false; continue; }
        const [x, y] = at(re[i], im[i]);
        if (drawing) g.lineTo(x, y); else g.moveTo(x, y);
        drawing = true;
      }
      g.stroke();
    };
    for (const overlay of this.overlays) trace(overlay.sweep.plot, overlay.colour, 1.25);
    trace(sweep.plot, colours.smithTrace, 1.5);
    const re = sweep.plot.s11Re;
    const im = sweep.plot.s11Im;
    const dot = (index, color, size) => {
      if (index < 0 || !Number.isFinite(re[index])) return;
      const [x, y] = at(re[index], im[index]);
      g.fillStyle = color;
      g.beginPath();
      g.arc(x, y, size, 0, 2 * Math.PI);
      g.fill();
    };
    dot(sweep.minimum ? sweep.plot.index.indexOf(sweep.minimum.index) : -1, colours.minimum, 5);
    g.font = '11px sans-serif';
    g.textAlign = 'center';
    for (const { number, point } of this.markers) {
      if (!Number.isFinite(point.s11Re) || !Number.isFinite(point.s11Im)) continue;
      const [x, y] = at(point.s11Re, point.s11Im);
      g.fillStyle = colours.marker;
      g.beginPath();
      g.arc(x, y, 3.5, 0, 2 * Math.PI);
      g.fill();
      g.fillText(String(number), x, y - 6);
    }
    dot(this.cursorIndex, colours.smithCursor, 3.5);
  }
}
