// The preview of one archive: SWR and return loss, R and X against
// frequency, the Smith chart, and the texts beside them (analyzer, minimum
// SWR, bands with SWR <= 2, the cursor's readout); the pinned sweeps drawn
// beside it with every sweep's readout at the cursor, and the markers. The
// numbers and the texts come from the module: the values the Touchstone
// file would hold, at full precision, in the desktop's words.
import { LineTools } from './line_tools.js';
import { MarkerPanel } from './markers.js';
import { PinList, showComparison } from './pins.js';
import { FittedAxes } from './fitted_axes.js';
import { axisSize } from './plot_axes.js';
import { drawBands, drawFrequencyLine, drawMarkers, drawPinned, drawValueLine } from './plot_drawing.js';
import { previewPng, previewSvg } from './preview_export.js';
import { SmithChart } from './smith_chart.js';
import { listenForTypedLimit, listenForTypedMarker } from './typed_fields.js';
import { BandPlanView, drawPlanBands } from './band_plan_view.js';
import { reportHtml } from './report_export.js';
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

// A chart for screen readers and the keyboard: its canvas an image named
// for what it plots and described by the minimum and the bands, its legend's
// series switches buttons that Enter and Space press.
function describeChart(chart, label) {
  const canvas = chart.root.querySelector('canvas');
  canvas.setAttribute('role', 'img');
  canvas.setAttribute('aria-label', label);
  canvas.setAttribute('aria-describedby', 'preview-minimum preview-bands');
  const rows = chart.root.querySelectorAll('.u-legend .u-series');
  // The frequency has a row only in a live legend, and no switch.
  const first = chart.series.length - rows.length;
  rows.forEach((row, n) => {
    const i = first + n;
    if (i === 0) return;
    const label = row.querySelector('th');
    label.tabIndex = 0;
    label.setAttribute('role', 'button');
    const showPressed = () => label.setAttribute('aria-pressed', String(chart.series[i].show));
    showPressed();
    label.addEventListener('click', () => setTimeout(showPressed));
    label.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' && event.key !== ' ') return;
      event.preventDefault();
      label.click();
    });
  });
}

export class SweepPreviewView {
  // `ask` sends the worker a request; `download(name, data)` saves a file.
  constructor(root, ask, download) {
    this.root = root;
    this.ask = ask;
    this.download = download;
    this.charts = [];
    this.smith = new SmithChart(root.querySelector('.smith'));
    this.sweep = null;
    this.title = '';
    this.cursorMHz = null;
    this.comparing = null;  // the cursor's frequency asked for while a comparison is on its way
    this.pins = new PinList(root, () => this.pinsChanged());
    this.markers = new MarkerPanel(root, ask, (rows) => this.markersChanged(rows), () => this.swrLimit);
    // The SWR the bands, their shading and the dips are at, as the desktop's Band limit.
    this.swrLimit = 2;
    this.bands = [];
    this.axes = new FittedAxes(ask);
    this.plan = new BandPlanView(root, ask, () => { for (const chart of this.charts) chart.redraw(false); });
    root.querySelector('.swr-limit').addEventListener('change', (event) => {
      this.swrLimit = Number(event.target.value);
      this.showBands();
      this.lineTools.markersChanged();
    });
    listenForTypedMarker(root, ask, this.markers);
    listenForTypedLimit(root, ask);
    root.querySelector('.pin').addEventListener('click', () => {
      if (this.sweep && this.sweep.ok) this.pins.pin(this.title, this.sweep);
    });
    root.querySelector('.save-png').addEventListener('click', () => this.savePicture('png'));
    root.querySelector('.save-svg').addEventListener('click', () => this.savePicture('svg'));
    root.querySelector('.save-csv').addEventListener('click', () => this.saveCsv());
    root.querySelector('.save-report').addEventListener('click', () => this.saveReport());
    // Drawn again in the new colours when the system turns dark or light.
    onThemeChange(() => {
      if (this.sweep && this.sweep.ok) this.show(this.title, this.sweep);
      else this.smith.draw();
    });
    this.lineTools = new LineTools(this, ask);
    this.updateButtons();
  }

  clear(text) {
    this.destroyCharts();
    this.sweep = null;
    this.root.dataset.state = 'empty';
    this.setText('.analyzer', text || '');
    for (const name of ['.minimum', '.bands', '.readout', '.undefined']) this.setText(name, '');
    this.smith.show(null);
    this.markers.setSweep(null);
    this.plan.refresh(null, this.swrLimit);
    this.keepSweeps();
    this.updateButtons();
    this.lineTools.sweepShown();
  }

  setText(selector, text) { this.root.querySelector(selector).textContent = text; }

  destroyCharts() {
    for (const chart of this.charts) chart.destroy();
    this.charts = [];
  }

  // Before another sweep is read: the module lets go of the one shown unless
  // it is pinned, so that a long sweep's memory is free for the next.
  releaseShown() {
    this.ask({ type: 'keep', ids: this.pins.pins.map((pin) => pin.id) });
  }

  // The sweeps the module keeps: the previewed one and the pinned ones.
  keepSweeps() {
    const ids = this.pins.pins.map((pin) => pin.id);
    if (this.sweep && this.sweep.ok && this.sweep.id !== undefined) ids.push(this.sweep.id);
    this.ask({ type: 'keep', ids });
  }

  // The sweeps drawn and compared, pinned ones first, as in the desktop's table.
  drawnIds() {
    const ids = this.pins.pins.map((pin) => pin.id);
    if (this.sweep && this.sweep.ok && !ids.includes(this.sweep.id)) ids.push(this.sweep.id);
    return ids;
  }

  // Pinned sweeps other than the previewed one, which is drawn in the plots' own colours.
  overlays() { return this.pins.pins.filter((pin) => !this.sweep || pin.id !== this.sweep.id); }

  pinsChanged() {
    this.keepSweeps();
    this.updateButtons();
    this.smith.setOverlays(this.overlays());
    for (const chart of this.charts) chart.redraw(false);
    this.refitAxes();
    this.compare();
  }

  markersChanged(rows) {
    this.markerRows = rows;
    for (const chart of this.charts) chart.redraw(false);
    this.smith.setMarkers(rows);
    this.lineTools.markersChanged();
  }

  // The drawn sweeps as a new feed line or reference shows them.
  viewChanged(sweeps) {
    for (const pin of this.pins.pins) pin.sweep = sweeps.find((s) => s.id === pin.id) || pin.sweep;
    const shown = this.sweep && this.sweep.ok && sweeps.find((s) => s.id === this.sweep.id);
    if (shown) {
      this.show(this.title, { ...shown, description: this.sweep.description });
    } else {
      this.smith.setOverlays(this.overlays());
      for (const chart of this.charts) chart.redraw(false);
      this.refitAxes();
    }
  }

  updateButtons() {
    const shown = Boolean(this.sweep && this.sweep.ok);
    this.root.querySelector('.pin').disabled = !this.pins.canPin(this.sweep);
    for (const name of ['.save-png', '.save-svg']) this.root.querySelector(name).disabled = !shown;
    this.root.querySelector('.save-csv').disabled = !shown || this.sweep.id === undefined;
    this.root.querySelector('.save-report').disabled = !shown || this.sweep.id === undefined;
  }

  // Every drawn sweep at the cursor's frequency, once the last question is answered.
  async compare() {
    const table = this.root.querySelector('.compare');
    const ids = this.drawnIds();
    if (ids.length < 2 || this.cursorMHz === null || !this.sweep || !this.sweep.ok) {
      showComparison(table, null);
      return;
    }
    if (this.comparing !== null) {
      this.comparing = this.cursorMHz;  // asked again when the answer comes
      return;
    }
    const mhz = this.cursorMHz;
    this.comparing = mhz;
    try {
      const { comparison } = await this.ask({ type: 'compare', ids, mhz, previewed: this.sweep.id });
      const colourOf = (id) => (this.pins.pins.find((pin) => pin.id === id && id !== this.sweep.id) || { colour: themeColours().swr }).colour;
      showComparison(table, comparison, colourOf, this.sweep.id);
    } finally {
      const again = this.comparing !== mhz;
      this.comparing = null;
      if (again) this.compare();
    }
  }

  // The bands at the limit chosen, their text and their shading; the
  // sweep's own at 2.
  async showBands() {
    const sweep = this.sweep;
    if (!sweep || !sweep.ok) return;
    let found = { bands: sweep.bands, text: sweep.texts.bands };
    if (this.swrLimit !== 2 && sweep.id !== undefined) {
      found = (await this.ask({ type: 'bands', sweep: sweep.id, limit: this.swrLimit })).found;
      if (sweep !== this.sweep || !found) return;  // another sweep meanwhile
    }
    this.bands = found.bands;
    this.setText('.bands', found.text);
    for (const chart of this.charts) chart.redraw(false);
    this.plan.refresh(sweep, this.swrLimit);
  }

  // The value axes fitted to every drawn sweep inside the window shown.
  refitAxes() {
    if (this.sweep && this.sweep.ok) this.axes.refit(this.charts, this.drawnIds());
  }

  async saveCsv() {
    if (!this.sweep || !this.sweep.ok) return;
    const { file } = await this.ask({ type: 'csv', sweep: this.sweep.id });
    if (file) this.download(file.name, new Blob([file.text], { type: 'text/csv' }));
  }

  async saveReport() {
    if (!this.sweep || !this.sweep.ok) return;
    const html = await reportHtml(this);
    const base = this.title.includes('.') ? this.title.slice(0, this.title.lastIndexOf('.')) : this.title;
    if (html) this.download(`${base}.html`, new Blob([html], { type: 'text/html' }));
  }

  async savePicture(type) {
    if (!this.sweep || !this.sweep.ok) return;
    const charts = this.root.querySelector('.charts');
    const base = this.title.includes('.') ? this.title.slice(0, this.title.lastIndexOf('.')) : this.title;
    const data = type === 'png' ? await previewPng(charts, this.title) : previewSvg(charts, this.title);
    this.download(`${base}.${type}`, data);
  }

  show(title, sweep) {
    this.destroyCharts();
    this.sweep = sweep;
    this.title = title;
    this.cursorMHz = null;
    this.setText('.title', title);
    if (!sweep.ok) {
      this.clear(sweep.message);
      this.root.dataset.state = 'failed';
      return;
    }
    this.keepSweeps();
    this.updateButtons();
    const c = sweep.plot;
    const texts = sweep.texts;
    this.setText('.analyzer', texts.analyzer);
    this.setText('.minimum', texts.minimum);
    this.bands = sweep.bands;
    this.setText('.bands', texts.bands);
    this.setText('.undefined', texts.undefined);
    this.setText('.readout', texts.minimumReadout);

    const colours = themeColours();
    const frequency = c.frequencyMHz;
    const width = Math.max(240, this.root.querySelector('.plots').clientWidth - 8);
    const sync = uPlot.sync('lobeset-preview');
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
      this.cursorMHz = frequency[i];
      this.compare();
    };
    this.axes.start(sweep.axes);
    const themed = (axis) => ({
      size: axisSize, ...axis, stroke: colours.plotText, grid: { stroke: colours.plotGrid, ...axis.grid }, ticks: { stroke: colours.plotGrid },
    });
    const common = (series, axes, scales, overlay, marked) => ({
      width, height: 200, cursor, legend: { show: true, live: false },
      scales: { x: { time: false }, ...scales },
      series: [{ label: 'MHz' }, ...series],
      axes: [{ label: 'MHz', size: 50 }, ...axes].map(themed),
      hooks: {
        drawClear: [(u) => drawBands(u, this.bands, colours.plotBand),
          (u) => drawPlanBands(u, this.plan.bands, colours.plotPlan, colours.plotText)],
        draw: [
          (u) => { if (sweep.minimum) drawFrequencyLine(u, sweep.minimum.frequencyMHz, colours.minimum); },
          (u) => { if (u.scales.swr) drawValueLine(u, this.swrLimit, 'swr', colours.swr); },
          (u) => drawPinned(u, this.overlays(), overlay),
          (u) => drawMarkers(u, this.markerRows || [], marked.quantity, marked.scale, colours.marker),
        ],
        setCursor: [onCursor],
        // Zoomed in one plot, zoomed in all.
        setScale: [(u, key) => {
          if (key !== 'x' || this.zooming) return;
          this.zooming = true;
          try {
            for (const other of this.charts) {
              if (other !== u && (other.scales.x.min !== u.scales.x.min || other.scales.x.max !== u.scales.x.max)) {
                other.setScale('x', { min: u.scales.x.min, max: u.scales.x.max });
              }
            }
          } finally {
            this.zooming = false;
          }
          if (this.charts.includes(u)) this.refitAxes();
        }],
        ready: [(u) => this.listenForClicks(u)],
      },
    });
    const plots = this.root.querySelector('.plots');
    plots.replaceChildren();
    const swrChart = new uPlot(common(
      [{ label: 'SWR', stroke: colours.swr, scale: 'swr', width: 1.5 },
        { label: 'Return loss, dB', stroke: colours.returnLoss, scale: 'rl', width: 1 }],
      [{ scale: 'swr', label: 'SWR' }, { scale: 'rl', side: 1, label: 'dB', grid: { show: false } }],
      { swr: { range: this.axes.range('swr') }, rl: { range: this.axes.range('rl') } },
      [{ column: 'swr', scale: 'swr' }, { column: 'returnLossDb', scale: 'rl', dashed: true }],
      { quantity: 'swr', scale: 'swr' },
    ), [frequency, plotted(c.swr, 1e6), plotted(c.returnLossDb, 1e6)], plots);
    const zChart = new uPlot(common(
      [{ label: 'R, Ω', stroke: colours.resistance, scale: 'resistance', width: 1.5 },
        { label: 'X, Ω', stroke: colours.reactance, scale: 'reactance', width: 1.5 }],
      [{ scale: 'resistance', label: 'R (Ohm)' },
        { scale: 'reactance', side: 1, label: 'X (Ohm)', grid: { show: false } }],
      { resistance: { range: this.axes.range('resistance') }, reactance: { range: this.axes.range('reactance') } },
      [{ column: 'R', scale: 'resistance' }, { column: 'X', scale: 'reactance', dashed: true }],
      { quantity: 'R', scale: 'resistance' },
    ), [frequency, plotted(c.R, 1e9), plotted(c.X, 1e9)], plots);
    this.charts = [swrChart, zChart];
    describeChart(swrChart, 'SWR and return loss against frequency');
    describeChart(zChart, 'R and X against frequency');
    for (const chart of this.charts) sync.sub(chart);
    this.smith.show(sweep);
    this.smith.setOverlays(this.overlays());
    this.markers.setSweep(sweep);
    // A sweep shown through another feed line comes without its fit.
    if (!sweep.axes || this.overlays().length > 0) this.refitAxes();
    if (this.swrLimit !== 2) this.showBands();
    else this.plan.refresh(sweep, this.swrLimit);
    this.root.dataset.state = 'shown';
    this.lineTools.sweepShown();
  }

  // A click on a plot places a marker with the marker tool, a Ctrl+click
  // always; a drag zooms instead.
  listenForClicks(u) {
    let down = null;
    const wrap = u.over.parentElement;
    wrap.addEventListener('mousedown', (event) => { down = [event.clientX, event.clientY]; });
    wrap.addEventListener('click', (event) => {
      const moved = down && Math.hypot(event.clientX - down[0], event.clientY - down[1]) > 3;
      down = null;
      if (moved || !(this.markers.clickPlaces || event.ctrlKey)) return;
      const box = u.over.getBoundingClientRect();
      if (event.clientX < box.left || event.clientX > box.right) return;
      this.markers.placeAt(u.posToVal(event.clientX - box.left, 'x'));
    });
  }
}
