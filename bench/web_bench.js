// Browser edition benchmark: a 10^6-point archive converted in headless
// Chromium (page opened from disk, Convert clicked, until the .s1p download
// is complete) against lobeset2s1p -j 1 on the same machine, and the time
// from selecting the archive to its preview drawn. Each run opens the page
// afresh, as a user would; the worker's steps are shown beside the totals
// (convert: the module's whole call, of which read: waiting for the File's
// bytes, copyOut: handing the Touchstone file's pieces to the browser;
// finish: the Blob of those pieces).
//
//   node bench/web_bench.js [BUILD_DIR] [WEB_BUILD_DIR] [POINTS] [RUNS]
//   (defaults: build/release build/web 1000000 3; needs npm ci in web/)
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require(path.join(__dirname, '..', 'web', 'node_modules', 'puppeteer-core'));

const [buildDir = 'build/release', webBuildDir = 'build/web', points = '1000000', runs = '3'] = process.argv.slice(2);
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'lobeset-web-bench-'));
const archive = path.join(scratch, 'big.lobeset');
execFileSync(path.join(buildDir, 'tests', 'support', 'make_lobeset'), ['--kind', '2', '--points', points, '--start', '1000000', '--stop', '60000000', archive]);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function nativeSeconds() {
  const out = path.join(scratch, 'native');
  fs.mkdirSync(out, { recursive: true });
  const started = process.hrtime.bigint();
  execFileSync(path.join(buildDir, 'cli', 'lobeset2s1p'), ['-q', '-j', '1', '-o', out, archive]);
  return Number(process.hrtime.bigint() - started) / 1e9;
}

function waitForFile(folder) {
  return new Promise((resolve) => {
    const look = () => {
      const done = fs.readdirSync(folder).filter((name) => !name.endsWith('.crdownload'));
      if (done.length > 0) resolve(path.join(folder, done[0])); else setTimeout(look, 5);
    };
    look();
  });
}

async function browserRun(browser) {
  const downloads = fs.mkdtempSync(path.join(scratch, 'downloads-'));
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  const page = await browser.newPage();
  await page.goto(`file://${path.resolve(webBuildDir, 'web', 'page', 'index.html')}`);
  await page.waitForSelector('body[data-ready="true"]');
  await (await page.$('#pick-files')).uploadFile(archive);
  await page.waitForFunction(() => document.querySelectorAll('#archives option').length === 1);

  // Preview: from the selection to both plots and the Smith chart drawn.
  let started = Date.now();
  await page.select('#archives', '0');
  await page.waitForSelector('#preview[data-state="shown"]', { timeout: 120000 });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  const previewSeconds = (Date.now() - started) / 1000;

  started = Date.now();
  await page.click('#convert');
  const file = await waitForFile(downloads);
  const convertSeconds = (Date.now() - started) / 1000;
  const workerSeconds = Number(await page.$eval('body', (b) => b.dataset.lastConvertMilliseconds)) / 1000;
  const convertSteps = JSON.parse(await page.$eval('body', (b) => b.dataset.lastConvertSteps));
  const previewSteps = JSON.parse(await page.$eval('body', (b) => b.dataset.lastPreviewSteps));
  const sameBytes = fs.readFileSync(file).equals(fs.readFileSync(path.join(scratch, 'native', 'big.s1p')));
  await page.close();
  return { previewSeconds, convertSeconds, workerSeconds, sameBytes, convertSteps, previewSteps };
}

(async () => {
  const nativeTimes = [];
  for (let i = 0; i < Number(runs); i++) nativeTimes.push(nativeSeconds());
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, userDataDir: path.join(scratch, 'profile'),
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
    defaultViewport: { width: 1400, height: 980 },
  });
  const results = [];
  try {
    for (let i = 0; i < Number(runs); i++) results.push(await browserRun(browser));
  } finally {
    await browser.close();
  }
  const native = median(nativeTimes);
  const browserConvert = median(results.map((r) => r.convertSeconds));
  const preview = median(results.map((r) => r.previewSeconds));
  const worker = median(results.map((r) => r.workerSeconds));
  const steps = (which) => Object.keys(results[0][which])
    .map((step) => `${step} ${(median(results.map((r) => r[which][step])) / 1000).toFixed(3)} s`).join(', ');
  console.log(`${points} points, ${(fs.statSync(archive).size / 1e6).toFixed(1)} MB archive, median of ${runs}`);
  console.log(`lobeset2s1p -j 1:              ${native.toFixed(3)} s`);
  console.log(`browser Convert to download:   ${browserConvert.toFixed(3)} s  (${(browserConvert / native).toFixed(2)}x native)`);
  console.log(`  of which in the worker:       ${worker.toFixed(3)} s  (${(worker / native).toFixed(2)}x native; File to Touchstone bytes)`);
  console.log(`    steps: ${steps('convertSteps')}`);
  console.log(`browser preview drawn:         ${preview.toFixed(3)} s`);
  console.log(`    steps in the worker: ${steps('previewSteps')}`);
  console.log(`same bytes as lobeset2s1p:     ${results.every((r) => r.sameBytes) ? 'yes' : 'NO'}`);
  fs.rmSync(scratch, { recursive: true, force: true });
})();
