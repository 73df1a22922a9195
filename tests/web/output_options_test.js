// The page's Output choices against lobeset2s1p's options: for each layout
// the folder's files are the native program's, byte for byte, named as it
// names them, and the last choice is still in effect after a reload.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const { unzipSync } = require('fflate');
const fixture = require('./web_fixture.js');
const { launch, waitForDownload } = require('./chromium.js');

const DEFAULTS = { file: 'touchstone', data: 'ri', parameter: 's', unit: 'mhz', metadata: false, analyzer: '' };
const LAYOUTS = [
  { choices: { file: 'csv' }, args: ['--format', 'csv'], zip: 'out-csv.zip' },
  { choices: { data: 'ma' }, args: ['--touchstone', 'ma'] },
  { choices: { data: 'db' }, args: ['--touchstone', 'db'] },
  { choices: { parameter: 'z' }, args: ['--parameter', 'z'] },
  { choices: { unit: 'ghz' }, args: ['--frequency-unit', 'ghz'] },
  { choices: { metadata: true }, args: ['--metadata'] },
  { choices: { analyzer: 'QZ-18' }, args: ['--analyzer', 'QZ-18'] },
];

// The last archive names no analyzer, so that the analyzer chosen decides
// its points; carried over, it takes the one before's, in the page's
// session as in each run of lobeset2s1p.
function makeFolder(parent) {
  const folder = path.join(parent, 'out');
  fs.mkdirSync(folder);
  fixture.makeArchive(path.join(folder, 'k02.lobeset'), 2, 33);
  fixture.makeArchive(path.join(folder, 'k09.lobeset'), 9, 27);
  fixture.makeArchive(path.join(folder, 'z-unnamed.lobeset'), 7, 21, '--anonymous');
  return folder;
}

async function showChoices(page, wanted) {
  for (const part of ['file', 'data', 'parameter', 'unit']) {
    // Values and the rest are greyed out for CSV: set them before the file.
    if (part === 'file') continue;
    await page.select(`#output-${part}`, wanted[part]);
  }
  if (await page.$eval('#output-metadata', (e) => e.checked) !== wanted.metadata) await page.click('#output-metadata');
  await page.select('#output-file', wanted.file);
  await page.select('#analyzer', wanted.analyzer);
  // Stored once the module has it in effect.
  const { analyzer, ...format } = wanted;
  await page.waitForFunction((expected) => {
    const stored = JSON.parse(window.localStorage.getItem('convertLobeset.Output') || '{}');
    return JSON.stringify(stored.format) === JSON.stringify(expected.format) && (stored.analyzer || '') === expected.analyzer;
  }, { timeout: 30000 }, { format, analyzer });
}

async function convertFolder(page, session, folder) {
  const downloads = fixture.scratchFolder();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  const before = await page.evaluate(() => document.body.dataset.converted || '0');
  await page.click('#clear');
  await (await page.$('#pick-folder')).uploadFile(folder);
  await page.waitForFunction(() => document.querySelectorAll('#archives option').length > 0);
  await page.click('#select-all');
  await page.click('#convert');
  await page.waitForFunction((n) => document.body.dataset.converted === String(Number(n) + 1), { timeout: 60000 }, before);
  const zipFile = await waitForDownload(downloads, 30000);
  const unpacked = unzipSync(fs.readFileSync(zipFile));
  const files = new Map(Object.keys(unpacked).sort().map((name) => [name, Buffer.from(unpacked[name])]));
  return { zipName: path.basename(zipFile), files, failures: [] };
}

test('each output layout gives lobeset2s1p\'s bytes with the same options, and the choice is kept', async (t) => {
  const parent = fixture.scratchFolder();
  const folder = makeFolder(parent);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    const session = await browser.target().createCDPSession();
    await page.goto(`file://${fixture.paths.page}`);
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });

    let last = null;
    for (const layout of LAYOUTS) {
      const wanted = { ...DEFAULTS, ...layout.choices };
      const native = fixture.convertNatively(parent, 'out', undefined, layout.args);
      assert.deepEqual(native.failures, [], layout.args.join(' '));
      await showChoices(page, wanted);
      const converted = await convertFolder(page, session, folder);
      assert.equal(converted.zipName, layout.zip || 'out-s1p.zip');
      await t.test(layout.args.join(' '), () => fixture.assertSameResults(converted, native));
      last = { wanted, native };
    }

    await page.reload();
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
    const shown = await page.evaluate(() => ({
      file: document.querySelector('#output-file').value,
      data: document.querySelector('#output-data').value,
      parameter: document.querySelector('#output-parameter').value,
      unit: document.querySelector('#output-unit').value,
      metadata: document.querySelector('#output-metadata').checked,
      analyzer: document.querySelector('#analyzer').value,
    }));
    assert.deepEqual(shown, last.wanted);
    fixture.assertSameResults(await convertFolder(page, session, folder), last.native);

    // CSV greys out what only Touchstone files have.
    await page.select('#output-file', 'csv');
    await page.waitForFunction(() => document.querySelector('#output-unit').disabled);
    assert.deepEqual(await page.$$eval('#output .touchstone-only', (controls) => controls.map((c) => c.disabled)),
      [true, true, true, true]);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});
