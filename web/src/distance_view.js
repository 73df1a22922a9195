// The distance view: where along the feed line the previewed sweep's
// reflections sit, its impulse or step response against distance, the
// resolution and range, and the strongest reflections, as the module's
// core computes them (module/line_bindings.cpp). The plot opens on the
// stretch that holds the reflections (a few times the farthest listed,
// never less than a few resolutions); a drag zooms, a double-click shows
// the whole range.
import { themeColours } from './theme.js';

/* global uPlot */
// Beyond the farthest reflection listed, the plot first shows this many
// times its distance, and at least this many resolutions.
const SHOWN_BEYOND_FARTHEST = 3;
const LEAST_RESOLUTIONS_SHOWN = 20;

export function usefulDistance(response) {
  const farthest = Math.max(0, ...response.reflections.map((r) => r.distanceMetres));
  return Math.min(response.rangeMetres,
    Math.max(SHOWN_BEYOND_FARTHEST * farthest, LEAST_RESOLUTIONS_SHOWN * response.resolutionMetres));
}

export class DistanceView {
  // `ask` sends the worker a request; `sweepId()` is the previewed sweep's
  // id (undefined: none kept); `lineVelocity()` the feed line's VF.
  constructor(root, ask, sweepId, lineVelocity) {
    this.root = root;
    this.ask = ask;
    this.sweepId = sweepId;
    this.lineVelocity = lineVelocity;
    this.chart = null;
    this.asked = 0;
    this.$ = (selector) => root.querySelector(selector);
    for (const control of root.querySelectorAll('select, input')) control.addEventListener('change', () => this.compute());
    this.followLine();
  }

  get open() { return !this.root.hidden; }

  toggle() {
    this.root.hidden = !this.root.hidden;
    this.compute();
  }

  followLine() {
    const follows = this.$('.distance-line-vf').checked;
    this.$('.distance-vf').readOnly = follows;
    if (follows) this.$('.distance-vf').value = String(this.lineVelocity());
  }

  options() {
    return {
      mode: this.$('.distance-mode').value,
      step: this.$('.distance-response').value === 'step',
      kaiser: this.$('.distance-window').value === 'kaiser',
      kaiserBeta: Number(this.$('.distance-beta').value),
      velocityFactor: Number(this.$('.distance-vf').value),
    };
  }

  // Again for the sweep shown now, unless the view is closed: it computes when opened.
  async compute() {
    this.followLine();
    const options = this.options();
    // Band-pass has no step response: only the impulse's magnitude means anything.
    this.$('.distance-response').disabled = options.mode !== 'lowPass';
    this.$('.distance-beta').disabled = !options.kaiser;
    if (!this.open) return;
    const asked = ++this.asked;
    const id = this.sweepId();
    if (id === undefined) {
      this.showMessage('No sweep is previewed.');
      return;
    }
    this.$('.distance-figures').textContent = 'Computing…';
    const { response } = await this.ask({ type: 'distance', sweep: id, options });
    if (asked !== this.asked) return;  // asked again meanwhile
    if (!response.ok) {
      this.showMessage(response.message);
      return;
    }
    this.show(response);
  }

  showMessage(text) {
    this.destroyChart();
    this.$('.distance-message').textContent = text;
    this.$('.distance-figures').textContent = '';
    this.$('.distance-reflections').replaceChildren();
    this.$('.distance-reflections').hidden = true;
    this.root.dataset.state = 'message';
  }

  destroyChart() {
    if (this.chart) this.chart.destroy();
    this.chart = null;
  }

  show(response) {
    this.destroyChart();
    this.$('.distance-message').textContent = '';
    this.$('.distance-figures').textContent = response.figures;
    const colours = themeColours();
    const label = response.step ? 'Step response' : response.lowPass ? 'Impulse response' : '|Impulse response|';
    const themed = (axis) => ({ ...axis, stroke: colours.plotText, grid: { stroke: colours.plotGrid }, ticks: { stroke: colours.plotGrid } });
    const box = this.$('.distance-plot');
    box.replaceChildren();
    const peaks = response.reflections;
    this.chart = new uPlot({
      width: Math.max(240, box.clientWidth - 8),
      height: 220,
      cursor: { drag: { x: true, y: false }, points: { show: false } },
      legend: { show: false },
      scales: { x: { time: false } },
      series: [{ label: 'm' }, { label, stroke: colours.swr, width: 1.5 }],
      axes: [{ label: 'Distance (m)' }, { label }].map(themed),
      hooks: {
        draw: [(u) => {
          const ctx = u.ctx;
          ctx.save();
          ctx.fillStyle = colours.marker;
          for (const peak of peaks) {
            const x = u.valToPos(peak.distanceMetres, 'x', true);
            const y = u.valToPos(peak.value, 'y', true);
            ctx.beginPath();
            ctx.arc(x, y, 4 * devicePixelRatio, 0, 2 * Math.PI);
            ctx.fill();
          }
          ctx.restore();
        }],
      },
    }, [Array.from(response.metres), Array.from(response.values)], box);
    this.chart.root.querySelector('canvas').setAttribute('role', 'img');
    this.chart.root.querySelector('canvas').setAttribute('aria-label', `${label} against distance`);
    this.chart.setScale('x', { min: 0, max: usefulDistance(response) });

    const table = this.$('.distance-reflections');
    const head = document.createElement('tr');
    const columns = response.lowPass ? ['Distance', 'Return loss', 'Impedance'] : ['Distance', 'Return loss'];
    head.append(...columns.map((text) => Object.assign(document.createElement('th'), { textContent: text, scope: 'col' })));
    table.replaceChildren(head, ...peaks.map((peak) => {
      const tr = document.createElement('tr');
      const cells = response.lowPass ? [peak.distance, peak.returnLoss, peak.impedance] : [peak.distance, peak.returnLoss];
      for (const text of cells) tr.appendChild(document.createElement('td')).textContent = text;
      return tr;
    }));
    table.hidden = peaks.length === 0;
    this.root.dataset.state = 'shown';
  }
}
