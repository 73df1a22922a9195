// The preview saved as a picture: the plots and the Smith chart as they are
// drawn, at twice their size on screen (sharp when printed), on the page's
// background, with the sweep's title above; as PNG, or as SVG whose text is
// text and whose pictures are the canvases' pixels.

const SCALE = 2;
const TITLE_HEIGHT = 28;

// Every canvas of the preview's charts with its place in them (CSS pixels).
function canvasesOf(charts) {
  const origin = charts.getBoundingClientRect();
  return [...charts.querySelectorAll('canvas')].filter((canvas) => canvas.width > 0 && canvas.offsetParent !== null)
    .map((canvas) => {
      const box = canvas.getBoundingClientRect();
      return { canvas, x: box.left - origin.left, y: box.top - origin.top + TITLE_HEIGHT, width: box.width, height: box.height };
    });
}

function pictureSize(charts) {
  const box = charts.getBoundingClientRect();
  return { width: Math.ceil(box.width), height: Math.ceil(box.height) + TITLE_HEIGHT };
}

function pageLook() {
  const style = getComputedStyle(document.body);
  return { background: style.backgroundColor || '#fff', text: style.color || '#000', font: style.fontFamily || 'sans-serif' };
}

export function previewPng(charts, title) {
  const { width, height } = pictureSize(charts);
  const look = pageLook();
  const picture = document.createElement('canvas');
  picture.width = width * SCALE;
  picture.height = height * SCALE;
  const g = picture.getContext('2d');
  g.scale(SCALE, SCALE);
  g.fillStyle = look.background;
  g.fillRect(0, 0, width, height);
  g.fillStyle = look.text;
  g.font = `bold 15px ${look.font}`;
  g.textBaseline = 'middle';
  g.fillText(title, 4, TITLE_HEIGHT / 2);
  for (const { canvas, x, y, width: w, height: h } of canvasesOf(charts)) g.drawImage(canvas, x, y, w, h);
  return new Promise((resolve) => { picture.toBlob(resolve, 'image/png'); });
}

const SVG = 'http://www.w3.org/2000/svg';

function svgElement(name, attributes, text) {
  const element = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
  if (text !== undefined) element.textContent = text;
  return element;
}

export function previewSvg(charts, title) {
  const { width, height } = pictureSize(charts);
  const look = pageLook();
  const svg = svgElement('svg', { width, height, viewBox: `0 0 ${width} ${height}` });
  svg.append(
    svgElement('title', {}, title),
    svgElement('rect', { width: '100%', height: '100%', fill: look.background }),
    svgElement('text', {
      x: 4, y: TITLE_HEIGHT / 2, 'dominant-baseline': 'middle', 'font-family': look.font, 'font-size': 15,
      'font-weight': 'bold', fill: look.text,
    }, title),
    ...canvasesOf(charts).map(({ canvas, x, y, width: w, height: h }) =>
      svgElement('image', { x, y, width: w, height: h, href: canvas.toDataURL('image/png') })),
  );
  const text = `<?xml version="1.0" encoding="UTF-8"?>\n${new XMLSerializer().serializeToString(svg)}\n`;
  return new Blob([text], { type: 'image/svg+xml' });
}
