// The preview of a sweep whose values lie above 2 GB in the module's memory
// (33,554,431 points at 64 bytes each, beside the reader's buffers): every
// address the module hands back is read unsigned, so the rows found there
// are those of the archive's points. Minutes and about 4 GB of memory: run
// on request with the huge tests (ctest -C Huge -L huge).
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const fixture = require('./web_fixture.js');

const POINTS = 33554431;
// The long count form: 0xFFFF, then the 32-bit count; records of 56 bytes.
const RECORDS_AT = 6;
const RECORD_BYTES = 56;

// An archive file read as the page reads a File: into the module's memory
// at the address it gives.
function fileSource(file) {
  const fd = fs.openSync(file, 'r');
  return {
    size: fs.fstatSync(fd).size,
    readInto: (heap, at, offset, length) => {
      assert.ok(at >= 0, `the module's buffer at ${at}`);
      return fs.readSync(fd, heap(), at, length, offset) === length;
    },
  };
}

// An archive of the one record `index` of `file`, with its description.
function singlePointArchive(file, index) {
  const whole = fs.openSync(file, 'r');
  const record = Buffer.alloc(RECORD_BYTES);
  fs.readSync(whole, record, 0, RECORD_BYTES, RECORDS_AT + RECORD_BYTES * index);
  const descriptionAt = RECORDS_AT + RECORD_BYTES * POINTS;
  const description = Buffer.alloc(fs.fstatSync(whole).size - descriptionAt);
  fs.readSync(whole, description, 0, description.length, descriptionAt);
  fs.closeSync(whole);
  return Buffer.concat([Buffer.from([1, 0]), record, description]);
}

test('a preview above 2 GB of the module\'s memory holds the archive\'s points', async () => {
  const folder = fixture.scratchFolder();
  const file = path.join(folder, 'long.lobeset');
  try {
    fixture.makeArchive(file, 6, POINTS);
    const core = await fixture.loadCore();
    const sweep = await core.openSource(fileSource(file), 'long.lobeset');
    assert.ok(sweep.ok, sweep.message);
    assert.equal(sweep.pointCount, POINTS);
    assert.ok(sweep.minimum);
    // The first, a middle, the last drawn point and the minimum are the
    // module's values of those records, as a one-point archive of each has them.
    const pointOf = (plot, k) => {
      const point = {};
      for (const name of Object.keys(plot)) point[name] = plot[name][k];
      return point;
    };
    const plot = sweep.plot;
    const drawn = [0, plot.index.length >> 1, plot.index.length - 1].map((k) => pointOf(plot, k));
    assert.equal(drawn[2].index, POINTS - 1);
    for (const point of [...drawn, sweep.minimum]) {
      const single = await core.openBytes(singlePointArchive(file, point.index), 'single.lobeset');
      assert.ok(single.ok, single.message);
      assert.deepEqual(point, { ...pointOf(single.plot, 0), index: point.index }, `point ${point.index}`);
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
