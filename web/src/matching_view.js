// The matching helper at a marker: the L networks that match the marked
// point to the sweep's reference (ideal, or built from the nearest E12 or
// E24 parts), the shunt stubs and the quarter-wave transformers, each with
// the SWR it gives, in the core's words (module/line_bindings.cpp), as the
// desktop's matching window lists them.

export class MatchingView {
  // `ask` sends the worker a request; `marked(number)` is {sweep, index} of
  // marker `number` on the previewed sweep, or null; `lineVelocity()` the
  // feed line's VF; `swrLimit()` the preview's band limit.
  constructor(root, ask, marked, lineVelocity, swrLimit) {
    this.root = root;
    this.ask = ask;
    this.marked = marked;
    this.lineVelocity = lineVelocity;
    this.swrLimit = swrLimit;
    this.marker = null;
    this.answer = null;
    this.asked = 0;
    this.$ = (selector) => root.querySelector(selector);
    this.$('.match-parts').addEventListener('change', () => this.list());
    for (const control of root.querySelectorAll('.match-vf, .match-line-vf')) control.addEventListener('change', () => this.compute());
    this.$('.match-close').addEventListener('click', () => {
      this.root.hidden = true;
      this.marker = null;
    });
  }

  openAt(number) {
    this.marker = number;
    this.root.hidden = false;
    this.compute();
    this.root.scrollIntoView({ block: 'nearest' });
  }

  followLine() {
    const follows = this.$('.match-line-vf').checked;
    this.$('.match-vf').readOnly = follows;
    if (follows) this.$('.match-vf').value = String(this.lineVelocity());
  }

  // Again for the marker's point as shown now; nothing while closed.
  async compute() {
    this.followLine();
    if (this.root.hidden || this.marker === null) return;
    const asked = ++this.asked;
    this.$('.match-title').textContent = `Matching at marker ${this.marker}`;
    const at = this.marked(this.marker);
    let answer = null;
    if (at) {
      this.$('.match-outcome').textContent = 'Computing…';
      answer = (await this.ask({
        type: 'match', sweep: at.sweep, index: at.index, velocityFactor: Number(this.$('.match-vf').value), limit: this.swrLimit(),
      })).answer;
      if (asked !== this.asked) return;  // asked again meanwhile
    }
    this.answer = answer;
    this.$('.match-heading').textContent = answer ? answer.heading : `Marker ${this.marker} is not on the previewed sweep.`;
    this.$('.match-outcome').textContent = answer ? answer.outcome : '';
    this.list();
  }

  list() {
    const rows = this.answer ? this.answer.rows[this.$('.match-parts').value] : [];
    const table = this.$('.match-networks');
    const head = document.createElement('tr');
    head.append(...['Network', 'SWR'].map((text) => Object.assign(document.createElement('th'), { textContent: text, scope: 'col' })));
    table.replaceChildren(head, ...rows.map((row) => {
      const tr = document.createElement('tr');
      for (const text of [row.network, row.swr]) tr.appendChild(document.createElement('td')).textContent = text;
      return tr;
    }));
    table.hidden = rows.length === 0;
    this.root.dataset.state = this.answer ? 'shown' : 'none';
  }
}
