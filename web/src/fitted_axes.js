// The value axes of the frequency plots, fitted by the module to every drawn
// sweep inside the frequency window. uPlot asks for a range while it draws
// and cannot wait for the worker: the plots draw with the last ranges given,
// asked for again whenever the window or the drawn sweeps change, and are
// set once the answer comes.

// uPlot's scale of each fitted axis.
const SCALES = { swr: 'swr', rl: 'returnLoss', resistance: 'resistance', reactance: 'reactance' };

export class FittedAxes {
  // `ask` sends the worker a request.
  constructor(ask) {
    this.ask = ask;
    this.ranges = null;
    this.asked = 0;    // the latest request's number
    this.settled = true;  // the ranges are those of the window and sweeps drawn
  }

  // The ranges fitted to a sweep alone over its whole span, as it came.
  start(axes) {
    this.asked++;
    this.ranges = axes || null;
    this.settled = true;
  }

  // For uPlot's scale `key`: the range last fitted (uPlot's own when none is).
  range(key) {
    return (u, min, max) => {
      const fitted = this.ranges && this.ranges[SCALES[key]];
      return fitted ? [fitted[0], fitted[1]] : [min, max];
    };
  }

  // Fits the axes of `charts` to the sweeps `ids` inside their x window and
  // sets them; an answer overtaken by a later request is dropped.
  async refit(charts, ids) {
    if (charts.length === 0) return;
    const x = charts[0].scales.x;
    const number = ++this.asked;
    this.settled = false;
    const { axes } = await this.ask({ type: 'fit', ids, low: x.min ?? -Infinity, high: x.max ?? Infinity });
    if (number !== this.asked) return;
    this.ranges = axes;
    for (const chart of charts) {
      chart.batch(() => {
        for (const key of Object.keys(SCALES)) {
          if (chart.scales[key]) chart.setScale(key, { min: axes[SCALES[key]][0], max: axes[SCALES[key]][1] });
        }
      });
    }
    this.settled = true;
  }
}
