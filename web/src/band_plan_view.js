// The band plan the frequency plots are measured against: none or one of the
// built-in IARU regions' plans, kept in this browser. Its bands in the
// sweep's span are washed over the plots with their names along the bottom,
// and the module's coverage and trim texts (lobeset2s1p --summary --bands's)
// are shown under the plots, at the band limit chosen.

const STORAGE_KEY = 'convertLobeset.BandPlan';
const KEYS = ['iaru1', 'iaru2', 'iaru3'];

function storedKey() {
  try {
    const key = window.localStorage.getItem(STORAGE_KEY);
    return KEYS.includes(key) ? key : '';
  } catch {
    return '';  // storage refused: no plan
  }
}

export class BandPlanView {
  // `ask` sends the worker a request; `changed()` hears of new bands to draw.
  constructor(root, ask, changed) {
    this.ask = ask;
    this.changed = changed;
    this.choice = root.querySelector('.band-plan');
    this.text = root.querySelector('.plan-bands');
    this.bands = [];
    this.asked = 0;
    this.choice.value = storedKey();
    this.choice.addEventListener('change', () => {
      try {
        window.localStorage.setItem(STORAGE_KEY, this.choice.value);
      } catch {
        // kept for this visit only
      }
      this.refresh(this.sweep, this.limit);
    });
  }

  // The plan's bands and texts for `sweep` at SWR `limit`.
  async refresh(sweep, limit) {
    this.sweep = sweep;
    this.limit = limit;
    const number = ++this.asked;
    const key = this.choice.value;
    let plan = null;
    if (key && sweep && sweep.ok && sweep.id !== undefined) {
      plan = (await this.ask({ type: 'bandPlan', sweep: sweep.id, key, limit })).plan;
      if (number !== this.asked) return;  // asked again meanwhile
    }
    this.bands = plan ? plan.bands : [];
    const list = document.createElement('ul');
    list.append(...this.bands.map((band) => Object.assign(document.createElement('li'), { textContent: band.text })));
    this.text.replaceChildren(Object.assign(document.createElement('p'), { textContent: plan ? plan.heading : '' }), list);
    this.text.hidden = !plan || !plan.heading;
    this.changed();
  }
}

// The bands of the plan on a frequency plot: a wash between each band's
// edges and its name along the bottom, clipped to the plot.
export function drawPlanBands(u, bands, wash, label) {
  if (bands.length === 0) return;
  const g = u.ctx;
  g.save();
  g.beginPath();
  g.rect(u.bbox.left, u.bbox.top, u.bbox.width, u.bbox.height);
  g.clip();
  const ratio = window.devicePixelRatio || 1;
  g.font = `${Math.round(10 * ratio)}px sans-serif`;
  g.textBaseline = 'bottom';
  for (const band of bands) {
    const left = u.valToPos(band.lowMHz, 'x', true);
    const right = u.valToPos(band.highMHz, 'x', true);
    g.fillStyle = wash;
    g.fillRect(left, u.bbox.top, Math.max(right - left, 1), u.bbox.height);
    g.fillStyle = label;
    g.fillText(band.name, Math.max(left, u.bbox.left) + 2 * ratio, u.bbox.top + u.bbox.height - 2 * ratio);
  }
  g.restore();
}
