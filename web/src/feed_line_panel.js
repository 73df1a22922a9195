// The feed line panel: the line between the analyzer and the antenna (a
// cable the core knows, or figures of one's own), which end the sweep was
// measured at and which end it is shown at, and the reference impedance.
// The module shows every sweep through it (module/line_bindings.cpp); this
// only fills the fields and keeps the choice in the browser.

const STORAGE_KEY = 'convertLobeset.FeedLine';

function stored() {
  try {
    return JSON.parse(window.localStorage.getItem(STORAGE_KEY) || 'null');
  } catch (error) {
    return null;  // storage refused or damaged: the module's default
  }
}

function store(view) {
  try {
    window.localStorage.setItem(STORAGE_KEY, JSON.stringify(view));
  } catch (error) {
    // Without storage the line lasts as long as the page.
  }
}

export class FeedLinePanel {
  // `apply(view)` hands the module a view and resolves to its answer
  // ({ok, view}); `changed(view)` hears of every view in effect.
  constructor(root, apply, changed) {
    this.root = root;
    this.apply = apply;
    this.changed = changed;
    this.cables = [];
    this.view = null;
    this.$ = (selector) => root.querySelector(selector);
    // Hidden outright while closed: a closed panel's fields are no stops for Tab.
    root.addEventListener('toggle', () => { this.$('.line-fields').hidden = !root.open; });
    this.$('.line-cable').addEventListener('change', () => this.cableChosen());
    for (const figure of ['.line-vf', '.line-z0', '.line-loss', '.line-loss-mhz']) {
      // Figures of its own make the line a custom one.
      this.$(figure).addEventListener('change', () => {
        this.$('.line-cable').value = '';
        this.edited();
      });
    }
    for (const control of root.querySelectorAll('.line-length, .line-measured-at, .line-reference, .line-reference-ohms, .line-shown')) {
      control.addEventListener('change', () => this.edited());
    }
  }

  // The cables from the module, and the view kept from the last visit.
  async load(cables, view) {
    this.cables = cables;
    this.$('.line-cable').replaceChildren(new Option('Custom', ''), ...cables.map((cable) => new Option(cable.name, cable.key)));
    this.show(view);
    const kept = stored();
    if (kept) {
      this.show(kept);
      await this.send(kept);
      // Open while the sweeps are shown otherwise than measured.
      if (this.view.shownAt !== this.view.measuredAt || this.view.referenceOhms !== null) this.root.open = true;
    }
  }

  show(view) {
    this.view = view;
    this.$('.line-cable').value = view.cable;
    this.$('.line-length').value = String(view.lengthMetres);
    this.$('.line-vf').value = String(view.velocityFactor);
    this.$('.line-z0').value = String(view.z0Ohms);
    this.$('.line-loss').value = String(view.lossDbPer100m);
    this.$('.line-loss-mhz').value = String(view.lossFrequencyMHz);
    this.$('.line-measured-at').value = view.measuredAt;
    this.$('.line-shown').value = view.shownAt;
    const reference = view.referenceOhms;
    const choice = reference === null ? '' : reference === 50 || reference === 75 ? String(reference) : 'typed';
    this.$('.line-reference').value = choice;
    if (choice === 'typed') this.$('.line-reference-ohms').value = String(reference);
    this.$('.line-reference-ohms').disabled = choice !== 'typed';
  }

  cableChosen() {
    const cable = this.cables.find((c) => c.key === this.$('.line-cable').value);
    if (cable) {
      this.$('.line-vf').value = String(cable.velocityFactor);
      this.$('.line-z0').value = String(cable.z0Ohms);
      this.$('.line-loss').value = String(cable.lossDbPer100m);
      this.$('.line-loss-mhz').value = String(cable.lossFrequencyMHz);
    }
    this.edited();
  }

  edited() {
    const number = (selector) => Number(this.$(selector).value === '' ? NaN : this.$(selector).value);
    const reference = this.$('.line-reference').value;
    this.$('.line-reference-ohms').disabled = reference !== 'typed';
    this.send({
      cable: this.$('.line-cable').value,
      lengthMetres: number('.line-length'),
      velocityFactor: number('.line-vf'),
      z0Ohms: number('.line-z0'),
      lossDbPer100m: number('.line-loss'),
      lossFrequencyMHz: number('.line-loss-mhz'),
      measuredAt: this.$('.line-measured-at').value,
      shownAt: this.$('.line-shown').value,
      referenceOhms: reference === '' ? null : reference === 'typed' ? number('.line-reference-ohms') : Number(reference),
    });
  }

  // The view in effect is the module's answer. A refused one leaves the
  // last, and the fields show it again; an accepted one leaves the fields
  // alone, which may be being typed into meanwhile.
  async send(view) {
    const answer = await this.apply(view);
    this.$('.line-message').textContent = answer.ok ? '' : 'These figures are no feed line\'s: the last line stays in effect.';
    if (answer.ok) {
      store(answer.view);
      this.view = answer.view;
    } else {
      this.show(answer.view);
    }
    this.changed(answer.view);
  }
}
