// What the module reads an archive from and hands a file to
// (module/page_streams.h): an archive's bytes in memory or a File's, read
// a piece at a time, and the file's pieces gathered into bytes or a Blob.

/**
 * @typedef {{size: number, readInto: (heap: () => Uint8Array, at: number, offset: number, length: number)
 *   => boolean | Promise<boolean>}} ArchiveSource
 * @typedef {{add: (view: Uint8Array) => void, finish: () => Uint8Array | Blob}} FileCollector
 */

// Where an archive's bytes come from: {size, readInto(heap, at, offset,
// length)}, which copies bytes [offset, offset + length) into `heap()` (the
// module's memory as a Uint8Array) from `at` on and returns (or resolves to)
// false when the source ends before; it throws what reading the file throws.
// Asked for no bytes, it makes sure the file is still there.
export function bytesSource(bytes) {
  return {
    size: bytes.length,
    readInto: (heap, at, offset, length) => {
      if (offset + length > bytes.length) return false;
      heap().set(bytes.subarray(offset, offset + length), at);
      return true;
    },
  };
}

// The buffer a File's stream is read into: reused from read to read (it
// comes back with each), since fresh memory is slow to fill the first time.
const STREAM_BUFFER_BYTES = 1 << 20;
// Bytes of a File read per slice where the browser cannot read its stream
// into a buffer of the page's.
const FILE_SLICE_BYTES = 4 << 20;

// A File or Blob (workers only). The reader asks for the header and the
// description in small pieces, then for the records in order, a megabyte at
// a time: those come from one stream of the File that is read on as long as
// the reads follow each other. The browser reads a stream into the page's
// buffer several times faster than it reads slices with FileReaderSync,
// whose failures, though, are the ones that name the cause: a stream that
// fails is asked again that way.
export function blobSource(blob) {
  let stream = null;  // {reader, offset}: where the open stream has got to
  let buffer = new ArrayBuffer(STREAM_BUFFER_BYTES);
  const readSlices = (heap, at, offset, length) => {
    const reader = new FileReaderSync();
    for (let done = 0; done < length; done += FILE_SLICE_BYTES) {
      const wanted = Math.min(FILE_SLICE_BYTES, length - done);
      const piece = reader.readAsArrayBuffer(blob.slice(offset + done, offset + done + wanted));
      if (piece.byteLength !== wanted) return false;
      heap().set(new Uint8Array(piece), at + done);
    }
    return true;
  };
  const openStream = (offset) => {
    try {
      return { reader: blob.slice(offset).stream().getReader({ mode: 'byob' }), offset };
    } catch (error) {
      return null;  // no byte stream in this browser
    }
  };
  const readStream = async (heap, at, offset, length) => {
    if (stream === null || stream.offset !== offset) {
      if (stream !== null) stream.reader.cancel().catch(() => {});
      stream = openStream(offset);
      if (stream === null) return readSlices(heap, at, offset, length);
    }
    let done = 0;
    while (done < length) {
      const { done: ended, value } = await stream.reader.read(
        new Uint8Array(buffer, 0, Math.min(buffer.byteLength, length - done)));
      if (ended) return false;
      heap().set(value, at + done);
      done += value.length;
      stream.offset += value.length;
      buffer = value.buffer;
    }
    return true;
  };
  // A File deleted, moved or on a stick unplugged since it was picked shows
  // as empty, and slices of it read as empty too: only reading the whole
  // File throws NotFoundError (its stream fails with a bare TypeError). Asked
  // of files that show as empty only, so the read costs nothing.
  const confirmPresent = async () => { await blob.arrayBuffer(); };
  return {
    size: blob.size,
    readInto: async (heap, at, offset, length) => {
      if (length === 0) {
        await confirmPresent();
        return true;
      }
      try {
        return await readStream(heap, at, offset, length);
      } catch (error) {
        stream = null;
        buffer = new ArrayBuffer(STREAM_BUFFER_BYTES);
        return readSlices(heap, at, offset, length);
      }
    },
  };
}

// Where a Touchstone file goes while the module writes it: add(view) keeps
// a copy of the next bytes (`view` shows them in the module's memory, gone
// after the call), finish() gives the file. By default one Uint8Array.
export function bytesCollector() {
  const parts = [];
  let size = 0;
  return {
    add: (view) => { parts.push(view.slice()); size += view.length; },
    finish: () => {
      if (parts.length === 1) return parts[0];
      const whole = new Uint8Array(size);
      let at = 0;
      for (const part of parts) { whole.set(part, at); at += part.length; }
      return whole;
    },
  };
}

// A Blob made of the pieces as they come (workers and pages): a file too
// large to hold in one array is still one file.
export function blobCollector() {
  const parts = [];
  return {
    add: (view) => { parts.push(new Blob([view])); },
    finish: () => new Blob(parts, { type: 'application/octet-stream' }),
  };
}
