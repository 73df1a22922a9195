// The fuzz targets' seeds and every input that ever failed them, through the
// module's entry points: archives convert as lobeset2s1p converts them and
// open with the same outcome, and number texts read as the desktop reads its
// profile.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const fixture = require('./web_fixture.js');

function inputsOf(target) {
  const folders = [path.join(fixture.paths.fuzzSeeds, target), path.join(fixture.paths.source, 'fuzz/regressions', target)];
  return folders.flatMap((folder) => fs.readdirSync(folder).map((name) => ({ name, file: path.join(folder, name) })));
}

test('archive seeds and regressions: same files and failures as lobeset2s1p, and opening agrees', async () => {
  const parent = fixture.scratchFolder();
  const folder = path.join(parent, 'fuzz');
  fs.mkdirSync(folder);
  for (const target of ['fuzz_sweep_archive', 'fuzz_archive_streaming']) {
    for (const { name, file } of inputsOf(target)) {
      const listed = name.includes('.lobeset') ? name : `${name}.lobeset`;
      fs.copyFileSync(file, path.join(folder, `${target}-${listed}`));
    }
  }
  const core = await fixture.loadCore();
  fixture.assertSameResults(await fixture.convertInModule(core, parent, 'fuzz'), fixture.convertNatively(parent, 'fuzz'));

  for (const name of fs.readdirSync(folder)) {
    const bytes = fs.readFileSync(path.join(folder, name));
    const converted = await core.convertBytes(bytes);
    const opened = await core.openBytes(bytes);
    assert.equal(opened.ok, converted.ok, name);
    assert.equal(opened.message, converted.message, name);
    if (!opened.ok) continue;
    const dataLines = Buffer.from(converted.data).toString('latin1').split('\r\n').length - 1 - 3;
    assert.equal(opened.pointCount, dataLines, `${name}: a preview point per data line`);
  }
});

// Texts an INI line carries unchanged.
const plainText = (text) => /^[0-9A-Za-z.+\-]*$/.test(text);

test('number text seeds and regressions read as the desktop reads them, and print stably', async () => {
  const core = await fixture.loadCore();
  const doubleKeys = core.calibrationKeys().filter((k) => !k.integer).map((k) => k.key);
  const texts = inputsOf('fuzz_number_text').map(({ file }) => fs.readFileSync(file, 'latin1'));

  // Every text the profile format can hold, against lobeset2s1p's reading.
  const plain = texts.filter(plainText).slice(0, doubleKeys.length);
  assert.ok(plain.length > 0);
  const stored = Object.fromEntries(plain.map((text, i) => [doubleKeys[i], text]));
  const profile = path.join(fixture.scratchFolder(), 'numbers.ini');
  fs.writeFileSync(profile, ['[Params]', ...Object.entries(stored).map(([k, v]) => `${k}=${v}`), ''].join('\n'));
  const { spawnSync } = require('node:child_process');
  const printed = spawnSync(fixture.paths.converter, ['--settings', profile, '--print-calibration'], { encoding: 'utf8' });
  assert.equal(printed.status, 0, printed.stderr);
  const nativeValues = Object.fromEntries([...printed.stdout.matchAll(/^(\w+) = (\S+) \((?:stored|default)[^)]*\)$/gm)].map((m) => [m[1], m[2]]));
  const webValues = core.setCalibration(stored);
  for (const key of Object.keys(stored)) {
    // A number beyond the range of a double is kept as it was written.
    if (/^-?inf$/.test(nativeValues[key])) {
      assert.ok(webValues[key] !== '' && stored[key].includes(webValues[key]), `${key}=${stored[key]}`);
    } else {
      assert.equal(webValues[key], nativeValues[key], `${key}=${stored[key]}`);
    }
  }

  // Every text: what is written back reads back as itself, and holds nothing
  // but a number.
  for (const text of texts) {
    const once = core.setCalibration({ CconQZ11: text }).CconQZ11;
    const twice = core.setCalibration({ CconQZ11: once }).CconQZ11;
    assert.ok(plainText(once), JSON.stringify(text));
    const subnormal = Math.abs(Number(once)) < 2.2250738585072014e-308 && Number(once) !== 0;
    if (!subnormal) assert.equal(twice, once, JSON.stringify(text));
  }
});
