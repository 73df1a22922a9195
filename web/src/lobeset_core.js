// The WebAssembly module's C interface as JavaScript calls. Shared by the
// page's worker and the node tests; nothing here decides a result, it only
// moves bytes and numbers in and out of the module's memory.
'use strict';

// The quantities of a preview point, in the order of the module's rows.
const POINT_FIELDS = ['frequencyMHz', 'R', 'X', 's11Re', 's11Im', 'gamma', 'swr', 'returnLossDb'];
// Pixel columns a preview is drawn on when the page does not say.
const PLOT_COLUMNS = 2000;

function pointAt(rows, index) {
  const point = { index };
  POINT_FIELDS.forEach((name, q) => { point[name] = rows[8 * index + q]; });
  return point;
}

// Frequency range and the number of points without a defined S11.
function sweepFacts(rows, count) {
  let lowMHz = Infinity;
  let highMHz = -Infinity;
  let undefinedCount = 0;
  for (let i = 0; i < count; i++) {
    const mhz = rows[8 * i];
    if (mhz < lowMHz) lowMHz = mhz;
    if (mhz > highMHz) highMHz = mhz;
    if (Number.isNaN(rows[8 * i + 5])) undefinedCount++;
  }
  return { lowMHz, highMHz, undefinedCount };
}

// The points to draw on `columns` pixel columns: all of them when there are
// no more than a few per column, else per column its first point and those
// where SWR, R and X are lowest and highest (return loss follows SWR), so
// that the lines reach every peak and dip, and the minimum-SWR point.
function plotPoints(rows, count, minimumIndex, columns) {
  let kept;
  if (count <= 4 * columns) {
    kept = Int32Array.from({ length: count }, (_, i) => i);
  } else {
    // SWR (6), R (1) and X (2) at their lowest and highest in each stretch.
    const stretch = Math.ceil(count / columns);
    const list = [];
    for (let start = 0; start < count; start += stretch) {
      const end = Math.min(count, start + stretch);
      const picks = [start];
      for (const q of [6, 1, 2]) {
        let low = -1;
        let high = -1;
        for (let i = start; i < end; i++) {
          const v = rows[8 * i + q];
          if (!Number.isFinite(v)) continue;
          if (low < 0 || v < rows[8 * low + q]) low = i;
          if (high < 0 || v > rows[8 * high + q]) high = i;
        }
        if (low >= 0) picks.push(low, high);
      }
      if (minimumIndex >= start && minimumIndex < end) picks.push(minimumIndex);
      picks.sort((a, b) => a - b);
      picks.forEach((i, k) => { if (k === 0 || i !== picks[k - 1]) list.push(i); });
    }
    kept = Int32Array.from(list);
  }
  const plot = { index: kept };
  POINT_FIELDS.forEach((name, q) => {
    const column = new Float64Array(kept.length);
    for (let k = 0; k < kept.length; k++) column[k] = rows[8 * kept[k] + q];
    plot[name] = column;
  });
  return plot;
}

// Bytes of a File copied into the module's memory per read: few reads (each
// one a round trip to the browser's file reading), and a large archive never
// exists twice in full.
const FILE_PIECE_BYTES = 16 << 20;

// Where an archive's bytes come from: {size, copyTo(heap, at)}, which copies
// them into `heap` (a Uint8Array) from `at` on, and throws what reading the
// file throws.
function bytesSource(bytes) {
  return { size: bytes.length, copyTo: (heap, at) => heap.set(bytes, at) };
}

// A File or Blob, read in pieces with the worker's synchronous reader.
function blobSource(blob) {
  return {
    size: blob.size,
    copyTo: (heap, at) => {
      const reader = new FileReaderSync();
      for (let offset = 0; offset < blob.size; offset += FILE_PIECE_BYTES) {
        const piece = reader.readAsArrayBuffer(blob.slice(offset, offset + FILE_PIECE_BYTES));
        heap.set(new Uint8Array(piece), at + offset);
      }
    },
  };
}

class LobesetCore {
  // `module` is what createLobesetModule() resolved to.
  constructor(module) {
    this.m = module;
    this.session = module._lobeset_session_new();
    // Milliseconds spent per step since the last reset, for the benchmark.
    this.timings = {};
  }

  timed(step, work) {
    const started = performance.now();
    try {
      return work();
    } finally {
      this.timings[step] = (this.timings[step] || 0) + performance.now() - started;
    }
  }

  withText(text, use) {
    const size = this.m.lengthBytesUTF8(text) + 1;
    const pointer = this.m._malloc(size);
    try {
      this.m.stringToUTF8(text, pointer, size);
      return use(pointer);
    } finally {
      this.m._free(pointer);
    }
  }

  text(pointer) { return this.m.UTF8ToString(pointer); }

  kind() { return this.m._lobeset_session_kind(this.session); }
  kindName(kind) { return this.text(this.m._lobeset_kind_name(kind)); }

  // The calibration records: [{key, integer}] in the desktop's load order.
  calibrationKeys() {
    const keys = [];
    const count = this.m._lobeset_calibration_count();
    for (let i = 0; i < count; i++) {
      keys.push({ key: this.text(this.m._lobeset_calibration_key(i)), integer: this.m._lobeset_calibration_is_integer(i) === 1 });
    }
    return keys;
  }

  // Sets the calibration from stored texts by key ({CconQZ11: "3.5", ...});
  // a key that is not there takes its default, as in the desktop's profile.
  // Returns the values as the desktop writes them back, by key.
  setCalibration(textsByKey) {
    this.m._lobeset_session_reset_calibration(this.session);
    const keys = this.calibrationKeys();
    for (const { key } of keys) {
      if (!Object.prototype.hasOwnProperty.call(textsByKey, key)) continue;
      this.withText(key, (keyPointer) =>
        this.withText(String(textsByKey[key]), (textPointer) =>
          this.m._lobeset_session_set_calibration(this.session, keyPointer, textPointer)));
    }
    const values = {};
    keys.forEach(({ key }, i) => { values[key] = this.text(this.m._lobeset_session_calibration_text(this.session, i)); });
    return values;
  }

  // The warnings of the values in effect that cannot make a valid Touchstone
  // file, in the profile's order, each naming the text stored for it in
  // `textsByKey` (the value's own for a key not there).
  calibrationWarnings(textsByKey) {
    const warnings = [];
    this.calibrationKeys().forEach(({ key }, i) => {
      const stored = Object.prototype.hasOwnProperty.call(textsByKey, key) ? String(textsByKey[key]) : null;
      const warning = stored === null
        ? this.text(this.m._lobeset_session_calibration_warning(this.session, i, 0))
        : this.withText(stored, (p) => this.text(this.m._lobeset_session_calibration_warning(this.session, i, p)));
      if (warning !== '') warnings.push(warning);
    });
    return warnings;
  }

  // Copies an archive into the module's memory: {at}, the address the
  // module takes over (0 when memory does not stretch that far), or
  // {failure} when the file could not be read (removed since it was picked).
  copyIn(source, displayPath) {
    const at = this.m._lobeset_buffer_new(source.size);
    if (at === 0) return { at };
    try {
      // Nothing runs in the module while the bytes come in: the heap's view
      // stays the one memory has after the allocation.
      source.copyTo(this.m.HEAPU8, at);
      return { at };
    } catch (error) {
      this.m._lobeset_buffer_free(at);
      const cause = error && error.name === 'NotFoundError' ? 'notFound' : 'unknown';
      return { failure: this.fileErrorMessage(cause, displayPath) };
    }
  }

  // Converts an archive (a bytesSource or blobSource), the kind carried over
  // in the session: {ok, message, data, kind, kindNamed}. `displayPath`
  // names the archive where a text names it. `keep(view)` makes data from
  // the file's bytes in the module's memory, which are gone after the call:
  // by default a Uint8Array of its own.
  convertSource(source, displayPath, keep = (view) => view.slice()) {
    const copied = this.timed('copyIn', () => this.copyIn(source, displayPath));
    if (copied.failure) return { ok: false, message: copied.failure, data: null, kind: this.kind(), kindNamed: false };
    const name = displayPath.split('/').pop();
    const c = this.timed('convert', () => this.withText(name, (archiveName) => this.withText(this.outputName(name),
      (outputName) => this.m._lobeset_session_convert(this.session, copied.at, source.size, archiveName, outputName))));
    try {
      const ok = this.m._lobeset_conversion_ok(c) === 1;
      const at = this.m._lobeset_conversion_data(c);
      return {
        ok,
        message: this.text(this.m._lobeset_conversion_message(c)),
        // The file's one copy out of the module's memory.
        data: ok ? this.timed('copyOut', () => keep(this.m.HEAPU8.subarray(at, at + this.m._lobeset_conversion_size(c))))
          : null,
        kind: this.m._lobeset_conversion_kind(c),
        kindNamed: this.m._lobeset_conversion_kind_named(c) === 1,
      };
    } finally {
      this.m._lobeset_conversion_free(c);
    }
  }

  // The preview of an archive (a bytesSource or blobSource): {ok, message, description, kind,
  // kindName, kindNamed, referenceOhms, pointCount, undefinedCount, lowMHz,
  // highMHz, minimum (a point, or null when no point has a finite SWR),
  // bands [{first, last, lowMHz, highMHz}], plot}. A point is {index,
  // frequencyMHz, R, X, s11Re, s11Im, gamma, swr, returnLossDb}; plot holds
  // the same quantities as arrays (index an Int32Array, the rest
  // Float64Arrays, copied once out of the module's memory) for the points
  // worth drawing on `columns` pixel columns (plotPoints). Every value is
  // the module's, unrounded.
  openSource(source, displayPath, columns = PLOT_COLUMNS) {
    const copied = this.timed('copyIn', () => this.copyIn(source, displayPath));
    if (copied.failure) return { ok: false, message: copied.failure };
    const s = this.timed('compute', () => this.m._lobeset_session_open(this.session, copied.at, source.size));
    try {
      const result = { ok: this.m._lobeset_sweep_ok(s) === 1, message: this.text(this.m._lobeset_sweep_message(s)) };
      if (!result.ok) return result;
      result.description = this.text(this.m._lobeset_sweep_description(s));
      result.kind = this.m._lobeset_sweep_kind(s);
      result.kindName = this.kindName(result.kind);
      result.kindNamed = this.m._lobeset_sweep_kind_named(s) === 1;
      result.referenceOhms = this.m._lobeset_sweep_reference_ohms(s);
      const count = this.m._lobeset_sweep_point_count(s);
      const first = this.m._lobeset_sweep_points(s) / 8;
      const rows = this.m.HEAPF64.subarray(first, first + 8 * count);
      result.pointCount = count;
      const minimumIndex = this.m._lobeset_sweep_minimum_index(s);
      this.timed('plotPoints', () => {
        Object.assign(result, sweepFacts(rows, count));
        result.minimum = minimumIndex >= 0 ? pointAt(rows, minimumIndex) : null;
        result.plot = plotPoints(rows, count, minimumIndex, columns);
      });
      result.bands = [];
      const bandCount = this.m._lobeset_sweep_band_count(s);
      for (let b = 0; b < bandCount; b++) {
        const at = this.m._lobeset_sweep_band(s, b) / 8;
        const [firstPoint, last, lowMHz, highMHz] = this.m.HEAPF64.slice(at, at + 4);
        result.bands.push({ first: firstPoint, last, lowMHz, highMHz });
      }
      return result;
    } finally {
      this.m._lobeset_sweep_free(s);
    }
  }

  convertBytes(bytes, displayPath = 'archive') { return this.convertSource(bytesSource(bytes), displayPath); }
  openBytes(bytes, displayPath = 'archive') { return this.openSource(bytesSource(bytes), displayPath); }
  // A File or Blob (workers only).
  convertBlob(blob, displayPath, keep) { return this.convertSource(blobSource(blob), displayPath, keep); }
  openBlob(blob, displayPath, columns) { return this.openSource(blobSource(blob), displayPath, columns); }

  compareNames(a, b) {
    return this.withText(a, (pa) => this.withText(b, (pb) => this.m._lobeset_compare_names(pa, pb)));
  }
  outputName(entryName) { return this.withText(entryName, (p) => this.text(this.m._lobeset_output_name(p))); }
  // cause: 'notFound', 'folder' (access denied) or anything else (unknown error).
  fileErrorMessage(cause, path) {
    const code = cause === 'notFound' ? 1 : cause === 'folder' ? 2 : 0;
    return this.withText(path, (p) => this.text(this.m._lobeset_file_error_message(code, p)));
  }
  batchResultText(anyFailed) { return this.text(this.m._lobeset_batch_result_text(anyFailed ? 1 : 0)); }
}

if (typeof module !== 'undefined' && module.exports) module.exports = { LobesetCore };
