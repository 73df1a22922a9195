// The module converts a folder to the same Touchstone files, and fails the
// same archives with the same texts, as lobeset2s1p -j 1: with the default
// calibration, and with a lab's profile imported into the page's form of it.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const fixture = require('./web_fixture.js');

test('a mixed folder converts to the bytes and failures of lobeset2s1p -j 1', async () => {
  const parent = fixture.scratchFolder();
  fixture.makeMixedFolder(parent);
  const native = fixture.convertNatively(parent, 'mixed');
  const web = await fixture.convertInModule(await fixture.loadCore(), parent, 'mixed');
  fixture.assertSameResults(web, native);
  // The status line the desktop shows for this folder: the result, the first
  // overwritten file, then the first archive with points that could not be
  // computed, in lobeset2s1p's words.
  assert.equal(native.notices.length, 1, `an archive read as another model: ${native.notices}`);
  assert.equal(web.statusText, 'Something went wrong same.lobesetb: overwrote same.s1p, converted from same.lobeset in this run ' +
    native.notices[0]);
  // The folder is what it is meant to be: these fail, shared names happened.
  assert.deepEqual(native.failures, [
    'mixed/huge-count.lobeset: Failed to open document.',
    'mixed/k05b-truncated.lobeset: Unexpected file format.',
    'mixed/odd-utf16.lobeset: Unexpected file format.',
    'mixed/sub.lobeset: Access to mixed/sub.lobeset was denied.',
    'mixed/twice.lobesetz: Unexpected file format.',
  ]);
  assert.ok(native.files.has('same.s1p') && native.files.has('twice.s1p'));
});

test('with a lab profile imported, the same bytes as lobeset2s1p --settings', async () => {
  const parent = fixture.scratchFolder();
  fixture.makeMixedFolder(parent);
  const profile = path.join(parent, 'lab.ini');
  fs.writeFileSync(profile, fixture.LAB_PROFILE);
  const native = fixture.convertNatively(parent, 'mixed', profile);
  const core = await fixture.loadCore();
  const values = core.setCalibration(core.calibrationTextsOfProfile(Buffer.from(fixture.LAB_PROFILE)));
  // The profile was read as the desktop reads it.
  assert.equal(values.Rswr, '75');
  assert.equal(values.LconQZ11, '12');
  assert.equal(values.CserQZ13, '2000');
  assert.equal(values.AllowCompConQZ13, '1');
  const web = await fixture.convertInModule(core, parent, 'mixed');
  fixture.assertSameResults(web, native);
  assert.match(web.files.get('k07.s1p').toString('latin1'), /# MHz S RI R 75\r\n/);
});

test('calibration values that cannot make a valid file: the warnings lobeset2s1p gives, and still the same bytes', async () => {
  const parent = fixture.scratchFolder();
  fixture.makeArchive(path.join(parent, 'one.lobeset'), 9, 21);
  const core = await fixture.loadCore();
  // Each Rswr the rule refuses, and a double beyond the range of a double
  // elsewhere; the integers and the other values are fine.
  for (const rswr of ['-50', '0', 'abc', '1e200', '1e999', '75']) {
    const profileText = `[Params]\nRswr=${rswr}\nCconQZ13=1e999\nCompConQZ11=abc\nUopen=-3\n`;
    const profile = path.join(parent, 'unusable.ini');
    fs.writeFileSync(profile, profileText);
    const { spawnSync } = require('node:child_process');
    const printed = spawnSync(fixture.paths.converter, ['--settings', profile, '--print-calibration'], { encoding: 'utf8' });
    assert.equal(printed.status, 0, printed.stderr);
    const nativeWarnings = printed.stderr.split('\n').filter((line) => line !== '').map((line) => line.replace(/^lobeset2s1p: /, ''));
    const texts = core.calibrationTextsOfProfile(Buffer.from(profileText));
    core.setCalibration(texts);
    const warnings = core.calibrationWarnings(texts);
    assert.deepEqual(warnings, nativeWarnings, `Rswr=${rswr}`);
    assert.ok(warnings.includes('CconQZ13 = 1e999 cannot make a valid Touchstone file.'));
    assert.equal(warnings.some((w) => w.startsWith('Rswr = ')), rswr !== '75');

    const native = fixture.convertNatively(parent, 'one.lobeset', profile);
    const web = await core.convertBytes(fs.readFileSync(path.join(parent, 'one.lobeset')), 'one.lobeset');
    assert.ok(web.ok, web.message);
    assert.ok(Buffer.from(web.data).equals(native.files.get('one.s1p')), `Rswr=${rswr}: the same bytes`);
  }
});

test('a name with control characters comes quoted from the module, as lobeset2s1p prints it', async () => {
  const parent = fixture.scratchFolder();
  fs.mkdirSync(path.join(parent, 'odd'));
  const name = 'zz\r\x1b[2KWell Done! 1 converted\x1b[8m.lobeset';
  fs.writeFileSync(path.join(parent, 'odd', name), 'xx');
  const native = fixture.convertNatively(parent, 'odd');
  const core = await fixture.loadCore();
  assert.deepEqual(native.failures, [`${core.quoteName(`odd/${name}`)}: Unexpected file format.`]);
  assert.equal(core.quoteName(name), "'zz'$'\\r\\033''[2KWell Done! 1 converted'$'\\033''[8m.lobeset'");
  assert.equal(core.quoteName('plain name.lobeset'), 'plain name.lobeset');
});
