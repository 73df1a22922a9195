// The calibration panel: the desktop profile's 57 values by key, kept in the
// browser's local storage, imported from and exported to the desktop's INI
// profile ([Params]). The module reads every text as the desktop reads its
// profile and answers with the values as the desktop writes them back.
//
// The per-kind values stand in a table with a row per analyzer, in model
// order, the switches as checkboxes; a value the row's analyzer does not use
// is greyed out, as are the single values the analyzer in effect does not use.
// Which values a kind uses, their units and which are switches all come from
// the module.
import { formatParamsIni } from './ini.js';

const STORAGE_KEY = 'convertLobeset.Params';

export class CalibrationPanel {
  // layout: {keys: the module's calibration records ({key, integer,
  // quantity, kind, unit}), kindNames, uses: per kind, how it uses each
  // quantity}. apply(texts) resolves to {values, warnings, switches}: the
  // values as stored ({key: text}), the texts of those that cannot make a
  // valid Touchstone file and whether each switch is on. onWarnings(warnings)
  // hears them after every change. readProfile(bytes) resolves to the
  // texts a profile file's bytes store, read by the module as the command
  // line reads its profile.
  constructor(root, layout, apply, download, onWarnings, readProfile) {
    this.root = root;
    this.records = layout.keys;
    this.keys = this.records.map((record) => record.key);
    this.kindNames = layout.kindNames;
    this.uses = layout.uses;
    this.apply = apply;
    this.download = download;
    this.onWarnings = onWarnings;
    this.readProfile = readProfile;
    this.values = {};
    this.warnings = [];
    this.switches = {};
    this.currentKind = -1;
    this.build();
  }

  stored() {
    try {
      const text = window.localStorage.getItem(STORAGE_KEY);
      return text ? JSON.parse(text) : {};
    } catch (error) {
      return {};  // storage refused (private mode) or damaged: the defaults
    }
  }

  async load() { await this.set(this.stored()); }

  async set(texts) {
    // The module answers with the texts a profile keeps: what is shown,
    // stored and exported is what the conversions use.
    const { values, warnings, switches } = await this.apply(texts);
    this.values = values;
    this.warnings = warnings;
    this.switches = switches;
    for (const key of this.keys) {
      const input = this.inputs[key];
      if (input.type === 'checkbox') {
        input.checked = switches[key];
        input.title = `${key} = ${values[key]}`;
      } else {
        input.value = this.values[key];
      }
      input.classList.toggle('unusable', warnings.some((w) => w.startsWith(`${key} = `)));
    }
    this.markUse();
    const list = this.root.querySelector('.warnings');
    list.replaceChildren(...warnings.map((warning) => {
      const item = document.createElement('li');
      item.textContent = warning;
      return item;
    }));
    list.hidden = warnings.length === 0;
    if (this.onWarnings) this.onWarnings(warnings);
    try {
      window.localStorage.setItem(STORAGE_KEY, JSON.stringify(this.values));
    } catch (error) {
      // Without storage the values last as long as the page.
    }
  }

  // The kind archives that name none are converted with, whose use of the
  // single values is shown.
  setCurrentKind(kind) {
    this.currentKind = kind;
    this.markUse();
  }

  markUse() {
    for (const [kind, row] of this.rows.entries()) row.classList.toggle('current', kind === this.currentKind);
    for (const record of this.records) {
      const kind = record.kind >= 0 ? record.kind : this.currentKind;
      const use = kind >= 0 ? this.uses[kind][record.quantity] : 'always';
      const compensation = this.records.find((r) => r.kind === kind && r.quantity === 'CompCon');
      const unused = use === 'never' || (use === 'whileCompensating' && !(compensation && this.switches[compensation.key]));
      const holder = this.holders[record.key];
      holder.classList.toggle('unused', unused);
      holder.title = unused ? `${record.key}: not used by ${this.kindNames[kind]}` : record.key;
    }
  }

  build() {
    this.inputs = {};
    this.holders = {};
    this.rows = new Map();
    const perKind = this.records.filter((record) => record.kind >= 0);
    const quantities = [...new Set(perKind.map((record) => record.quantity))];
    const unitOf = (quantity) => this.records.find((record) => record.quantity === quantity).unit;
    const named = (quantity) => (unitOf(quantity) ? `${quantity}, ${unitOf(quantity)}` : quantity);

    const table = this.root.querySelector('table.per-kind');
    const head = table.createTHead().insertRow();
    for (const text of ['Analyzer', ...quantities.map(named)]) head.appendChild(document.createElement('th')).textContent = text;
    const body = table.createTBody();
    this.kindNames.forEach((name, kind) => {
      const row = body.insertRow();
      this.rows.set(kind, row);
      const label = row.appendChild(document.createElement('th'));
      label.scope = 'row';
      label.textContent = name;
      const own = perKind.filter((record) => record.kind === kind);
      if (own.length === 0) {
        const cell = row.insertCell();
        cell.colSpan = quantities.length;
        cell.className = 'hint';
        cell.textContent = 'no calibration values';
        return;
      }
      for (const quantity of quantities) {
        const cell = row.insertCell();
        const record = own.find((r) => r.quantity === quantity);
        // Named as its row and column head read, for screen readers.
        if (record) cell.appendChild(this.input(record, cell)).setAttribute('aria-label', `${name} ${named(quantity)}`);
      }
    });
    const singles = this.root.querySelector('.singles');
    for (const record of this.records.filter((r) => r.kind < 0)) {
      const label = singles.appendChild(document.createElement('label'));
      label.append(`${record.key} `, this.input(record, label), record.unit ? ` ${record.unit}` : '');
    }
    this.root.querySelector('.import').addEventListener('change', (event) => this.importFile(event.target));
    this.root.querySelector('.export').addEventListener('click', () =>
      this.download('convertLobeset.conf', new TextEncoder().encode(formatParamsIni(this.keys, this.values))));
    this.root.querySelector('.reset').addEventListener('click', () => this.set({}));
  }

  input(record, holder) {
    const { key } = record;
    const input = document.createElement('input');
    input.name = key;
    input.title = key;
    if (record.integer) {
      input.type = 'checkbox';
      input.addEventListener('change', () => this.set({ ...this.values, [key]: input.checked ? '1' : '0' }));
    } else {
      input.type = 'text';
      input.size = 7;
      input.addEventListener('change', () => this.set({ ...this.values, [key]: input.value }));
    }
    this.inputs[key] = input;
    this.holders[key] = holder;
    return input;
  }

  async importFile(picker) {
    const file = picker.files[0];
    picker.value = '';
    if (!file) return;
    // Keys the file does not hold take their defaults, as when the desktop
    // reads that file as its profile.
    await this.set(await this.readProfile(new Uint8Array(await file.arrayBuffer())));
    this.root.querySelector('.import-status').textContent = `Read ${file.name}`;
  }
}
