// The page's typed values and band plans, in Debian's Chromium with real
// input: a marker placed at a typed frequency (and the texts of one
// refused), a typed band limit whose bands text is lobeset2s1p --summary
// --swr's, and a band plan whose bands are shaded and whose coverage texts
// are lobeset2s1p --summary --bands's, kept for the next visit; the report
// saved with the sweep's numbers, its band coverage and the markers.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, test } = require('node:test');
const fixture = require('./web_fixture.js');
const { launch, waitForDownload } = require('./chromium.js');

let browser;
let folder;
before(async () => {
  folder = path.join(fixture.scratchFolder(), 'sweeps');
  fs.mkdirSync(folder);
  // Across the 20 m band, with two resonances.
  fixture.makeArchive(path.join(folder, 'twenty.lobeset'), 10, 201, '--start', '13500000', '--stop', '15500000',
    '--resonances', '2');
  browser = await launch();
});
after(async () => { if (browser) await browser.close(); });

// `page` (a new one when not given) with the archive previewed.
async function openPreview(page) {
  page = page || await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  await page.goto(`file://${fixture.paths.page}`);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
  await (await page.$('#pick-folder')).uploadFile(folder);
  await page.waitForFunction(() => document.querySelectorAll('#archives option').length === 1);
  await page.select('#archives', '0');
  await page.waitForFunction(() => document.querySelector('#preview').dataset.state === 'shown', { timeout: 30000 });
  return { page, errors };
}

// lobeset2s1p --summary's lines for the archive, with `options`, without their indentation.
function summaryLines(...options) {
  return execFileSync(fixture.paths.converter, ['--summary', ...options, 'twenty.lobeset'], { cwd: folder, encoding: 'utf8' })
    .split('\n').map((line) => line.trim());
}

async function type(page, selector, text) {
  await page.click(selector, { clickCount: 3 });
  await page.type(selector, text);
  await page.keyboard.press('Enter');
}

test('a marker at a typed frequency; a typed band limit', async () => {
  const { page, errors } = await openPreview();
  try {
    const refusal = () => page.$eval('#preview .marker-refusal', (span) => span.textContent);
    await type(page, '#preview .marker-frequency', '14200 kHz');
    await page.waitForFunction(() => document.querySelectorAll('#preview .markers tr').length === 2);
    assert.equal(await page.$eval('#preview .markers tr:nth-child(2) td:nth-child(2)', (td) => td.textContent), '14.200 MHz');
    assert.equal(await refusal(), '');
    await type(page, '#preview .marker-frequency', '16.5 MHz');
    await page.waitForFunction(() => document.querySelector('#preview .marker-refusal').textContent !== '');
    assert.equal(await refusal(), '16.5 MHz is outside this sweep');
    await type(page, '#preview .marker-frequency', 'fourteen');
    await page.waitForFunction(() => !document.querySelector('#preview .marker-refusal').textContent.includes('outside'));
    assert.equal(await refusal(), 'Type a frequency, such as 14.2 or 14200 kHz');
    assert.equal(await page.$$eval('#preview .markers tr', (rows) => rows.length), 2, 'no marker placed');

    // A limit typed is refused below 1; taken, the bands, their text and the dips follow it.
    await type(page, '#preview .swr-typed', '0.9');
    await page.waitForFunction(() => document.querySelector('#preview .swr-refusal').textContent !== '');
    assert.equal(await page.$eval('#preview .swr-refusal', (span) => span.textContent), 'Type an SWR above 1, such as 1.8');
    await type(page, '#preview .swr-typed', '1,8');
    await page.waitForFunction(() => document.querySelector('#preview .bands').textContent.startsWith('SWR ≤ 1.8'));
    const bandsLine = summaryLines('--swr', '1.8').find((line) => line.startsWith('SWR ≤ 1.8'));
    assert.equal(await page.$eval('#preview .bands', (p) => p.textContent), bandsLine);
    const [atLimit] = JSON.parse(execFileSync(fixture.paths.converter, ['--summary=json', '--swr', '1.8', 'twenty.lobeset'],
      { cwd: folder, encoding: 'utf8' }));
    assert.deepEqual(await page.evaluate(() => window.previewView.bands.map((b) => [b.lowMHz, b.highMHz])),
      atLimit.bands.map((b) => [b.low_mhz, b.high_mhz]));
    assert.deepEqual(await page.$eval('#preview .swr-limit', (s) => [s.value, s.selectedOptions[0].textContent]), ['1.8', 'SWR ≤ 1.8']);
    assert.equal(await page.$eval('#preview .swr-refusal', (span) => span.textContent), '');
    await page.click('#preview .marker-clear');
    await page.select('#preview .marker-find', 'dips');
    await page.waitForFunction((n) => document.querySelectorAll('#preview .markers tr').length === n + 1, {}, atLimit.swr_dips.length);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test('a band plan shaded on the plots with lobeset2s1p\'s coverage texts, kept for the next visit', async () => {
  const { page, errors } = await openPreview();
  try {
    assert.equal(await page.$eval('#preview .plan-bands', (div) => div.hidden), true, 'no plan at first');
    // The pixels of the SWR plot's column at `mhz`, over its height.
    const column = (mhz) => page.evaluate((f) => {
      const u = window.previewView.charts[0];
      const x = Math.round(u.valToPos(f, 'x', true));
      return [...u.ctx.getImageData(x, Math.round(u.bbox.top), 1, Math.round(u.bbox.height)).data].join();
    }, mhz);
    const before = [await column(14.175), await column(13.6)];
    await page.select('#preview .band-plan', 'iaru1');
    await page.waitForFunction(() => !document.querySelector('#preview .plan-bands').hidden);
    const lines = summaryLines('--bands', 'iaru1');
    const heading = lines.findIndex((line) => line.startsWith('Bands of IARU Region 1'));
    assert.ok(heading > 0, lines.join('\n'));
    const shown = await page.$$eval('#preview .plan-bands p, #preview .plan-bands li', (items) => items.map((i) => i.textContent));
    assert.deepEqual(shown, lines.slice(heading, heading + shown.length));
    assert.ok(shown.length > 1 && shown[1].startsWith('20 m, 14.000 to 14.350 MHz'), shown.join('\n'));
    const [measured] = JSON.parse(execFileSync(fixture.paths.converter, ['--summary=json', '--bands', 'iaru1', 'twenty.lobeset'],
      { cwd: folder, encoding: 'utf8' }));
    assert.deepEqual(await page.evaluate(() => window.previewView.plan.bands.map((b) => [b.name, b.lowMHz, b.highMHz])),
      measured.band_coverage.map((b) => [b.band, b.low_mhz, b.high_mhz]));
    assert.notEqual(await column(14.175), before[0], 'the band washed over the plot');
    assert.equal(await column(13.6), before[1], 'nothing beside it');

    // The next visit starts with the plan chosen.
    await openPreview(page);
    await page.waitForFunction(() => !document.querySelector('#preview .plan-bands').hidden);
    assert.equal(await page.$eval('#preview .band-plan', (s) => s.value), 'iaru1');
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test('the report holds the plots, the sweep\'s numbers, its band coverage and the markers', async () => {
  const downloads = fixture.scratchFolder();
  const page = await browser.newPage();
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  const { errors } = await openPreview(page);
  try {
    await page.select('#preview .band-plan', 'iaru1');
    await page.waitForFunction(() => !document.querySelector('#preview .plan-bands').hidden);
    await type(page, '#preview .marker-frequency', '14.2');
    await page.waitForFunction(() => document.querySelectorAll('#preview .markers tr').length === 2);
    await page.click('#preview .save-report');
    const file = await waitForDownload(downloads, 30000);
    assert.equal(path.basename(file), 'twenty.html');
    const html = fs.readFileSync(file, 'utf8');
    const lines = summaryLines('--bands', 'iaru1');
    const escaped = (text) => text.replaceAll('&', '&amp;').replaceAll('<', '&lt;').replaceAll('>', '&gt;');
    for (const wanted of [lines.find((line) => line.startsWith('Minimum SWR')), lines.find((line) => line.startsWith('SWR ≤ 2')),
      lines.find((line) => line.startsWith('20 m,')), '14.200 MHz', '<svg']) {
      assert.ok(wanted && html.includes(wanted.startsWith('<') ? wanted : escaped(wanted)), `${wanted} in the report`);
    }
    assert.match(html, /^<!DOCTYPE html>/i);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});
