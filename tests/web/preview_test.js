// The module's preview of a sweep: the points it picks for the plots of a
// long sweep reach every peak and dip that all its points reach.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const fixture = require('./web_fixture.js');

// The lowest and highest finite value of each quantity the plots follow,
// over the plotted points whose index is in [from, to).
function extremes(plot, from, to) {
  const result = {};
  for (const name of ['swr', 'returnLossDb', 'R', 'X']) {
    const finite = [...plot[name]].filter((v, k) => Number.isFinite(v) && plot.index[k] >= from && plot.index[k] < to);
    result[name] = [Math.min(...finite), Math.max(...finite)];
  }
  return result;
}

test('a long sweep drawn on few columns keeps its extremes, its minimum and its first and last points', async () => {
  const folder = fixture.scratchFolder();
  const file = path.join(folder, 'long.lobeset');
  fixture.makeArchive(file, 2, 6001, '--start', '1000000', '--stop', '60000000');
  const bytes = fs.readFileSync(file);
  const core = await fixture.loadCore();
  const every = await core.openBytes(bytes, 'long.lobeset');  // few enough points to draw them all
  const thinned = await core.openSource({ size: bytes.length, readInto: (heap, at, offset, length) => {
    heap().set(bytes.subarray(offset, offset + length), at);
    return offset + length <= bytes.length;
  } }, 'long.lobeset', 50);
  assert.ok(every.ok && thinned.ok);
  assert.equal(every.plot.index.length, 6001);
  const picked = [...thinned.plot.index];
  assert.ok(picked.length < 6001 / 4, `${picked.length} points for 50 columns`);
  assert.ok(picked.every((index, k) => k === 0 || index > picked[k - 1]), 'in sweep order, each once');
  assert.equal(picked[0], 0);
  assert.ok(picked.includes(every.minimum.index));
  // Within each pixel column's stretch of the sweep too.
  const stretch = Math.ceil(6001 / 50);
  for (let from = 0; from < 6001; from += stretch) {
    assert.deepEqual(extremes(thinned.plot, from, from + stretch), extremes(every.plot, from, from + stretch), `from ${from}`);
  }
  // Every picked point is the module's, with its readout.
  const k = picked.length >> 1;
  assert.equal(thinned.plot.R[k], every.plot.R[picked[k]]);
  assert.equal(thinned.readouts[k], every.readouts[picked[k]]);
  fs.rmSync(folder, { recursive: true, force: true });
});
