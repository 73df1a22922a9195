// The module converts a folder to the same Touchstone files, and fails the
// same archives with the same texts, as lobeset2s1p -j 1: with the default
// calibration, and with a lab's profile imported into the page's form of it.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const fixture = require('./web_fixture.js');
const { parseParamsIni } = require('../../web/src/ini.js');

test('a mixed folder converts to the bytes and failures of lobeset2s1p -j 1', async () => {
  const parent = fixture.scratchFolder();
  fixture.makeMixedFolder(parent);
  const native = fixture.convertNatively(parent, 'mixed');
  const web = await fixture.convertInModule(await fixture.loadCore(), parent, 'mixed');
  fixture.assertSameResults(web, native);
  assert.equal(web.resultText, 'Something went wrong');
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
  const values = core.setCalibration(parseParamsIni(fixture.LAB_PROFILE));
  // The profile was read as the desktop reads it.
  assert.equal(values.Rswr, '75');
  assert.equal(values.LconQZ11, '12');
  assert.equal(values.CserQZ13, '2000');
  assert.equal(values.AllowCompConQZ13, '1');
  const web = await fixture.convertInModule(core, parent, 'mixed');
  fixture.assertSameResults(web, native);
  assert.match(web.files.get('k07.s1p').toString('latin1'), /# MHz S RI R 75\r\n/);
});
