// The preview's feed line panel, distance view and matching helper, wired
// to the preview: a new view shows every drawn sweep again, and the
// distance view and the matching helper follow the sweep, its markers and
// the feed line's velocity factor.
import { DistanceView } from './distance_view.js';
import { FeedLinePanel } from './feed_line_panel.js';
import { MatchingView } from './matching_view.js';

export class LineTools {
  // `preview` is the SweepPreviewView; `ask` sends the worker a request.
  constructor(preview, ask) {
    this.preview = preview;
    this.ask = ask;
    const root = preview.root;
    const lineVelocity = () => (this.panel.view ? this.panel.view.velocityFactor : 1);
    const shownId = () => (preview.sweep && preview.sweep.ok ? preview.sweep.id : undefined);
    this.panel = new FeedLinePanel(root.querySelector('.feed-line'), (view) => this.applyView(view), () => {
      this.distance.compute();
      this.matching.compute();
    });
    this.distance = new DistanceView(root.querySelector('.distance'), ask, shownId, lineVelocity);
    root.querySelector('.show-distance').addEventListener('click', () => this.distance.toggle());
    this.matching = new MatchingView(root.querySelector('.matching'), ask, (number) => {
      const row = preview.markers.rows.find((r) => r.number === number);
      return row && shownId() !== undefined ? { sweep: shownId(), index: row.index } : null;
    }, lineVelocity, () => preview.swrLimit);
    preview.markers.onMatch = (number) => this.matching.openAt(number);
  }

  async load() {
    const { cables, view } = await this.ask({ type: 'cables' });
    await this.panel.load(cables, view);
  }

  // The module shows every kept sweep through `view`; the preview draws the
  // previewed and pinned ones again as it now shows them.
  async applyView(view) {
    const preview = this.preview;
    const columns = Math.ceil(preview.root.querySelector('.plots').clientWidth * (window.devicePixelRatio || 1)) || 0;
    const answer = await this.ask({ type: 'view', view, ids: preview.drawnIds(), columns });
    let sweeps = answer.sweeps;
    // A sweep previewed while the view was on its way was kept with the old one.
    const missing = preview.drawnIds().filter((id) => id !== undefined && !sweeps.some((s) => s.id === id));
    if (missing.length > 0) sweeps = [...sweeps, ...(await this.ask({ type: 'view', view: answer.view, ids: missing, columns })).sweeps];
    preview.viewChanged(sweeps);
    return answer;
  }

  sweepShown() {
    this.distance.compute();
    this.matching.compute();
  }

  markersChanged() { this.matching.compute(); }
}
