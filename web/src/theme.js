// The colours the canvases draw with, from the page's style sheet (the
// --plot-* and --smith-* properties), which follows the system's light or
// dark choice; and a way to hear when that choice changes, so that what was
// drawn in the old colours is drawn again.
const DARK = '(prefers-color-scheme: dark)';

export function themeColours() {
  const style = getComputedStyle(document.documentElement);
  const colour = (name) => style.getPropertyValue(`--${name}`).trim();
  return {
    plotText: colour('plot-text'),
    plotGrid: colour('plot-grid'),
    plotBand: colour('plot-band'),
    plotPlan: colour('plot-plan'),
    swr: colour('plot-swr'),
    returnLoss: colour('plot-return-loss'),
    resistance: colour('plot-resistance'),
    reactance: colour('plot-reactance'),
    minimum: colour('plot-minimum'),
    marker: colour('plot-marker'),
    smithGrid: colour('smith-grid'),
    smithEdge: colour('smith-edge'),
    smithTrace: colour('smith-trace'),
    smithCursor: colour('smith-cursor'),
  };
}

// The pinned sweeps' colours, as the desktop's, in the order they are given
// out: the module's, given once it has started (setPinColours).
export const PIN_COLOURS = [];

export function setPinColours(colours) { PIN_COLOURS.splice(0, PIN_COLOURS.length, ...colours); }

export function onThemeChange(callback) {
  if (window.matchMedia) window.matchMedia(DARK).addEventListener('change', callback);
}
