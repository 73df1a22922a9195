// convertLobeset.html, the page as one file, opened from disk as a
// double-click opens it, with the browser offline: the sample archives
// convert to lobeset2s1p's bytes and failures, and the page asks for nothing
// but itself.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const { unzipSync } = require('fflate');
const fixture = require('./web_fixture.js');
const { launch, waitForDownload } = require('./chromium.js');

test('the one-file page converts the samples as lobeset2s1p does, offline, asking for nothing', async () => {
  const native = fixture.convertNatively(fixture.paths.source, 'samples');
  assert.ok(native.files.size >= 3 && native.failures.length >= 1, 'samples that convert and one that fails');
  const downloads = fixture.scratchFolder();
  const pageUrl = `file://${fixture.paths.singleFilePage}`;

  const browser = await launch();
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
    // Every request from the first on: the file itself, and blob: and data:
    // URLs, which never leave the browser, are all there may be.
    const requests = [];
    page.on('request', (request) => requests.push(request.url()));
    const failedRequests = [];
    page.on('requestfailed', (request) => failedRequests.push(request.url()));
    await page.setOfflineMode(true);
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });

    await page.goto(pageUrl);
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
    await (await page.$('#pick-folder')).uploadFile(path.join(fixture.paths.source, 'samples'));
    await page.waitForFunction(() => document.querySelectorAll('#archives option').length > 0);
    await page.click('#select-all');
    await page.click('#convert');
    await page.waitForFunction(() => document.body.dataset.converted === '1', { timeout: 60000 });

    const zipFile = await waitForDownload(downloads, 30000);
    assert.equal(path.basename(zipFile), 'samples-s1p.zip');
    const unpacked = unzipSync(fs.readFileSync(zipFile));
    const files = new Map(Object.keys(unpacked).sort().map((name) => [name, Buffer.from(unpacked[name])]));
    const failures = await page.$$eval('#failures li', (items) => items.map((item) => `samples/${item.textContent}`));
    fixture.assertSameResults({ files, failures }, native);

    // The preview draws too, with nothing beside the file to load.
    await page.click('#clear');
    await (await page.$('#pick-files')).uploadFile(path.join(fixture.paths.source, 'samples', 'dipole-40m.lobeset'));
    await page.waitForFunction(() => document.querySelectorAll('#archives option').length === 1);
    await page.select('#archives', '0');
    await page.waitForSelector('#preview[data-state="shown"]', { timeout: 30000 });

    const elsewhere = requests.filter((url) => url !== pageUrl && !/^(blob|data):/.test(url));
    assert.deepEqual(elsewhere, [], 'no request but the page itself');
    assert.deepEqual(failedRequests, [], 'no failed request');
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});
