// The preview of one archive: SWR and return loss, R and X against
// frequency, the Smith chart, and the texts beside them (analyzer, minimum
// SWR, bands with SWR <= 2, the cursor's readout). The numbers and the texts
// come from the module: the values the Touchstone file would hold, at full
// precision, in the desktop's words.
import { SmithChart } from './smith_chart.js';
import { onThemeChange, themeColours } from './theme.js';

/* global uPlot */
// Plot values: uPlot leaves a gap at null; infinities and NaN become gaps.
function plotted(column, limit) {
  const out = new Array(column.length);
  for (let i = 0; i < column.length; i++) {
    const v = column[i];
    out[i] = Number.isFinite(v) && Math.abs(v) <= limit ? v : null;
  }
  return out;
}

export class SweepPreviewView {
  constructor(root) {
    this.root = root;
    this.charts = [];
    this.smith = new SmithChart(root.querySelector('.smith'));
    this.sweep = null;
    this.title = '';
    // Drawn again in the new colours when the system turns dark or light.
    onThemeChange(() => {
      if (this.sweep && this.sweep.ok) this.show(this.title, this.sweep);
      else this.smith.draw();
    });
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
    this.title = title;
    this.setText('.title', title);
    if (!sweep.ok) {
      this.clear(sweep.message);
      this.root.dataset.state = 'failed';
      return;
    }
    const c = sweep.plot;
    const texts = sweep.texts;
    this.setText('.analyzer', texts.analyzer);
    this.setText('.minimum', texts.minimum);
    this.setText('.bands', texts.bands);
    this.setText('.undefined', texts.undefined);
    this.setText('.readout', texts.minimumReadout);

    const colours = themeColours();
    const frequency = c.frequencyMHz;
    const width = Math.max(240, this.root.querySelector('.plots').clientWidth - 8);
    const sync = uPlot.sync('lobeset-preview');
    const bandsHook = (u) => {
      const g = u.ctx;
      g.save();
      g.fillStyle = colours.plotBand;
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
      g.strokeStyle = colours.minimum;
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
      this.setText('.readout', sweep.readouts[i] ?? '');
      this.smith.setCursor(i);
    };
    const themed = (axis) => ({
      ...axis, stroke: colours.plotText, grid: { stroke: colours.plotGrid, ...axis.grid }, ticks: { stroke: colours.plotGrid },
    });
    const common = (series, axes, scales) => ({
      width, height: 200, cursor, legend: { show: true, live: false },
      scales: { x: { time: false }, ...scales },
      series: [{ label: 'MHz' }, ...series],
      axes: [{ label: 'MHz' }, ...axes].map(themed),
      hooks: { drawClear: [bandsHook], draw: [minimumHook], setCursor: [onCursor] },
    });
    const plots = this.root.querySelector('.plots');
    plots.replaceChildren();
    const swrChart = new uPlot(common(
      [{ label: 'SWR', stroke: colours.swr, scale: 'swr', width: 1.5 },
        { label: 'Return loss, dB', stroke: colours.returnLoss, scale: 'rl', width: 1 }],
      [{ scale: 'swr', label: 'SWR' }, { scale: 'rl', side: 1, label: 'dB', grid: { show: false } }],
      { swr: { range: (u, min, max) => [1, Math.max(2.5, Math.min(max, 20))] } },
    ), [frequency, plotted(c.swr, 1e6), plotted(c.returnLossDb, 1e6)], plots);
    const zChart = new uPlot(common(
      [{ label: 'R, Ω', stroke: colours.resistance, scale: 'ohm', width: 1.5 },
        { label: 'X, Ω', stroke: colours.reactance, scale: 'ohm', width: 1.5 }],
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
