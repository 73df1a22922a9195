// The calibration table of the one-file page: a row per analyzer in model
// order, units in the heads, the switches as checkboxes, and greyed out the
// values an analyzer does not use: a row's own, and the single values for
// the analyzer in effect, following the analyzer chosen and the CompCon
// switch.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const test = require('node:test');
const fixture = require('./web_fixture.js');
const { launch, waitForDownload } = require('./chromium.js');

function unusedKeys(page) {
  return page.$$eval('#calibration .unused input', (inputs) => inputs.map((input) => input.name));
}

test('the calibration table groups the values by analyzer and greys out those it does not use', async () => {
  const core = await fixture.loadCore();
  const downloads = fixture.scratchFolder();
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.goto(`file://${fixture.paths.singleFilePage}`);
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
    await page.click('#calibration summary');

    assert.deepEqual(await page.$$eval('#calibration thead th', (cells) => cells.map((c) => c.textContent)),
      ['Analyzer', 'Ccon, pF', 'Lcon, nH', 'Cser, pF', 'CompCon', 'AllowCompCon']);
    assert.deepEqual(await page.$$eval('#calibration tbody th', (cells) => cells.map((c) => c.textContent)), core.kindNames());
    const types = await page.$$eval('#calibration input[name]', (inputs) => inputs.map((i) => [i.name, i.type]));
    assert.equal(types.length, 57);
    assert.deepEqual(types.filter(([, type]) => type === 'checkbox').map(([name]) => name).sort(),
      core.calibrationKeys().filter((k) => k.integer).map((k) => k.key).sort());

    // Carried over from the start: QZ-11, a gain-phase analyzer.
    const cases = [
      // key, greyed out at the start, with QZ-18 chosen, and with CompConQZ18 ticked too
      ['CserQZ11', false, false, false],
      ['AllowCompConQZ11', true, true, true],  // only stored
      ['CconQZ12', true, true, true],  // a power detector computes with fixed constants
      ['CompConQZ15', true, true, true],
      ['CconQZ18', true, true, false],  // compensation off by default
      ['LconQZ18', true, true, false],
      ['CserQZ18', true, true, true],  // no series capacitor in direct impedance
      ['CompConQZ18', false, false, false],
      ['Rswr', false, false, false],
      ['Rdown', true, true, true],
      ['Rup', false, true, true],  // the gain-phase bridge
      ['Uopen', false, true, true],
    ];
    const check = async (column, when) => {
      const unused = await unusedKeys(page);
      for (const row of cases) assert.equal(unused.includes(row[0]), row[column], `${row[0]} ${when}`);
    };
    await check(1, 'at the start');
    assert.deepEqual(await page.$$eval('#calibration tr.current th', (cells) => cells.map((c) => c.textContent)), ['QZ-11']);

    await page.select('#analyzer', 'QZ-18');
    await page.waitForFunction(() => document.querySelector('#calibration tr.current th')?.textContent === 'QZ-18');
    await check(2, 'with QZ-18 chosen');

    await page.click('#calibration input[name="CompConQZ18"]');
    await page.waitForFunction(() => !document.querySelector('#calibration input[name="CconQZ18"]').closest('.unused'));
    await check(3, 'with CompConQZ18 ticked');
    // The tick is the value the profile keeps, and stays over a reload.
    await page.click('#calibration .export');
    const exported = fs.readFileSync(await waitForDownload(downloads, 30000), 'utf8');
    assert.match(exported, /^CompConQZ18=1$/m);
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
    assert.equal(await page.$eval('#calibration input[name="CompConQZ18"]', (e) => e.checked), true);
    await check(3, 'after a reload');
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});
