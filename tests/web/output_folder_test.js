// Writing into a folder the user chose, through a folder kept in memory
// that behaves as the browser's: files land under their own names with
// their bytes, no temporary file is left, a file there is replaced, and a
// write that fails leaves the old file and names the cause.
'use strict';

const assert = require('node:assert/strict');
const test = require('node:test');
const fixture = require('./web_fixture.js');

function domError(name, message) {
  const error = new Error(message);
  error.name = name;
  return error;
}

// {files: Map(name -> Uint8Array)} with the directory handle's calls used;
// `withMove` false is a browser without FileSystemFileHandle.move,
// `moveReplaces` false one whose move refuses a name that is taken, and
// `failWrite` makes the writes of that name fail.
function memoryFolder({ withMove = true, moveReplaces = true, failWrite = null } = {}) {
  const files = new Map();
  const closed = [];  // the names written, in order
  const folder = {
    name: 'memory',
    files,
    closed,
    async getFileHandle(name, { create } = {}) {
      if (!files.has(name)) {
        if (!create) throw domError('NotFoundError', `${name} is not there`);
        files.set(name, new Uint8Array(0));
      }
      let current = name;
      const handle = {
        async createWritable() {
          const pieces = [];
          return {
            async write(data) {
              if (failWrite && current.startsWith(failWrite)) throw domError('QuotaExceededError', 'the disk is full');
              pieces.push(new Uint8Array(data instanceof Blob ? await data.arrayBuffer() : data));
            },
            // As the browser's: nothing reaches the file before close.
            async close() {
              files.set(current, Buffer.concat(pieces));
              closed.push(current);
            },
            async abort() {},
          };
        },
      };
      if (withMove) {
        handle.move = async (newName) => {
          if (files.has(newName) && !moveReplaces) throw domError('InvalidModificationError', `${newName} is there`);
          files.set(newName, files.get(current));
          files.delete(current);
          current = newName;
        };
      }
      return handle;
    },
    async removeEntry(name) {
      if (!files.delete(name)) throw domError('NotFoundError', `${name} is not there`);
    },
  };
  return folder;
}

const bytes = (text) => new TextEncoder().encode(text);
const contents = (folder) => Object.fromEntries([...folder.files].map(([name, data]) => [name, Buffer.from(data).toString()]));

test('files are written through a temporary name, replacing what is there, with and without move', async () => {
  const { writeFilesToFolder } = await fixture.importPageSource('output_folder.js');
  for (const options of [{}, { moveReplaces: false }, { withMove: false }]) {
    const folder = memoryFolder(options);
    folder.files.set('b.s1p', bytes('old'));
    const result = await writeFilesToFolder(folder, [['a.s1p', bytes('one')], ['b.s1p', new Blob(['two'])]]);
    assert.deepEqual(result, { written: ['a.s1p', 'b.s1p'], failed: null }, JSON.stringify(options));
    assert.deepEqual(contents(folder), { 'a.s1p': 'one', 'b.s1p': 'two' }, JSON.stringify(options));
    // Moved into place where the browser can move; written in place where not.
    const inPlace = folder.closed.filter((name) => name === 'a.s1p' || name === 'b.s1p');
    assert.deepEqual(inPlace, options.withMove === false ? ['a.s1p', 'b.s1p'] : [], JSON.stringify(options));
  }
});

test('a write that fails leaves the file that was there and stops with its cause', async () => {
  const { writeFilesToFolder } = await fixture.importPageSource('output_folder.js');
  const folder = memoryFolder({ failWrite: 'b.s1p' });
  folder.files.set('b.s1p', bytes('old'));
  const result = await writeFilesToFolder(folder, [['a.s1p', bytes('one')], ['b.s1p', bytes('two')], ['c.s1p', bytes('three')]]);
  assert.deepEqual(result, { written: ['a.s1p'], failed: { name: 'b.s1p', message: 'QuotaExceededError: the disk is full' } });
  assert.deepEqual(contents(folder), { 'a.s1p': 'one', 'b.s1p': 'old' });
});
