// The calibration panel: the desktop profile's 57 values by key, kept in the
// browser's local storage, imported from and exported to the desktop's INI
// profile ([Params]). The module reads every text as the desktop reads its
// profile and answers with the values as the desktop writes them back.
import { formatParamsIni, parseParamsIni } from './ini.js';

const STORAGE_KEY = 'convertLobeset.Params';
const QUANTITIES = ['Ccon', 'Lcon', 'Cser', 'CompCon', 'AllowCompCon'];

export class CalibrationPanel {
  // apply(texts) resolves to {values, warnings}: the values as stored
  // ({key: text}) and the texts of those that cannot make a valid Touchstone
  // file. onWarnings(warnings) hears them after every change.
  constructor(root, keys, apply, download, onWarnings) {
    this.root = root;
    this.keys = keys.map((k) => k.key);
    this.apply = apply;
    this.download = download;
    this.onWarnings = onWarnings;
    this.values = {};
    this.warnings = [];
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
    const { values, warnings } = await this.apply(texts);
    this.values = values;
    this.warnings = warnings;
    for (const key of this.keys) {
      this.inputs[key].value = this.values[key];
      this.inputs[key].classList.toggle('unusable', warnings.some((w) => w.startsWith(`${key} = `)));
    }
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

  build() {
    this.inputs = {};
    const table = this.root.querySelector('table.per-kind');
    const suffixes = [];
    for (const key of this.keys) {
      const match = /^Ccon(.+)$/.exec(key);
      if (match) suffixes.push(match[1]);
    }
    const head = table.createTHead().insertRow();
    for (const text of ['', ...QUANTITIES]) head.appendChild(document.createElement('th')).textContent = text;
    const body = table.createTBody();
    for (const suffix of suffixes) {
      const row = body.insertRow();
      row.insertCell().textContent = suffix;
      for (const quantity of QUANTITIES) {
        const cell = row.insertCell();
        const key = quantity + suffix;
        if (this.keys.includes(key)) cell.appendChild(this.input(key));
      }
    }
    const singles = this.root.querySelector('.singles');
    for (const key of this.keys) {
      if (this.inputs[key]) continue;
      const label = singles.appendChild(document.createElement('label'));
      label.append(`${key} `, this.input(key));
    }
    this.root.querySelector('.import').addEventListener('change', (event) => this.importFile(event.target));
    this.root.querySelector('.export').addEventListener('click', () =>
      this.download('convertLobeset.conf', new TextEncoder().encode(formatParamsIni(this.keys, this.values))));
    this.root.querySelector('.reset').addEventListener('click', () => this.set({}));
  }

  input(key) {
    const input = document.createElement('input');
    input.type = 'text';
    input.size = 7;
    input.name = key;
    input.title = key;
    input.addEventListener('change', () => this.set({ ...this.values, [key]: input.value }));
    this.inputs[key] = input;
    return input;
  }

  async importFile(picker) {
    const file = picker.files[0];
    picker.value = '';
    if (!file) return;
    // Keys the file does not hold take their defaults, as when the desktop
    // reads that file as its profile.
    await this.set(parseParamsIni(await file.text()));
    this.root.querySelector('.import-status').textContent = `Read ${file.name}`;
  }
}
