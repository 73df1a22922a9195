// The page's preview beyond one sweep, in Debian's Chromium with real
// input: a pinned sweep drawn on every plot and read out beside the
// previewed one at the cursor (checked against S11 interpolated here),
// markers placed by the tool, by Ctrl+click and by the searches, and the
// bands at another SWR limit (checked against lobeset2s1p --summary=json),
// a reactance a hair below zero read "+ j0.00", the value axes fitted to the
// zoomed window with the band's shading kept inside the plot, and the
// exports (the CSV file byte for byte lobeset2s1p --format csv's).
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, test } = require('node:test');
const fixture = require('./web_fixture.js');
const { launch, waitForDownload } = require('./chromium.js');

const PIN_COLOUR = [140, 60, 190];  // the first pinned sweep's

let browser;
let parent;
let folder;
before(async () => {
  parent = fixture.scratchFolder();
  folder = path.join(parent, 'sweeps');
  fs.mkdirSync(folder);
  // Spans that overlap in part, on grids that do not share every frequency.
  fixture.makeArchive(path.join(folder, 'a-wide.lobeset'), 9, 301, '--start', '13000000', '--stop', '15000000');
  fixture.makeArchive(path.join(folder, 'b-two.lobeset'), 10, 201, '--start', '13500000', '--stop', '15500000',
    '--resonances', '2');
  browser = await launch();
});
after(async () => { if (browser) await browser.close(); });

// The page with both archives listed and `name` previewed; its downloads go to `downloads`.
async function openPage(downloads) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  if (downloads) {
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  }
  await page.goto(`file://${fixture.paths.page}`);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
  await (await page.$('#pick-folder')).uploadFile(folder);
  await page.waitForFunction(() => document.querySelectorAll('#archives option').length === 2);
  return { page, errors };
}

// The box of the plot area of chart `n` (0: SWR, 1: R and X) on the screen.
async function plotBox(page, n) {
  return (await page.$$('#preview .u-over'))[n].boundingBox();
}

// How many pixels of each frequency plot's canvas have about `colour`.
function pixelsOf(page, colour) {
  return page.$$eval('#preview .plots canvas, #preview .smith', (canvases, [r, g, b]) => canvases.map((canvas) => {
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let count = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      // Edges of thin lines are the colour, less opaque.
      if (pixels[i + 3] > 60 && Math.abs(pixels[i] - r) + Math.abs(pixels[i + 1] - g) + Math.abs(pixels[i + 2] - b) < 30) count++;
    }
    return count;
  }), colour);
}

function readArchive(name) { return fs.readFileSync(path.join(folder, name)); }

// S11 of `plot` (every point of a short sweep) taken linearly between the
// two points around `mhz`, and the SWR and return loss it gives.
function interpolated(plot, mhz) {
  const f = plot.frequencyMHz;
  let k = 0;
  while (f[k + 1] < mhz) k++;
  const t = (mhz - f[k]) / (f[k + 1] - f[k]);
  const re = plot.s11Re[k] + t * (plot.s11Re[k + 1] - plot.s11Re[k]);
  const im = plot.s11Im[k] + t * (plot.s11Im[k + 1] - plot.s11Im[k]);
  const gamma = Math.hypot(re, im);
  return { swr: (1 + gamma) / (1 - gamma), returnLossDb: -20 * Math.log10(gamma) };
}

test('a pinned sweep is drawn on every plot and read out beside the previewed one at the cursor', async () => {
  const core = await fixture.loadCore();
  const wide = await core.openBytes(readArchive('a-wide.lobeset'), 'a-wide.lobeset');
  const { page, errors } = await openPage();
  try {
    await fixture.previewArchive(page, 0);
    assert.deepEqual(await pixelsOf(page, PIN_COLOUR), [0, 0, 0], 'nothing pinned yet');
    await page.click('#preview .pin');
    await fixture.previewArchive(page, 1);
    // On the Smith chart the previewed trace, drawn last, covers much of it.
    const [swr, impedance, smith] = await pixelsOf(page, PIN_COLOUR);
    assert.ok(swr > 100 && impedance > 100 && smith > 0, `the pinned sweep on both plots and the Smith chart: ${[swr, impedance, smith]}`);
    assert.deepEqual(await page.$$eval('#preview .pins li', (items) => items.map((i) => i.textContent.replace('×', ''))),
      ['a-wide.lobeset']);

    // At the cursor: the previewed sweep at its point, the pinned one read
    // between its points.
    const box = await plotBox(page, 0);
    await page.mouse.move(box.x + box.width * 0.3, box.y + box.height / 2);
    await page.waitForFunction(() => !document.querySelector('#preview .compare').hidden);
    const cursor = await page.evaluate(() => {
      const view = window.previewView;
      const i = view.charts[0].cursor.idx;
      return { mhz: view.sweep.plot.frequencyMHz[i], swr: view.sweep.plot.swr[i], readout: view.sweep.readouts[i] };
    });
    await page.waitForFunction((mhz) => document.querySelector('#preview .compare th').textContent.startsWith(
      `Sweep at ${mhz.toFixed(3)} MHz`), {}, cursor.mhz);
    const rows = await page.$$eval('#preview .compare tr', (trs) => trs.map((tr) => [...tr.children].map((c) => c.textContent)));
    assert.deepEqual(rows[0], [`Sweep at ${cursor.mhz.toFixed(3)} MHz`, 'SWR', 'RL', 'Z', '|Z|', 'L/C', 'Q']);
    assert.equal(rows[1][0], 'a-wide.lobeset');
    const between = interpolated(wide.plot, cursor.mhz);
    assert.equal(rows[1][1], between.swr.toFixed(2));
    assert.equal(rows[1][2], `${between.returnLossDb.toFixed(1)} dB`);
    assert.equal(rows[2][0], 'b-two.lobeset');
    assert.equal(rows[2][1], cursor.swr.toFixed(2));
    assert.ok(cursor.readout.includes(`Z ${rows[2][3]}`), `${rows[2][3]} in ${cursor.readout}`);

    // Beyond the pinned sweep's span it has no value, and says why.
    await page.mouse.move(box.x + box.width * 0.95, box.y + box.height / 2);
    await page.waitForFunction(() => /outside its span/.test(document.querySelector('#preview .compare').textContent));
    assert.equal(await page.$eval('#preview .compare tr:nth-child(2) td', (td) => td.textContent),
      'outside its span (13.000–15.000 MHz)');

    await page.click('#preview .pins button');
    await page.waitForFunction(() => document.querySelector('#preview .compare').hidden);
    assert.deepEqual(await pixelsOf(page, PIN_COLOUR), [0, 0, 0], 'unpinned: gone from the plots');
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test('markers are placed by the tool, by Ctrl+click and by the searches, with the core\'s readout', async () => {
  const [numbers] = JSON.parse(execFileSync(fixture.paths.converter, ['--summary=json', 'b-two.lobeset'],
    { cwd: folder, encoding: 'utf8' }));
  const core = await fixture.loadCore();
  const sweep = await core.openBytes(readArchive('b-two.lobeset'), 'b-two.lobeset');
  const frequency = sweep.plot.frequencyMHz;
  const nearest = (mhz) => frequency.reduce((best, f, k) => (Math.abs(f - mhz) < Math.abs(frequency[best] - mhz) ? k : best), 0);
  const { page, errors } = await openPage();
  try {
    await fixture.previewArchive(page, 1);
    const box = await plotBox(page, 0);
    const rowsShown = (count) => page.waitForFunction((n) => document.querySelectorAll('#preview .markers tr').length === n + 1,
      {}, count);
    const table = () => page.$$eval('#preview .markers tr', (trs) => trs.slice(1).map((tr) =>
      [...tr.children].slice(0, 11).map((c) => c.textContent)));

    // A plain click only places one with the marker tool.
    await page.mouse.click(box.x + box.width * 0.4, box.y + box.height / 2);
    await page.click('#preview .marker-tool');
    await page.mouse.click(box.x + box.width * 0.4, box.y + box.height / 2);
    await rowsShown(1);
    const clickedMHz = await page.evaluate((x) => window.previewView.charts[0].posToVal(x, 'x'), box.width * 0.4);
    const k = nearest(clickedMHz);
    // The row is the point's readout, field by field, with its parallel equivalent.
    const [first] = await table();
    const readout = sweep.readouts[k].split(' · ');
    assert.deepEqual([first[0], first[1], first[2]], ['1', readout[0], readout[1].replace('SWR ', '')]);
    assert.equal(`Z ${first[4]}`, readout[3]);
    assert.match(first[7], /^\d+\.\d\d ‖ −?j/);

    // Ctrl+click without the tool; then the searches, as lobeset2s1p finds them.
    await page.click('#preview .marker-tool');
    await page.keyboard.down('Control');
    await page.mouse.click(box.x + box.width * 0.8, box.y + box.height / 2);
    await page.keyboard.up('Control');
    await rowsShown(2);
    await page.select('#preview .marker-find', 'minimumSwr');
    await rowsShown(3);
    // The two resonances: one at the minimum, marked already, and one more.
    await page.select('#preview .marker-find', 'resonances');
    const zeros = numbers.reactance_zeros_mhz;
    assert.equal(zeros.length, 2, JSON.stringify(numbers));
    await rowsShown(4);
    const rows = await table();
    const frequencies = rows.map((row) => row[1]);
    assert.deepEqual(rows[2].slice(0, 3),
      ['3', `${numbers.minimum_swr_mhz.toFixed(3)} MHz`, numbers.minimum_swr.toFixed(2)]);
    assert.deepEqual(zeros.map((zero) => `${frequency[nearest(zero)].toFixed(3)} MHz`).sort(),
      [frequencies[2], frequencies[3]].sort());

    // At another band limit, the bands lobeset2s1p --summary --swr finds.
    const [atLimit] = JSON.parse(execFileSync(fixture.paths.converter, ['--summary=json', '--swr', '1.5', 'b-two.lobeset'],
      { cwd: folder, encoding: 'utf8' }));
    await page.select('#preview .swr-limit', '1.5');
    await page.waitForFunction(() => document.querySelector('#preview .bands').textContent.startsWith('SWR ≤ 1.5'));
    assert.deepEqual(await page.evaluate(() => window.previewView.bands.map((b) => [b.lowMHz, b.highMHz])),
      atLimit.bands.map((b) => [b.low_mhz, b.high_mhz]));
    assert.ok(atLimit.bands.length === 2 && atLimit.bands[0].width_mhz < numbers.bands[0].width_mhz, JSON.stringify(atLimit.bands));

    // Differences to a reference marker; a marker removed.
    await page.select('#preview .marker-reference', '1');
    await page.waitForFunction(() => document.querySelector('#preview .markers tr:nth-child(2) td:nth-child(11)').textContent === 'reference');
    assert.match((await table())[1][10], /^Δ [+−]\d+\.\d{3} MHz · SWR [+−]/);
    await page.click('#preview .markers tr:nth-child(2) .remove');
    await rowsShown(rows.length - 1);
    assert.equal(await page.$eval('#preview .marker-reference', (s) => s.value), '');
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test('a resonance reads + j0.00; zoomed in, the value axes fit the window and the band\'s shading stays inside the plot; the exports', async () => {
  const downloads = fixture.scratchFolder();
  const core = await fixture.loadCore();
  const wide = await core.openBytes(readArchive('a-wide.lobeset'), 'a-wide.lobeset');
  const { page, errors } = await openPage(downloads);
  try {
    await fixture.previewArchive(page, 0);
    // The resonance's reactance is a hair below zero: shown as the desktop
    // shows it, "+ j0.00".
    assert.ok(wide.minimum.X < 0 && wide.minimum.X > -0.005, String(wide.minimum.X));
    await page.select('#preview .marker-find', 'minimumSwr');
    await page.waitForFunction(() => document.querySelectorAll('#preview .markers tr').length === 2);
    assert.equal(await page.$eval('#preview .markers tr:nth-child(2) td:nth-child(5)', (td) => td.textContent),
      '45.00 + j0.00 Ohm');
    const band = await page.evaluate(() => window.previewView.sweep.bands[0]);
    assert.ok(band && band.highMHz - band.lowMHz > 0.1, JSON.stringify(band));
    // Dragged across the middle of the band.
    const box = await plotBox(page, 0);
    const at = (mhz) => page.evaluate((f) => window.previewView.charts[0].valToPos(f, 'x'), mhz);
    const span = band.highMHz - band.lowMHz;
    const from = box.x + await at(band.lowMHz + span * 0.3);
    const to = box.x + await at(band.lowMHz + span * 0.7);
    await page.mouse.move(from, box.y + 20);
    await page.mouse.down();
    await page.mouse.move(to, box.y + 20, { steps: 5 });
    await page.mouse.up();
    await page.waitForFunction((low) => window.previewView.charts[0].scales.x.min > low && window.previewView.axes.settled,
      {}, band.lowMHz);
    const zoomed = await page.evaluate(() => {
      const [swr, z] = window.previewView.charts;
      const plot = window.previewView.sweep.plot;
      const low = swr.scales.x.min;
      const high = swr.scales.x.max;
      const inside = (column) => [...plot[column]].filter((v, k) => plot.frequencyMHz[k] >= low && plot.frequencyMHz[k] <= high);
      const pixels = swr.ctx.getImageData(0, 0, Math.floor(swr.bbox.left) - 1, swr.ctx.canvas.height).data;
      let shaded = 0;
      for (let i = 3; i < pixels.length; i += 4) if (pixels[i] > 0 && pixels[i - 2] > pixels[i - 3] + 20) shaded++;
      return {
        swr: [swr.scales.swr.min, swr.scales.swr.max], r: [z.scales.resistance.min, z.scales.resistance.max], x: [z.scales.reactance.min, z.scales.reactance.max],
        visible: { swr: inside('swr'), R: inside('R'), X: inside('X') }, shaded,
      };
    });
    const highest = Math.max(...zoomed.visible.swr);
    assert.ok(highest <= 2, 'inside the band');
    assert.deepEqual(zoomed.swr, [1, Math.max(1.05 * highest, 2.5)], 'SWR from 1 to a little above the highest');
    const fitted = (values) => {
      const low = Math.min(...values);
      const high = Math.max(...values);
      const pad = Math.max(0.05 * (high - low), 1e-3 * Math.max(Math.abs(low), Math.abs(high)), 2.5);
      return [low - pad, high + pad];
    };
    assert.deepEqual(zoomed.r, fitted(zoomed.visible.R), 'R on its own axis');
    assert.deepEqual(zoomed.x, fitted(zoomed.visible.X), 'X on its own axis');
    assert.equal(zoomed.shaded, 0, 'no shading left of the plot');

    // The CSV file is lobeset2s1p's; the pictures are the preview at twice its size.
    await page.click('#preview .save-csv');
    const csv = await waitForDownload(downloads, 30000);
    assert.equal(path.basename(csv), 'a-wide.csv');
    const nativeOut = fixture.scratchFolder();
    execFileSync(fixture.paths.converter, ['-q', '--format', 'csv', '-o', nativeOut, 'a-wide.lobeset'], { cwd: folder });
    assert.ok(fs.readFileSync(csv).equals(fs.readFileSync(path.join(nativeOut, 'a-wide.csv'))), 'lobeset2s1p\'s bytes');
    fs.rmSync(csv);
    await page.click('#preview .save-png');
    const png = fs.readFileSync(await waitForDownload(downloads, 30000));
    const charts = await (await page.$('#preview .charts')).boundingBox();
    assert.equal(png.toString('latin1', 1, 4), 'PNG');
    assert.equal(png.readUInt32BE(16), 2 * Math.ceil(charts.width));
    fs.rmSync(path.join(downloads, 'a-wide.png'));
    await page.click('#preview .save-svg');
    const svg = fs.readFileSync(await waitForDownload(downloads, 30000), 'utf8');
    assert.match(svg, /^<\?xml[^]*<svg [^]*<title>a-wide\.lobeset<\/title>[^]*(<image [^>]*href="data:image\/png;base64,[^]*){3}<\/svg>/);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});
