// The page in Debian's Chromium, headless, opened from disk: a mixed folder
// through the folder chooser, Convert, the .zip against lobeset2s1p's
// files, the failure list against its texts, a preview drawn with the
// readout at the minimum, the list and status after Convert, a lab profile
// imported and kept over a reload, no failed request or console error, and
// no network request once the page has loaded. Saves the screenshot the
// README shows.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const test = require('node:test');
const { unzipSync } = require('fflate');
const fixture = require('./web_fixture.js');
const { launch, waitForDownload } = require('./chromium.js');

// Whether a canvas has anything drawn on it.
function drawnPixels(page, selector) {
  return page.$$eval(selector, (canvases) => canvases.map((canvas) => {
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let drawn = 0;
    for (let i = 3; i < pixels.length; i += 4) if (pixels[i] !== 0) drawn++;
    return drawn;
  }));
}

test('the page converts a folder as lobeset2s1p does, previews a sweep and stays offline', async () => {
  const parent = fixture.scratchFolder();
  const folder = fixture.makeMixedFolder(parent);
  const native = fixture.convertNatively(parent, 'mixed');
  const downloads = fixture.scratchFolder();

  const browser = await launch();
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    // From the first request on: a page opened from disk has nothing to ask
    // for that is not there (an icon, say).
    page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
    const failedRequests = [];
    page.on('requestfailed', (request) => failedRequests.push(request.url()));
    let loaded = false;
    const requestsAfterLoad = [];
    page.on('request', (request) => {
      // blob: and data: URLs never leave the browser.
      if (loaded && !/^(blob|data):/.test(request.url())) requestsAfterLoad.push(request.url());
    });
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });

    await page.goto(`file://${fixture.paths.page}`);
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
    loaded = true;
    // Headless Chromium asks for no favicon by itself, so the icon is checked
    // as the browser would use it: inline, and an image the page's policy lets
    // it draw.
    const icon = await page.evaluate(() => {
      const link = document.querySelector('link[rel="icon"]');
      if (!link) return null;
      const image = new Image();
      image.src = link.href;
      return image.decode().then(() => ({ href: link.href, width: image.naturalWidth }),
        (error) => ({ href: link.href, error: String(error) }));
    });
    assert.ok(icon && icon.href.startsWith('data:'), `an icon of the page's own: ${JSON.stringify(icon)}`);
    assert.ok(icon.width > 0, `the icon draws: ${JSON.stringify(icon)}`);

    const chooser = await page.$('#pick-folder');
    await chooser.uploadFile(folder);
    await page.waitForFunction(() => document.querySelectorAll('#archives option').length > 0);
    const listed = await page.$$eval('#archives option', (options) => options.map((o) => o.textContent));
    const core = await fixture.loadCore();
    assert.deepEqual(listed, fixture.listFolder(core, parent, 'mixed').map((e) => e.name), 'the desktop list order');

    await page.click('#select-all');
    await page.click('#convert');
    await page.waitForFunction(() => /Well Done!|Something went wrong/.test(document.querySelector('#status').textContent),
      { timeout: 60000 });
    const zipFile = await waitForDownload(downloads, 30000);
    assert.equal(path.basename(zipFile), 'mixed-s1p.zip');
    const unpacked = unzipSync(fs.readFileSync(zipFile));
    const files = new Map(Object.keys(unpacked).sort().map((name) => [name, Buffer.from(unpacked[name])]));
    const failures = await page.$$eval('#failures li', (items) => items.map((item) => `mixed/${item.textContent}`));
    fixture.assertSameResults({ files, failures }, native);
    // After the result, as in the desktop's status bar, the first overwritten
    // file, then the first archive with points that could not be computed,
    // in lobeset2s1p's words.
    assert.equal(native.notices.length, 1, `an archive read as another model: ${native.notices}`);
    assert.equal(await page.$eval('#status', (e) => e.textContent),
      'Something went wrong same.lobesetb: overwrote same.s1p, converted from same.lobeset in this run ' +
      `${native.notices[0]} — saved as mixed-s1p.zip`);

    // As the desktop's list after Convert: the archives that failed, in list
    // order, and Select All cleared.
    const { bytesSource } = await fixture.importPageSource('page_streams.js');
    const inModule = await core.runBatch(fixture.listFolder(core, parent, 'mixed'),
      (entry) => bytesSource(fs.readFileSync(path.join(parent, entry.path))));
    const failedNames = inModule.failures.map(({ name }) => name);
    assert.ok(failedNames.length > 0 && failedNames.length < listed.length, `some failed: ${failedNames}`);
    assert.deepEqual(await page.$$eval('#archives option', (options) => options.map((o) => o.textContent)), failedNames);
    assert.equal(await page.$eval('#select-all', (e) => e.checked), false);
    assert.equal(await page.$eval('#convert', (e) => e.disabled), false, 'the failed ones can be tried again');

    await page.click('#clear');
    await (await page.$('#pick-folder')).uploadFile(folder);
    await page.waitForFunction((count) => document.querySelectorAll('#archives option').length === count, {}, listed.length);

    // The preview of one archive, next to what the module computes for it.
    const index = listed.indexOf('k08.lobeset');
    await page.select('#archives', String(index));
    await page.waitForSelector('#preview[data-state="shown"]', { timeout: 30000 });
    const sweep = await core.openBytes(fs.readFileSync(path.join(folder, 'k08.lobeset')));
    assert.ok(sweep.minimum);
    const minimumMHz = sweep.minimum.frequencyMHz;
    const minimumText = await page.$eval('#preview .minimum', (e) => e.textContent);
    assert.match(minimumText, new RegExp(`^Minimum SWR ${sweep.minimum.swr.toFixed(2)} at ${minimumMHz.toFixed(3).replace('.', '\\.')}`));
    const readout = await page.$eval('#preview .readout', (e) => e.textContent);
    assert.ok(readout.startsWith(`${minimumMHz.toFixed(3)}`), `the readout shows the minimum: ${readout}`);
    assert.equal(await page.$eval('#preview .analyzer', (e) => e.textContent), 'QZ-19');
    const plots = await drawnPixels(page, '#preview .plots canvas');
    assert.ok(plots.length >= 2 && plots.every((n) => n > 1000), `both plots drawn: ${plots}`);
    const [smith] = await drawnPixels(page, '#preview .smith');
    assert.ok(smith > 1000, 'the Smith chart is drawn');

    // A failed archive's preview says why.
    await page.select('#archives', String(listed.indexOf('k05b-truncated.lobeset')));
    await page.waitForSelector('#preview[data-state="failed"]', { timeout: 30000 });
    assert.equal(await page.$eval('#preview .analyzer', (e) => e.textContent), 'Unexpected file format.');

    await page.select('#archives', String(index));
    await page.waitForSelector('#preview[data-state="shown"]', { timeout: 30000 });
    await page.screenshot({ path: path.join(fixture.paths.source, 'docs', 'web-screenshot.png') });

    // A lab's profile imported in the calibration panel stays in the
    // browser: after a reload (a new session, QZ-11 again) the folder
    // converts to the bytes of lobeset2s1p --settings with that profile.
    const profile = path.join(parent, 'lab.ini');
    fs.writeFileSync(profile, fixture.LAB_PROFILE);
    const nativeLab = fixture.convertNatively(parent, 'mixed', profile);
    await page.click('#calibration summary');
    await (await page.$('#calibration .import')).uploadFile(profile);
    await page.waitForFunction(() => document.querySelector('#calibration input[name="Rswr"]').value === '75');
    loaded = false;  // the reload loads the page's own files again
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
    loaded = true;
    assert.equal(await page.$eval('#calibration input[name="LconQZ11"]', (e) => e.value), '12');
    const labDownloads = fixture.scratchFolder();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: labDownloads });
    await (await page.$('#pick-folder')).uploadFile(folder);
    await page.waitForFunction(() => document.querySelectorAll('#archives option').length > 0);
    await page.click('#select-all');
    await page.click('#convert');
    await page.waitForFunction(() => document.body.dataset.converted === '1', { timeout: 60000 });
    const labZip = unzipSync(fs.readFileSync(await waitForDownload(labDownloads, 30000)));
    const labFiles = new Map(Object.keys(labZip).sort().map((name) => [name, Buffer.from(labZip[name])]));
    const labFailures = await page.$$eval('#failures li', (items) => items.map((item) => `mixed/${item.textContent}`));
    fixture.assertSameResults({ files: labFiles, failures: labFailures }, nativeLab);

    assert.deepEqual(requestsAfterLoad, [], 'no network request after the page loaded');
    assert.deepEqual(failedRequests, [], 'no failed request');
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});

// An archive that names no analyzer, alone: carried over from the start
// (QZ-11) no point can be computed, and the status says so; with QZ-18
// chosen it converts to lobeset2s1p --analyzer QZ-18's bytes, and the choice
// is still there after a reload.
test('the analyzer chosen for archives that name none is used and kept', async () => {
  const parent = fixture.scratchFolder();
  const folder = path.join(parent, 'old');
  fs.mkdirSync(folder);
  fixture.makeArchive(path.join(folder, 'unnamed.lobeset'), 7, 21, '--anonymous');
  const nativeOut = fixture.scratchFolder();
  execFileSync(fixture.paths.converter, ['-q', '--analyzer', 'QZ-18', '-o', nativeOut, 'old/unnamed.lobeset'], { cwd: parent });

  const browser = await launch();
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    const session = await browser.target().createCDPSession();
    await page.goto(`file://${fixture.paths.page}`);
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
    assert.equal(await page.$eval('#analyzer', (e) => e.value), '');

    const convertOnce = async (downloads) => {
      await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
      const before = await page.evaluate(() => document.body.dataset.converted || '0');
      await page.click('#clear');
      await (await page.$('#pick-folder')).uploadFile(folder);
      await page.waitForFunction(() => document.querySelectorAll('#archives option').length > 0);
      await page.click('#select-all');
      await page.click('#convert');
      await page.waitForFunction((n) => document.body.dataset.converted === String(Number(n) + 1), { timeout: 60000 }, before);
      return fs.readFileSync(await waitForDownload(downloads, 30000));
    };
    const carried = await convertOnce(fixture.scratchFolder());
    assert.equal(await page.$eval('#status', (e) => e.textContent), 'Well Done! old/unnamed.lobeset: all 21 points could ' +
      'not be computed (written as 0 0); the archive probably comes from another analyzer model — saved as unnamed.s1p');

    await page.select('#analyzer', 'QZ-18');
    await page.waitForFunction(() => /as QZ-18, as chosen/.test(document.querySelector('#kind').textContent));
    const chosen = await convertOnce(fixture.scratchFolder());
    assert.equal(await page.$eval('#status', (e) => e.textContent), 'Well Done! — saved as unnamed.s1p');
    assert.ok(chosen.equals(fs.readFileSync(path.join(nativeOut, 'unnamed.s1p'))), 'the bytes of lobeset2s1p --analyzer QZ-18');
    assert.ok(!chosen.equals(carried));

    await page.reload();
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
    assert.equal(await page.$eval('#analyzer', (e) => e.value), 'QZ-18');
    await page.select('#analyzer', '');
    await page.waitForFunction(() => /until one names another/.test(document.querySelector('#kind').textContent));
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});

// Drops `paths` (files and folders) on the page as the system's file manager
// would, through Chromium's own drag-and-drop input.
async function dropFiles(page, paths) {
  const session = await page.createCDPSession();
  const data = { items: [], files: paths, dragOperationsMask: 1 };
  for (const type of ['dragEnter', 'dragOver', 'drop']) {
    await session.send('Input.dispatchDragEvent', { type, x: 300, y: 400, data });
  }
  await session.detach();
}

test('dropped folders and files are listed as the desktop lists them; unusable calibration values are warned about', async () => {
  const parent = fixture.scratchFolder();
  const folder = fixture.makeMixedFolder(parent);
  const loose = path.join(parent, 'loose-one.lobeset');
  fixture.makeArchive(loose, 3, 12);
  const core = await fixture.loadCore();
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    // Opened from disk, where Chromium's older file entries cannot read a
    // dropped folder.
    await page.goto(`file://${fixture.paths.page}`);
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });

    await dropFiles(page, [folder, loose]);
    const expected = [...fixture.listFolder(core, parent, 'mixed'), { name: 'loose-one.lobeset', path: 'loose-one.lobeset' }]
      .sort((a, b) => core.compareNames(a.name, b.name));
    await page.waitForFunction((count) => document.querySelectorAll('#archives option').length === count,
      { timeout: 30000 }, expected.length);
    const listed = await page.$$eval('#archives option', (options) => options.map((o) => ({ name: o.textContent, path: o.title })));
    assert.deepEqual(listed, expected.map(({ name, path: entryPath }) => ({ name, path: entryPath })));

    // The dropped archives convert: the one that was dropped by itself, and
    // the subfolder named like an archive fails as in the folder chooser.
    await page.select('#archives', String(listed.findIndex((e) => e.name === 'loose-one.lobeset')),
      String(listed.findIndex((e) => e.name === 'sub.lobeset')));
    await page.click('#convert');
    await page.waitForFunction(() => document.body.dataset.converted === '1', { timeout: 60000 });
    assert.deepEqual(await page.$$eval('#failures li', (items) => items.map((item) => item.textContent)),
      ['sub.lobeset: Access to mixed/sub.lobeset was denied.']);

    // A profile whose reference resistance and one value cannot make a
    // valid file: the desktop's warnings, in the panel and beside Convert.
    const profile = path.join(parent, 'unusable.ini');
    fs.writeFileSync(profile, '[Params]\nRswr=-50\nCconQZ13=1e999\n');
    await (await page.$('#calibration .import')).uploadFile(profile);
    const warnings = ['CconQZ13 = 1e999 cannot make a valid Touchstone file.', 'Rswr = -50 cannot make a valid Touchstone file.'];
    await page.waitForFunction(() => !document.querySelector('#calibration-warnings').hidden, { timeout: 30000 });
    assert.deepEqual(await page.$$eval('#calibration-warnings li', (items) => items.map((i) => i.textContent)), warnings);
    assert.deepEqual(await page.$$eval('#calibration .warnings li', (items) => items.map((i) => i.textContent)), warnings);
    // Kept as written, so that a reload warns the same.
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
    assert.deepEqual(await page.$$eval('#calibration-warnings li', (items) => items.map((i) => i.textContent)), warnings);
    assert.equal(await page.$eval('#calibration input[name="CconQZ13"]', (e) => e.value), '1e999');
    await page.click('#calibration summary');
    await page.click('#calibration .reset');
    await page.waitForFunction(() => document.querySelector('#calibration-warnings').hidden, { timeout: 30000 });
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});

test('an exported profile gives lobeset2s1p the values the page shows and uses', async () => {
  const folder = fixture.scratchFolder();
  const downloads = fixture.scratchFolder();
  // A quoted value with line breaks that read as a section and a key of
  // their own if they reached the file as they are.
  const crafted = path.join(folder, 'crafted.conf');
  fs.writeFileSync(crafted, '[Params]\nCconQZ19="1e999\\n[Params]\\nCconQZ11=77"\nLconQZ11="8\\r\\n[Params]\\r\\nRswr=99"\n');
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.goto(`file://${fixture.paths.page}`);
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
    await page.click('#calibration summary');
    await (await page.$('#calibration .import')).uploadFile(crafted);
    await page.waitForFunction(() => document.querySelector('#calibration input[name="LconQZ11"]').value === '8',
      { timeout: 30000 });
    // The switches are checkboxes: on is the 1 a profile keeps.
    const shown = Object.fromEntries(await page.$$eval('#calibration input[name]',
      (inputs) => inputs.map((input) => [input.name, input.type === 'checkbox' ? (input.checked ? '1' : '0') : input.value])));
    assert.equal(shown.CconQZ11, '3.5');
    assert.equal(shown.CconQZ19, '1e999');
    assert.equal(shown.Rswr, '50');

    await page.click('#calibration .export');
    const exported = await waitForDownload(downloads, 30000);
    const lines = fs.readFileSync(exported, 'utf8').split('\n').filter((line) => line !== '');
    assert.deepEqual(lines.filter((line) => line.startsWith('[')), ['[Params]']);
    const { spawnSync } = require('node:child_process');
    const printed = spawnSync(fixture.paths.converter, ['--settings', exported, '--print-calibration'], { encoding: 'utf8' });
    assert.equal(printed.status, 0, printed.stderr);
    const read = Object.fromEntries([...printed.stdout.matchAll(/^(\w+) = (\S+) \((stored[^)]*)\)$/gm)]
      .map((m) => [m[1], { value: m[2], how: m[3] }]));
    assert.equal(Object.keys(read).length, Object.keys(shown).length, printed.stdout);
    for (const [key, text] of Object.entries(shown)) {
      // An overlong number has no shorter text; it is used, and said to be unusable, on both sides.
      if (key === 'CconQZ19') {
        assert.deepEqual(read[key], { value: 'inf', how: 'stored, not usable' });
      } else {
        assert.equal(read[key].value, text, key);
      }
    }
    assert.equal(printed.stderr, 'CconQZ19 = 1e999 cannot make a valid Touchstone file.\n');
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});

test('the page stays responsive and shows progress while a large batch converts', async () => {
  const parent = fixture.scratchFolder();
  const folder = path.join(parent, 'large');
  fs.mkdirSync(folder);
  const archives = 8;
  for (let i = 0; i < archives; i++) fixture.makeArchive(path.join(folder, `sweep${i}.lobeset`), i % 4, 150000);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.goto(`file://${fixture.paths.page}`);
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
    await (await page.$('#pick-folder')).uploadFile(folder);
    await page.waitForFunction((count) => document.querySelectorAll('#archives option').length === count, {}, archives);
    await page.click('#select-all');

    // The main thread's timer ticks and every status text shown, with when.
    await page.evaluate(() => {
      window.watch = { ticks: [], statuses: [] };
      const tick = () => {
        window.watch.ticks.push(performance.now());
        if (!window.watch.stopped) setTimeout(tick, 10);
      };
      tick();
      new MutationObserver(() => window.watch.statuses.push([performance.now(), document.querySelector('#status').textContent]))
        .observe(document.querySelector('#status'), { childList: true, characterData: true, subtree: true });
    });
    const started = await page.evaluate(() => performance.now());
    await page.click('#convert');
    await page.waitForFunction(() => document.body.dataset.converted === '1', { timeout: 120000 });
    const { ticks, statuses } = await page.evaluate(() => {
      window.watch.stopped = true;
      return window.watch;
    });
    const finished = statuses[statuses.length - 1][0];
    assert.equal(statuses[statuses.length - 1][1], 'Well Done! — saved as large-s1p.zip');
    assert.equal(await page.$$eval('#archives option', (options) => options.length), 0, 'none failed, none left');

    // Progress: the count of archives done, shown while the batch runs.
    const shown = statuses.map(([, text]) => text);
    const halfway = shown.filter((text) => /^Converting [1-7]\/8\.\.\.$/.test(text));
    assert.ok(halfway.length >= 1, `progress shown between the first and the last archive: ${JSON.stringify(shown)}`);

    // The main thread was never held for the whole conversion: its timer
    // kept firing, with no gap anywhere near the batch's length.
    const during = ticks.filter((t) => t > started && t < finished);
    const gaps = during.slice(1).map((t, i) => t - during[i]);
    const longestGap = Math.max(during[0] - started, finished - during[during.length - 1], ...gaps);
    assert.ok(during.length >= 5, `${during.length} timer ticks in ${Math.round(finished - started)} ms of converting`);
    assert.ok(longestGap < (finished - started) / 2,
      `the main thread stood still for ${Math.round(longestGap)} of ${Math.round(finished - started)} ms`);
  } finally {
    await browser.close();
  }
});

// Two archives of one name chosen from two folders: one file, the later
// one's, and the status line says what the desktop's says. A file chosen and
// then deleted fails as the other front ends fail a missing archive, in the
// preview and in Convert, and nothing is downloaded.
test('the page tells of a file replaced by a later one of the same name, and of a file gone before Convert', async () => {
  const parent = fixture.scratchFolder();
  for (const [folder, kind] of [['A', 2], ['B', 9]]) {
    fs.mkdirSync(path.join(parent, folder));
    fixture.makeArchive(path.join(parent, folder, 'x.lobeset'), kind, 20);
  }
  const native = fixture.convertNatively(parent, path.join('B', 'x.lobeset'));
  const gone = path.join(parent, 'stick', 'lost.lobeset');
  fs.mkdirSync(path.dirname(gone));
  fixture.makeArchive(gone, 3, 20);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    const session = await browser.target().createCDPSession();
    const downloads = fixture.scratchFolder();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.goto(`file://${fixture.paths.page}`);
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });

    await (await page.$('#pick-files')).uploadFile(path.join(parent, 'A', 'x.lobeset'), path.join(parent, 'B', 'x.lobeset'));
    await page.waitForFunction(() => document.querySelectorAll('#archives option').length === 2);
    await page.click('#select-all');
    await page.click('#convert');
    await page.waitForFunction(() => document.body.dataset.converted === '1', { timeout: 60000 });
    assert.equal(await page.$eval('#status', (e) => e.textContent),
      'Well Done! x.lobeset: overwrote x.s1p, converted from x.lobeset in this run — saved as x.s1p');
    const downloaded = await waitForDownload(downloads, 30000);
    assert.equal(path.basename(downloaded), 'x.s1p');
    assert.ok(fs.readFileSync(downloaded).equals(native.files.get('x.s1p')), 'the later archive\'s file');

    await page.click('#clear');
    const noDownloads = fixture.scratchFolder();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: noDownloads });
    await (await page.$('#pick-files')).uploadFile(gone);
    await page.waitForFunction(() => document.querySelectorAll('#archives option').length === 1);
    fs.rmSync(path.dirname(gone), { recursive: true });
    await page.select('#archives', '0');
    await page.waitForSelector('#preview[data-state="failed"]', { timeout: 30000 });
    assert.equal(await page.$eval('#preview .analyzer', (e) => e.textContent), 'lost.lobeset was not found.');
    await page.click('#convert');
    await page.waitForFunction(() => document.body.dataset.converted === '2', { timeout: 60000 });
    assert.equal(await page.$eval('#status', (e) => e.textContent), 'Something went wrong');
    assert.deepEqual(await page.$$eval('#failures li', (items) => items.map((item) => item.textContent)),
      ['lost.lobeset: lost.lobeset was not found.']);
    assert.deepEqual(await page.$$eval('#archives option', (options) => options.map((o) => o.textContent)), ['lost.lobeset']);
    await new Promise((resolve) => { setTimeout(resolve, 1000); });
    assert.deepEqual(fs.readdirSync(noDownloads), [], 'nothing downloaded');
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});
