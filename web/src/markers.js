// The markers on the previewed sweep, as the desktop's: numbered points
// (the lowest number free, at most 64), placed by a click on a plot with the
// marker tool or by Ctrl+click, or where a search finds them; their table
// with the core's readout of each point, series and parallel, and once a
// reference is chosen each one's difference to it. On another sweep each
// marker moves to the point nearest its frequency, and goes when that lies
// outside the sweep or another marker has that point.

const MOST_MARKERS = 64;
const COLUMNS = ['#', 'Frequency', 'SWR', 'Return loss', 'Rs + jXs', '|Z|', 'Series L / C', 'Rp ‖ jXp', 'Parallel L / C',
  'Q', 'Δ to reference', ''];
const FIELDS = ['frequency', 'swr', 'returnLoss', 'impedance', 'magnitude', 'element', 'parallel', 'parallelElement', 'q'];

export class MarkerPanel {
  // `ask` sends the worker a request; `changed(rows)` hears of every new set
  // of rows; `swrLimit()` is the SWR the dips are found below.
  constructor(root, ask, changed, swrLimit) {
    this.root = root;
    this.ask = ask;
    this.changed = changed;
    this.swrLimit = swrLimit;
    this.sweep = null;
    this.markers = [];  // {number, index, mhz}, by number
    this.rows = [];     // the worker's rows, each with its number
    this.reference = null;
    this.clickPlaces = false;
    this.$ = (selector) => root.querySelector(selector);
    this.tool = this.$('.marker-tool');
    this.tool.addEventListener('click', () => this.setClickPlaces(!this.clickPlaces));
    this.$('.marker-find').addEventListener('change', (event) => {
      const search = event.target.value;
      event.target.value = '';
      if (search) this.find(search);
    });
    this.$('.marker-reference').addEventListener('change', (event) => {
      this.reference = event.target.value === '' ? null : Number(event.target.value);
      this.refresh();
    });
    this.$('.marker-clear').addEventListener('click', () => this.removeAll());
    this.update();
  }

  setClickPlaces(places) {
    this.clickPlaces = places;
    this.tool.setAttribute('aria-pressed', String(places));
  }

  async setSweep(sweep) {
    // A sweep the module could not keep (no room) is shown without markers.
    this.sweep = sweep && sweep.ok && sweep.id !== undefined ? sweep : null;
    const kept = this.markers;
    this.markers = [];
    if (this.sweep) {
      for (const marker of kept) {
        if (!(marker.mhz >= this.sweep.lowMHz && marker.mhz <= this.sweep.highMHz)) continue;
        const { index } = await this.ask({ type: 'nearest', sweep: this.sweep.id, mhz: marker.mhz });
        if (index < 0 || this.markers.some((m) => m.index === index)) continue;
        this.markers.push({ number: marker.number, index, mhz: marker.mhz });
      }
    } else {
      this.markers = kept;  // they come back on the next sweep
    }
    if (!this.markers.some((m) => m.number === this.reference)) this.reference = null;
    await this.refresh();
  }

  async placeAt(mhz) {
    if (!this.sweep) return;
    const { index } = await this.ask({ type: 'nearest', sweep: this.sweep.id, mhz });
    if (index >= 0) await this.placeEach([index], true);
  }

  async find(search) {
    if (!this.sweep) return;
    const { indices } = await this.ask({ type: 'find', sweep: this.sweep.id, search, limit: this.swrLimit() });
    await this.placeEach(indices, false);
  }

  // A marker on each point not marked yet while numbers are free; a single
  // point marked already has its row shown instead.
  async placeEach(indices, single) {
    let placed = false;
    for (const index of indices) {
      const marked = this.markers.find((m) => m.index === index);
      if (marked) {
        if (single) this.showRow(marked.number);
        continue;
      }
      if (this.markers.length >= MOST_MARKERS) break;
      let number = 1;
      while (this.markers.some((m) => m.number === number)) number++;
      this.markers.push({ number, index, mhz: NaN });
      placed = true;
    }
    this.markers.sort((a, b) => a.number - b.number);
    if (placed) await this.refresh();
  }

  remove(number) {
    this.markers = this.markers.filter((m) => m.number !== number);
    if (this.reference === number) this.reference = null;
    this.refresh();
  }

  removeAll() {
    this.markers = [];
    this.reference = null;
    this.refresh();
  }

  async refresh() {
    if (this.sweep && this.markers.length > 0) {
      const referenceMarker = this.markers.find((m) => m.number === this.reference);
      const { rows } = await this.ask({
        type: 'markers', sweep: this.sweep.id, indices: this.markers.map((m) => m.index),
        reference: referenceMarker ? referenceMarker.index : -1,
      });
      this.rows = rows.map((row, k) => ({ ...row, number: this.markers[k].number }));
      // A marker keeps the frequency of its point, for the next sweep.
      for (const [k, row] of this.rows.entries()) this.markers[k].mhz = row.point.frequencyMHz;
    } else {
      this.rows = [];
    }
    this.update();
    this.changed(this.rows);
  }

  showRow(number) {
    const row = this.$(`.markers tr[data-number="${number}"]`);
    if (!row) return;
    row.classList.add('already');
    row.scrollIntoView({ block: 'nearest' });
    setTimeout(() => row.classList.remove('already'), 1200);
  }

  update() {
    const any = Boolean(this.sweep);
    this.$('.marker-find').disabled = !any;
    // Shown while there is something to clear.
    this.$('.marker-clear').hidden = this.markers.length === 0;
    const reference = this.$('.marker-reference');
    reference.replaceChildren(...[['', 'No Δ'], ...this.markers.map((m) => [String(m.number), `Δ to ${m.number}`])]
      .map(([value, text]) => new Option(text, value, false, value === String(this.reference ?? ''))));
    reference.disabled = this.markers.length < 2;
    const table = this.$('.markers');
    table.hidden = this.rows.length === 0;
    const head = document.createElement('tr');
    head.append(...COLUMNS.map((text) => Object.assign(document.createElement('th'), { textContent: text, scope: 'col' })));
    table.replaceChildren(head, ...this.rows.map((row) => this.rowElement(row)));
  }

  rowElement(row) {
    const tr = document.createElement('tr');
    tr.dataset.number = String(row.number);
    const cell = (text) => Object.assign(document.createElement('td'), { textContent: text });
    const delta = this.reference === null ? '' : row.number === this.reference ? 'reference' : row.delta;
    tr.append(cell(String(row.number)), ...FIELDS.map((field) => cell(row.readout[field])), cell(delta));
    const remove = document.createElement('button');
    remove.type = 'button';
    remove.className = 'remove';
    remove.textContent = '×';
    remove.title = `Remove marker ${row.number}`;
    remove.setAttribute('aria-label', remove.title);
    remove.addEventListener('click', () => this.remove(row.number));
    const last = document.createElement('td');
    if (this.onMatch) {
      // The matching helper at this marker's point.
      const match = document.createElement('button');
      match.type = 'button';
      match.className = 'match';
      match.textContent = 'Match…';
      match.title = `Matching networks at marker ${row.number}`;
      match.addEventListener('click', () => this.onMatch(row.number));
      last.append(match);
    }
    last.append(remove);
    tr.append(last);
    return tr;
  }
}
