// The page's feed line panel, distance view and matching helper, in Debian's
// Chromium with real input: a line set in the panel shows the previewed and
// the pinned sweeps as lobeset2s1p --summary=json finds the files
// lobeset2s1p --remove-line writes (and comes back with the page), the
// distance view lists the reflections
// and figures lobeset2s1p --tdr prints, and says why an uneven sweep has
// none, and the matching helper at a marker lists the module's networks.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, test } = require('node:test');
const fixture = require('./web_fixture.js');
const { launch } = require('./chromium.js');

let browser;
let folder;
before(async () => {
  folder = path.join(fixture.scratchFolder(), 'sweeps');
  fs.mkdirSync(folder);
  fixture.makeArchive(path.join(folder, 'a-hf.lobeset'), 9, 291, '--start', '1000000', '--stop', '30000000');
  fixture.makeArchive(path.join(folder, 'b-two.lobeset'), 10, 201, '--start', '13500000', '--stop', '15500000',
    '--resonances', '2');
  // One point moved 1 kHz off its even step.
  const bytes = fs.readFileSync(path.join(folder, 'a-hf.lobeset'));
  const moved = Buffer.alloc(4);
  moved.writeUInt32LE(15000000);
  const at = bytes.indexOf(moved);
  assert.ok(at > 0, 'the point at 15 MHz');
  bytes.writeUInt32LE(15001000, at);
  fs.writeFileSync(path.join(folder, 'c-uneven.lobeset'), bytes);
  browser = await launch();
});
after(async () => { if (browser) await browser.close(); });

function converter(...args) {
  return execFileSync(fixture.paths.converter, args, { cwd: folder, encoding: 'utf8' });
}

function summary(name) { return JSON.parse(converter('--summary=json', name))[0]; }

// The summary of the Touchstone file lobeset2s1p writes with `line` taken
// out (its S11 at full precision): --summary itself reads the archive as
// measured.
function summaryThrough(name, line) {
  const file = `${name}.${line.replace(/[^\w.]/g, '_')}.s1p`;
  fs.writeFileSync(path.join(folder, '..', file), converter('--remove-line', line, '--stdout', name));
  return JSON.parse(converter('--summary=json', path.join('..', file)))[0];
}

// Equal but for the last bits the Touchstone file's round trip through S11 may change.
function near(actual, expected) { return Math.abs(actual - expected) <= 1e-12 * Math.abs(expected); }

async function openPage() {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  await page.goto(`file://${fixture.paths.page}`);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
  // Each test starts from the default line, whatever an earlier one left.
  if (await page.evaluate(() => window.localStorage.getItem('convertLobeset.FeedLine') !== null)) {
    await page.evaluate(() => window.localStorage.removeItem('convertLobeset.FeedLine'));
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
  }
  await (await page.$('#pick-folder')).uploadFile(folder);
  await page.waitForFunction(() => document.querySelectorAll('#archives option').length === 3);
  return { page, errors };
}

// A number typed into a field of the page, entered as the user enters it.
async function type(page, selector, value) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.type(String(value));
  await page.keyboard.press('Tab');
}

// The minimum of the previewed sweep (or the pinned one's) once it is `expected`'s.
async function minimumBecomes(page, expected, pinned = false) {
  await page.waitForFunction((swr, pinnedOne) => {
    const view = window.previewView;
    const sweep = pinnedOne ? view.pins.pins[0].sweep : view.sweep;
    return sweep.minimum && Math.abs(sweep.minimum.swr - swr) <= 1e-12 * swr;
  }, { timeout: 10000 }, expected.minimum_swr, pinned);
  const minimum = await page.evaluate((pinnedOne) => {
    const view = window.previewView;
    return (pinnedOne ? view.pins.pins[0].sweep : view.sweep).minimum;
  }, pinned);
  assert.ok(near(minimum.swr, expected.minimum_swr) && minimum.frequencyMHz === expected.minimum_swr_mhz,
    `${JSON.stringify(minimum)} / ${expected.minimum_swr} at ${expected.minimum_swr_mhz}`);
}

test('a cable set in the panel shows the previewed and pinned sweeps, the bands and Find through it', async () => {
  const { page, errors } = await openPage();
  try {
    // The panel opens on 10 m of RG-58, the sweep shown where it was measured.
    assert.deepEqual(await page.$eval('#preview .line-cable', (s) => [s.value, [...s.options].map((o) => o.text).slice(0, 3)]),
      ['rg-58', ['Custom', 'RG-58', 'RG-8X']]);
    await page.click('#preview .feed-line summary');
    await fixture.previewArchive(page, 1);
    await page.click('#preview .pin');
    await fixture.previewArchive(page, 0);
    const asMeasured = summary('a-hf.lobeset');
    assert.equal(await page.evaluate(() => window.previewView.sweep.minimum.swr), asMeasured.minimum_swr);

    await page.select('#preview .line-cable', 'rg-213');
    await type(page, '#preview .line-length', '12.5');
    await page.select('#preview .line-shown', 'antenna');
    const atAntenna = summaryThrough('a-hf.lobeset', 'rg-213:12.5');
    assert.ok(!near(atAntenna.minimum_swr, asMeasured.minimum_swr));
    await minimumBecomes(page, atAntenna);
    await minimumBecomes(page, summaryThrough('b-two.lobeset', 'rg-213:12.5'), true);
    assert.deepEqual(await page.evaluate(() => window.previewView.bands.map((b) => [b.lowMHz, b.highMHz])),
      atAntenna.bands.map((b) => [b.low_mhz, b.high_mhz]));
    assert.equal(await page.$eval('#preview .line-vf', (input) => input.value), '0.66', 'the preset\'s figures shown');

    // Find and the markers' readout see the sweep at the antenna: the line
    // adds X = 0 crossings the sweep as measured does not have.
    assert.ok(atAntenna.reactance_zeros_mhz.length > asMeasured.reactance_zeros_mhz.length);
    await page.select('#preview .marker-find', 'resonances');
    const zeros = atAntenna.reactance_zeros_mhz.length;
    await page.waitForFunction((n) => document.querySelectorAll('#preview .markers tr').length === n + 1, {}, zeros);
    const rows = await page.evaluate(() => window.previewView.markers.rows.map((row) => row.point.frequencyMHz));
    assert.ok(rows.every((mhz, k) => Math.abs(mhz - atAntenna.reactance_zeros_mhz[k]) <= 0.05),
      `${rows} / ${atAntenna.reactance_zeros_mhz}`);
    await page.click('#preview .marker-clear');
    await page.select('#preview .marker-find', 'minimumSwr');
    await page.waitForFunction(() => document.querySelectorAll('#preview .markers tr').length === 2);
    assert.deepEqual(await page.$$eval('#preview .markers tr:nth-child(2) td', (tds) => tds.slice(1, 3).map((td) => td.textContent)),
      [`${atAntenna.minimum_swr_mhz.toFixed(3)} MHz`, atAntenna.minimum_swr.toFixed(2)]);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test('a custom line and a typed reference are kept for the next visit; figures no line has are refused', async () => {
  const { page, errors } = await openPage();
  try {
    await page.click('#preview .feed-line summary');
    await fixture.previewArchive(page, 0);
    await page.select('#preview .line-shown', 'antenna');
    await type(page, '#preview .line-length', '12.5');
    // Figures of one's own make a custom line.
    await type(page, '#preview .line-z0', '75');
    assert.equal(await page.$eval('#preview .line-cable', (s) => s.value), '');
    await minimumBecomes(page, summaryThrough('a-hf.lobeset', '12.5,0.66,75,20@150'));
    await page.select('#preview .line-reference', 'typed');
    await type(page, '#preview .line-reference-ohms', '60');
    await page.waitForFunction(() => window.previewView.sweep.referenceOhms === 60);

    // A line no cable has is refused, and the last stays.
    await type(page, '#preview .line-vf', '0');
    await page.waitForFunction(() => document.querySelector('#preview .line-message').textContent !== '');
    assert.equal(await page.$eval('#preview .line-vf', (input) => input.value), '0.66');

    // The next visit starts with the line and reference of this one.
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
    assert.deepEqual(await page.$eval('#preview .feed-line', (panel) => [panel.open, panel.querySelector('.line-z0').value,
      panel.querySelector('.line-shown').value, panel.querySelector('.line-reference-ohms').value]),
    [true, '75', 'antenna', '60']);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

// "Reflection at 12.345 m: return loss 6.78 dB (impedance rises)" lines and the figures of lobeset2s1p --tdr.
function tdr(name, ...options) {
  const text = converter('--tdr', ...options, name);
  const figures = text.match(/Resolution .*/)[0];
  const reflections = [...text.matchAll(/Reflection at (\S+ m): return loss (\S+ dB)(?: \(impedance (\w+)\))?/g)]
    .map(([, distance, returnLoss, impedance]) => (impedance ? [distance, returnLoss, impedance] : [distance, returnLoss]));
  return { figures, reflections };
}

function shownDistance(page) {
  return page.$eval('#preview .distance', (root) => ({
    figures: root.querySelector('.distance-figures').textContent,
    reflections: [...root.querySelectorAll('.distance-reflections tr')].slice(1)
      .map((tr) => [...tr.children].map((td) => td.textContent)),
  }));
}

test('the distance view lists the reflections lobeset2s1p --tdr finds, through the feed line too, and refuses an uneven sweep', async () => {
  const { page, errors } = await openPage();
  try {
    await fixture.previewArchive(page, 0);
    await page.click('#preview .feed-line summary');
    await page.click('#preview .show-distance');
    await page.waitForFunction(() => document.querySelector('#preview .distance').dataset.state === 'shown');
    // The velocity factor is the panel's cable's: RG-58's.
    const measured = tdr('a-hf.lobeset', '--vf', '0.66');
    assert.ok(measured.reflections.length > 0);
    assert.deepEqual(await shownDistance(page), measured);
    const plotted = await page.evaluate(() => {
      const chart = window.previewView.lineTools.distance.chart;
      return { min: chart.scales.x.min, max: chart.scales.x.max, points: chart.data[0].length };
    });
    assert.ok(plotted.min === 0 && plotted.max > 0 && plotted.points > 100, JSON.stringify(plotted));

    // Through the line, band-pass with a typed velocity factor.
    await page.select('#preview .line-shown', 'antenna');
    const removed = tdr('a-hf.lobeset', '--vf', '0.66', '--remove-line', 'rg-58:10');
    await page.waitForFunction((distance) => {
      const first = document.querySelector('#preview .distance-reflections tr:nth-child(2) td');
      return first && first.textContent === distance;
    }, {}, removed.reflections[0][0]);
    assert.deepEqual(await shownDistance(page), removed);
    await page.select('#preview .distance-mode', 'bandPass');
    await page.click('#preview .distance-line-vf');
    await type(page, '#preview .distance-vf', '0.8');
    const bandPass = tdr('a-hf.lobeset', '--vf', '0.8', '--tdr-mode', 'bandpass', '--remove-line', 'rg-58:10');
    await page.waitForFunction((figures) => document.querySelector('#preview .distance-figures').textContent === figures,
      {}, bandPass.figures);
    assert.deepEqual(await page.$$eval('#preview .distance-reflections tr', (trs) => trs.slice(1).map((tr) =>
      [...tr.children].map((td) => td.textContent))), bandPass.reflections);

    // An uneven sweep: lobeset2s1p's reason, no plot.
    await fixture.previewArchive(page, 2);
    const refused = spawnSync(fixture.paths.converter, ['--tdr', 'c-uneven.lobeset'], { cwd: folder, encoding: 'utf8' });
    assert.equal(refused.status, 1);
    await page.waitForFunction(() => document.querySelector('#preview .distance').dataset.state === 'message');
    const message = await page.$eval('#preview .distance-message', (p) => p.textContent);
    assert.ok(message && refused.stderr.trim().endsWith(`: ${message}`), `${message} / ${refused.stderr}`);
    assert.equal(await page.$$eval('#preview .distance-plot canvas', (c) => c.length), 0);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test('the matching helper at a marker lists the module\'s networks, ideal and of E12 parts', async () => {
  const core = await fixture.loadCore();
  const sweep = await core.openBytes(fs.readFileSync(path.join(folder, 'b-two.lobeset')), 'b-two.lobeset');
  const expected = core.matchAt(sweep.id, sweep.minimum.index, 0.66, 2);
  const { page, errors } = await openPage();
  try {
    await fixture.previewArchive(page, 1);
    await page.select('#preview .marker-find', 'minimumSwr');
    await page.waitForSelector('#preview .markers tr:nth-child(2) button.match');
    await page.click('#preview .markers tr:nth-child(2) button.match');
    await page.waitForFunction(() => document.querySelector('#preview .matching').dataset.state === 'shown');
    const table = () => page.$$eval('#preview .match-networks tr', (trs) => trs.slice(1).map((tr) =>
      [...tr.children].map((td) => td.textContent)));
    assert.equal(await page.$eval('#preview .match-heading', (p) => p.textContent), expected.heading);
    assert.equal(await page.$eval('#preview .match-title', (h) => h.textContent), 'Matching at marker 1');
    const ideal = await table();
    assert.deepEqual(ideal, expected.rows.ideal.map((row) => [row.network, row.swr]));
    // L networks, stubs and quarter-wave lines; an ideal L network matches exactly.
    assert.ok(ideal.some(([network]) => network.startsWith('Open stub')) &&
      ideal.some(([network]) => network.startsWith('Quarter-wave line')), JSON.stringify(ideal));
    // Every ideal network, the quarter-wave lines included, matches exactly.
    assert.deepEqual(ideal.filter(([, swr]) => !/^SWR 1\.00 at /.test(swr)), []);
    await page.select('#preview .match-parts', 'e12');
    assert.deepEqual(await table(), expected.rows.e12.map((row) => [row.network, row.swr]));
    assert.notDeepEqual(expected.rows.e12, expected.rows.ideal);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});
