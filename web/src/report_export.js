// The report of what the preview shows, as the desktop's Save report writes
// it: one HTML page with the plots (as the page draws them: SVG holding the
// canvases' pixels), the texts beside them, a summary line and the band
// coverage of every drawn sweep, and the marker table. The module words
// and lays it out; this gathers what only the page has.
import { previewSvg } from './preview_export.js';

// The marker table as shown, without its remove buttons, and with the
// differences only while a reference is chosen.
function markerTable(root, withDelta) {
  const rows = [...root.querySelectorAll('.markers tr')].map((tr) => [...tr.children].map((cell) => cell.textContent));
  const kept = (cells) => cells.slice(0, withDelta ? cells.length - 1 : cells.length - 2);
  const [header, ...body] = rows;
  return { markerHeader: body.length > 0 ? kept(header) : [], markerRows: body.map(kept) };
}

// The report's text for `view` (a SweepPreviewView showing a sweep kept in the module).
export async function reportHtml(view) {
  const root = view.root;
  const text = (selector) => root.querySelector(selector).textContent;
  const svg = await previewSvg(root.querySelector('.charts'), view.title).text();
  const { html } = await view.ask({
    type: 'report',
    shown: {
      previewed: view.sweep.id,
      drawn: view.drawnIds(),
      subtitle: text('.analyzer'),
      plotsSvg: svg,
      readout: [text('.minimum'), text('.bands')].filter(Boolean),
      limit: view.swrLimit,
      plan: view.plan.choice.value,
      ...markerTable(root, view.markers.reference !== null),
    },
  });
  return html;
}
