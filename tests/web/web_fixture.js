// What the browser edition's tests share: where the programs are, a mixed
// folder of archives made by the project's archive writer, the native
// converter's results for a folder, and the module's results for the same.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const url = require('node:url');

function required(name) {
  const value = process.env[name];
  assert.ok(value, `${name} is not set (the test runs from CTest)`);
  return value;
}

const paths = {
  get module() { return path.join(required('LOBESET_WEB_BUILD_DIR'), 'web', 'lobeset_module.js'); },
  get page() { return path.join(required('LOBESET_WEB_BUILD_DIR'), 'web', 'page', 'index.html'); },
  get singleFilePage() { return path.join(required('LOBESET_WEB_BUILD_DIR'), 'web', 'convertLobeset.html'); },
  get converter() { return path.join(required('LOBESET_BUILD_DIR'), 'cli', 'lobeset2s1p'); },
  get makeLobeset() { return path.join(required('LOBESET_BUILD_DIR'), 'tests', 'support', 'make_lobeset'); },
  get fuzzSeeds() { return path.join(required('LOBESET_BUILD_DIR'), 'fuzz', 'seeds'); },
  source: path.resolve(__dirname, '..', '..'),
};

function scratchFolder() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'lobeset-web-'));
}

function makeArchive(file, kind, points, ...options) {
  execFileSync(paths.makeLobeset, ['--kind', String(kind), '--points', String(points), ...options, file]);
}

// A folder that holds what a user's folder may: every analyzer family, the
// first archive and some later ones naming no analyzer (the kind carries
// over, also across failures and an empty file), UTF-16 text and the long
// count, archives that fail (truncated, a huge count, an odd UTF-16 length,
// a subfolder named like an archive), entries whose Touchstone files share
// a name (the later file stays; a later failure leaves the earlier file),
// names that sort case-insensitively, and a file that is not listed.
function makeMixedFolder(parent, name = 'mixed') {
  const folder = path.join(parent, name);
  fs.mkdirSync(folder);
  const at = (file) => path.join(folder, file);
  makeArchive(at('a-first-unnamed.lobeset'), 9, 31, '--anonymous');
  for (let kind = 0; kind <= 12; kind++) makeArchive(at(`k${String(kind).padStart(2, '0')}.lobeset`), kind, 41 + kind);
  makeArchive(at('k02b-unnamed.lobeset'), 2, 17, '--anonymous');
  makeArchive(at('k04b-unnamed.lobeset'), 7, 17, '--anonymous');  // a direct-impedance sweep read as QZ-15
  makeArchive(at('K05a.lobeset'), 10, 23, '--utf16');
  makeArchive(at('k05b-truncated.lobeset'), 3, 40);
  fs.truncateSync(at('k05b-truncated.lobeset'), 2 + 56 * 20);
  makeArchive(at('k05c-unnamed.lobeset'), 8, 19, '--anonymous');  // still QZ-22, K05a's: the failure set nothing
  fs.writeFileSync(at('k06b-empty.lobeset'), '');
  makeArchive(at('k06c-unnamed.lobeset'), 11, 12, '--anonymous', '--long-count');
  makeArchive(at('k11-long.lobeset'), 11, 300, '--long-count', '--utf16');
  fs.copyFileSync(path.join(paths.source, 'fuzz/regressions/fuzz_sweep_archive/long_count_4g_minus_1'), at('huge-count.lobeset'));
  fs.copyFileSync(path.join(paths.source, 'fuzz/regressions/fuzz_sweep_archive/utf16_length32_4g_minus_2'), at('odd-utf16.lobeset'));
  fs.mkdirSync(at('sub.lobeset'));
  makeArchive(path.join(at('sub.lobeset'), 'inner.lobeset'), 7, 5);  // a folder chooser shows no empty folder
  makeArchive(at('same.lobeset'), 1, 25);
  makeArchive(at('same.lobesetb'), 12, 26);  // also same.s1p: this one stays
  makeArchive(at('twice.lobeset'), 8, 27);
  makeArchive(at('twice.lobesetz'), 8, 28);
  fs.truncateSync(at('twice.lobesetz'), 100);  // fails: twice.s1p stays the first one's
  makeArchive(at('readme.txt'), 7, 3);  // not listed: no ".lobeset" in its name
  return folder;
}

// A profile with values unlike the defaults, written as people write them.
const LAB_PROFILE = [
  '; calibration of the lab bench',
  '[General]',
  'Rswr=60',
  '[Params]',
  'CconQZ11=4.25',
  'LconQZ11=12abc',
  'CserQZ13=" 2e3"',
  'CompConQZ14=0',
  'CompConQZ11= +1 ',
  'AllowCompConQZ13=yes',
  'CconQZ18=2.75',
  'CconQZ22=1e-1',
  'LconQZ23=7.5',
  'Rswr=75',
  'Rup=47',
  'Uopen=1.9',
  '',
].join('\n');

// lobeset2s1p -j 1 over `folderName` inside `parent` (relative, so that the
// texts name it as the page does), with `options` added: {files: Map(name -> Buffer), failures:
// ["path: message"], notices: ["path: N of M points could not be computed (...)"]}.
function convertNatively(parent, folderName, settingsFile, options = []) {
  const out = path.join(scratchFolder(), 'native');
  fs.mkdirSync(out);
  const args = ['-j', '1', '-o', out];
  if (settingsFile) args.push('--settings', settingsFile);
  args.push(...options);
  const run = spawnSync(paths.converter, [...args, folderName], { cwd: parent, encoding: 'utf8' });
  assert.ok(run.status === 0 || run.status === 1, `lobeset2s1p: status ${run.status}: ${run.stderr}`);
  const files = new Map(fs.readdirSync(out).sort().map((name) => [name, fs.readFileSync(path.join(out, name))]));
  // The program names itself before each diagnostic, as other tools do.
  const lines = run.stderr.split('\n').map((line) => line.replace(/^lobeset2s1p: /, ''));
  const isPointNotice = (line) => / could not be computed \(/.test(line);
  const failures = lines
    // Notes on carried kinds, overwritten files and points that could not be
    // computed, and the summary, are no failures.
    .filter((line) => line !== '' && !line.includes('names no known analyzer') && !isPointNotice(line) &&
      !/: overwrote .*, converted from .* in this run$/.test(line) && !/^(Well Done!|Something went wrong)/.test(line));
  return { files, failures, notices: lines.filter(isPointNotice), summary: run.stderr.trim().split('\n').pop() };
}

// The folder's entries as the desktop lists them: names with ".lobeset",
// files and subfolders, in the core's name order.
function listFolder(core, parent, folderName) {
  const folder = path.join(parent, folderName);
  const entries = fs.readdirSync(folder, { withFileTypes: true })
    .filter((dirent) => dirent.name.includes('.lobeset'))
    .map((dirent) => ({ name: dirent.name, path: `${folderName}/${dirent.name}`, isFolder: dirent.isDirectory() }));
  return entries.sort((a, b) => core.compareNames(a.name, b.name));
}

// The page's own sources are ES modules.
function importPageSource(name) {
  return import(url.pathToFileURL(path.join(paths.source, 'web/src', name)).href);
}

async function loadCore() {
  const createLobesetModule = require(paths.module);
  const { LobesetCore } = await importPageSource('lobeset_core.js');
  return new LobesetCore(await createLobesetModule());
}

// The module's batch over the folder: files by name (Buffers) and failures
// in the native form.
async function convertInModule(core, parent, folderName) {
  const { bytesSource } = await importPageSource('page_streams.js');
  const entries = listFolder(core, parent, folderName);
  const result = await core.runBatch(entries, (entry) => bytesSource(fs.readFileSync(path.join(parent, entry.path))));
  const files = new Map([...result.files].sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0))
    .map(([name, data]) => [name, Buffer.from(data)]));
  const failures = result.failures.map(({ name, message }) => `${folderName}/${name}: ${message}`);
  return { files, failures, statusText: result.statusText };
}

function assertSameResults(web, native) {
  assert.deepEqual([...web.files.keys()], [...native.files.keys()], 'the same Touchstone files');
  for (const [name, bytes] of native.files) {
    assert.ok(web.files.get(name).equals(bytes), `${name}: the module's bytes differ from lobeset2s1p's`);
  }
  assert.deepEqual(web.failures, native.failures, 'the same failures, in order, with the same texts');
}

// Chooses the archive at `index` of the page's list and waits until its
// preview, and not the one before, is shown.
async function previewArchive(page, index) {
  const before = await page.evaluate(() => (window.previewView.sweep ? window.previewView.sweep.id : 0));
  await page.select('#archives', String(index));
  await page.waitForFunction((id) => document.querySelector('#preview').dataset.state === 'shown' &&
    window.previewView.sweep.id !== id, { timeout: 30000 }, before);
}

module.exports = {
  paths, importPageSource, scratchFolder, makeArchive, makeMixedFolder, LAB_PROFILE, convertNatively, listFolder, loadCore,
  convertInModule, assertSameResults, previewArchive,
};
