// The pinned sweeps: each stays drawn in its own colour while others are
// previewed, at most eight, as the desktop's pins. A sweep gets the colour it
// had before when that one is free, else the first free one.
import { PIN_COLOURS } from './theme.js';

const MOST_PINNED = 8;

export class PinList {
  // `changed()` hears of every pin and unpin.
  constructor(root, changed) {
    this.root = root;
    this.changed = changed;
    this.pins = [];  // {id, name, colour, sweep}, in pinning order
    this.coloursByName = new Map();
    this.list = root.querySelector('.pins');
    root.querySelector('.unpin-all').addEventListener('click', () => {
      this.pins = [];
      this.update();
    });
  }

  isPinned(sweep) { return Boolean(sweep) && this.pins.some((pin) => pin.id === sweep.id); }

  canPin(sweep) {
    return Boolean(sweep && sweep.ok && sweep.id !== undefined) && !this.isPinned(sweep) && this.pins.length < MOST_PINNED;
  }

  pin(name, sweep) {
    if (!this.canPin(sweep)) return;
    const inUse = this.pins.map((pin) => pin.colour);
    const before = this.coloursByName.get(name);
    const colour = before && !inUse.includes(before) ? before : PIN_COLOURS.find((c) => !inUse.includes(c));
    this.coloursByName.set(name, colour);
    this.pins.push({ id: sweep.id, name, colour, sweep });
    this.update();
  }

  unpin(id) {
    this.pins = this.pins.filter((pin) => pin.id !== id);
    this.update();
  }

  update() {
    this.list.replaceChildren(...this.pins.map((pin) => {
      const item = document.createElement('li');
      const swatch = item.appendChild(document.createElement('span'));
      swatch.className = 'swatch';
      swatch.style.background = pin.colour;
      item.append(pin.name);
      const unpin = item.appendChild(document.createElement('button'));
      unpin.type = 'button';
      unpin.textContent = '×';
      unpin.title = `Unpin ${pin.name}`;
      unpin.setAttribute('aria-label', unpin.title);
      unpin.addEventListener('click', () => this.unpin(pin.id));
      return item;
    }));
    this.root.querySelector('.unpin-all').hidden = this.pins.length === 0;
    this.changed();
  }
}

// The all-sweeps readout: every drawn sweep at the cursor's frequency, a row
// each with its colour, in the core's words; shown while more than one
// sweep is drawn.
export function showComparison(table, comparison, colourOf, previewedId) {
  if (!comparison || comparison.rows.length < 2) {
    table.hidden = true;
    table.replaceChildren();
    return;
  }
  const head = document.createElement('tr');
  head.append(...[comparison.header, ...comparison.columns].map((text) =>
    Object.assign(document.createElement('th'), { textContent: text, scope: 'col' })));
  const fields = ['swr', 'returnLoss', 'impedance', 'magnitude', 'element', 'q'];
  const rows = comparison.rows.map((row) => {
    const tr = document.createElement('tr');
    if (row.id === previewedId) tr.className = 'previewed';
    const name = tr.appendChild(document.createElement('th'));
    name.scope = 'row';
    const swatch = name.appendChild(document.createElement('span'));
    swatch.className = 'swatch';
    swatch.style.background = colourOf(row.id);
    name.append(row.name);
    const values = row.readout ? fields.map((field) => row.readout[field]) : [row.absent, '', '', '', '', ''];
    for (const text of values) tr.appendChild(document.createElement('td')).textContent = text;
    return tr;
  });
  table.replaceChildren(head, ...rows);
  table.dataset.table = comparison.table;
  table.hidden = false;
}
