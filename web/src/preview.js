// The preview of one archive: SWR and return loss, R and X against
// frequency, the Smith chart, and the texts beside them (analyzer, minimum
// SWR, bands with SWR <= 2, the cursor's readout). The numbers come from the
// module: the values the Touchstone file would hold, at full precision.
'use strict';

/* global uPlot, SmithChart */
const BAND_LIMIT = 2;

function frequencyDecimals(low, high) {
  if (!(high > low)) return 6;
  // A thousandth of the span: 3 decimals (kHz) for wide sweeps, up to 6 (Hz).
  return Math.min(6, Math.max(3, Math.ceil(-Math.log10((high - low) / 1000) - 1e-9)));
}

function ratioText(swr) { return swr.toFixed(swr < 100 ? 2 : 0); }

function analyzerText(sweep) {
  return sweep.kindNamed ? sweep.kindName : `analyzer not named in the archive; shown as ${sweep.kindName}`;
}

function minimumText(sweep, decimals) {
  const m = sweep.minimum;
  if (!m) return 'No point has a finite SWR';
  return `Minimum SWR ${ratioText(m.swr)} at ${m.frequencyMHz.toFixed(decimals)} MHz (return loss ${m.returnLossDb.toFixed(1)} dB)`;
}

function bandText(sweep, decimals) {
  const bands = sweep.bands;
  if (bands.length === 0) return 'SWR stays above 2';
  const width = (b) => `${((b.highMHz - b.lowMHz) * 1000).toFixed(Math.max(decimals - 3, 0))} kHz`;
  const range = (b) => (b.lowMHz === b.highMHz ? `at ${b.lowMHz.toFixed(decimals)} MHz only`
    : `${b.lowMHz.toFixed(decimals)}–${b.highMHz.toFixed(decimals)} MHz (${width(b)})`);
  if (bands.length === 1) {
    const b = bands[0];
    if (b.lowMHz === b.highMHz) return `SWR ≤ 2 ${range(b)}`;
    return `SWR ≤ 2 from ${b.lowMHz.toFixed(decimals)} to ${b.highMHz.toFixed(decimals)} MHz (${width(b)})`;
  }
  const listed = bands.slice(0, 4).map(range).join('; ');
  return `SWR ≤ 2 in ${bands.length} bands: ${listed}${bands.length > 4 ? `; and ${bands.length - 4} more` : ''}`;
}

// The cursor's point: frequency, SWR, return loss, R ± jX.
function readoutText(p, decimals) {
  const number = (v, digits) => (Number.isFinite(v) ? v.toFixed(digits) : '—');
  const sign = p.X < 0 ? '−' : '+';
  return `${p.frequencyMHz.toFixed(decimals)} MHz   SWR ${Number.isFinite(p.swr) ? ratioText(p.swr) : '∞'}   ` +
    `RL ${number(p.returnLossDb, 2)} dB   Z ${number(p.R, 2)} ${sign} j${number(Math.abs(p.X), 2)} Ω`;
}

function plotPointAt(plot, k) {
  const point = {};
  for (const name of Object.keys(plot)) point[name] = plot[name][k];
  return point;
}

// Plot values: uPlot leaves a gap at null; infinities and NaN become gaps.
function plotted(column, limit) {
  const out = new Array(column.length);
  for (let i = 0; i < column.length; i++) {
    const v = column[i];
    out[i] = Number.isFinite(v) && Math.abs(v) <= limit ? v : null;
  }
  return out;
}

class SweepPreviewView {
  constructor(root) {
    this.root = root;
    this.charts = [];
    this.smith = new SmithChart(root.querySelector('.smith'));
    this.sweep = null;
  }

  clear(text) {
    this.destroyCharts();
    this.sweep = null;
    this.root.dataset.state = 'empty';
    this.setText('.analyzer', text || '');
    for (const name of ['.minimum', '.bands', '.readout', '.undefined']) this.setText(name, '');
    this.smith.show(null);
  }

  setText(selector, text) { this.root.querySelector(selector).textContent = text; }

  destroyCharts() {
    for (const chart of this.charts) chart.destroy();
    this.charts = [];
  }

  show(title, sweep) {
    this.destroyCharts();
    this.sweep = sweep;
    this.setText('.title', title);
    if (!sweep.ok) {
      this.clear(sweep.message);
      this.root.dataset.state = 'failed';
      return;
    }
    const c = sweep.plot;
    const decimals = frequencyDecimals(sweep.lowMHz, sweep.highMHz);
    this.setText('.analyzer', analyzerText(sweep));
    this.setText('.minimum', minimumText(sweep, decimals));
    this.setText('.bands', bandText(sweep, decimals));
    const undefinedCount = sweep.undefinedCount;
    this.setText('.undefined', undefinedCount === 0 ? '' : `${undefinedCount === 1 ? '1 point has' : `${undefinedCount} points have`} no defined S11 (written as 0 in the Touchstone file)`);
    this.setText('.readout', sweep.minimum ? readoutText(sweep.minimum, decimals) : '');

    const frequency = c.frequencyMHz;
    const width = Math.max(300, this.root.querySelector('.plots').clientWidth - 8);
    const sync = uPlot.sync('lobeset-preview');
    const bandsHook = (u) => {
      const g = u.ctx;
      g.save();
      g.fillStyle = 'rgba(60, 170, 90, 0.14)';
      for (const band of sweep.bands) {
        const left = u.valToPos(band.lowMHz, 'x', true);
        const right = u.valToPos(band.highMHz, 'x', true);
        g.fillRect(left, u.bbox.top, Math.max(right - left, 1), u.bbox.height);
      }
      g.restore();
    };
    const minimumHook = (u) => {
      if (!sweep.minimum) return;
      const g = u.ctx;
      const x = u.valToPos(sweep.minimum.frequencyMHz, 'x', true);
      g.save();
      g.strokeStyle = '#d13a1f';
      g.setLineDash([4, 3]);
      g.beginPath();
      g.moveTo(x, u.bbox.top);
      g.lineTo(x, u.bbox.top + u.bbox.height);
      g.stroke();
      g.restore();
    };
    const cursor = {
      sync: { key: sync.key },
      points: { show: false },
      drag: { x: true, y: false },
    };
    const onCursor = (u) => {
      const i = u.cursor.idx;
      if (i === null || i === undefined) return;
      this.setText('.readout', readoutText(plotPointAt(c, i), decimals));
      this.smith.setCursor(i);
    };
    const common = (series, axes, scales) => ({
      width, height: 200, cursor, legend: { show: true, live: false },
      scales: { x: { time: false }, ...scales },
      series: [{ label: 'MHz' }, ...series],
      axes: [{ label: 'MHz' }, ...axes],
      hooks: { drawClear: [bandsHook], draw: [minimumHook], setCursor: [onCursor] },
    });
    const plots = this.root.querySelector('.plots');
    plots.replaceChildren();
    const swrChart = new uPlot(common(
      [{ label: 'SWR', stroke: '#1f6fd1', scale: 'swr', width: 1.5 },
        { label: 'Return loss, dB', stroke: '#b0682a', scale: 'rl', width: 1 }],
      [{ scale: 'swr', label: 'SWR' }, { scale: 'rl', side: 1, label: 'dB', grid: { show: false } }],
      { swr: { range: (u, min, max) => [1, Math.max(2.5, Math.min(max, 20))] } },
    ), [frequency, plotted(c.swr, 1e6), plotted(c.returnLossDb, 1e6)], plots);
    const zChart = new uPlot(common(
      [{ label: 'R, Ω', stroke: '#2a8a4a', scale: 'ohm', width: 1.5 },
        { label: 'X, Ω', stroke: '#8a2a8a', scale: 'ohm', width: 1.5 }],
      // An empty right axis keeps the frequency axis in line with the plot above.
      [{ scale: 'ohm', label: 'Ω' }, { scale: 'ohm', side: 1, grid: { show: false }, values: () => [], label: '' }],
      {},
    ), [frequency, plotted(c.R, 1e9), plotted(c.X, 1e9)], plots);
    this.charts = [swrChart, zChart];
    for (const chart of this.charts) sync.sub(chart);
    this.smith.show(sweep);
    this.root.dataset.state = 'shown';
  }
}
