// The WebAssembly module's C interface as JavaScript calls. Shared by the
// page's worker and the node tests; nothing here decides a result, it only
// moves bytes and numbers in and out of the module's memory.
'use strict';

// The quantities of a preview point, in the order of the module's rows.
const POINT_FIELDS = ['frequencyMHz', 'R', 'X', 's11Re', 's11Im', 'gamma', 'swr', 'returnLossDb'];
const PLOT_POINTS = 20000;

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

function plotPoints(rows, count, minimumIndex) {
  let kept;
  if (count <= PLOT_POINTS) {
    kept = Int32Array.from({ length: count }, (_, i) => i);
  } else {
    // SWR (6), R (1) and X (2) at their lowest and highest in each stretch.
    const stretch = Math.ceil(count / (PLOT_POINTS / 7));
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

class LobesetCore {
  // `module` is what createLobesetModule() resolved to.
  constructor(module) {
    this.m = module;
    this.session = module._lobeset_session_new();
    this.nextFile = 1;
    module.FS.mkdir('/in');
    module.FS.mkdir('/out');
    // Touchstone files are written in pieces of about 1 MB into memory files
    // that grow by an eighth beyond 1 MB, copying everything each time: a
    // large file would be copied dozens of times. A file grows at once to
    // the size expected of it (a data line takes about half the bytes of
    // its record), else to double.
    this.expectedFileSize = 0;
    const MEMFS = module.FS.filesystems.MEMFS;
    const expand = MEMFS.expandFileStorage;
    MEMFS.expandFileStorage = (node, capacity) =>
      expand(node, Math.max(capacity, this.expectedFileSize, 2 * (node.contents ? node.contents.length : 0)));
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

  // Converts the archive at `inputPath` of the module's file system, the
  // kind carried over in the session: {ok, message, data (Uint8Array), kind,
  // kindNamed}. Texts name the archive `displayPath`.
  convertPath(inputPath, displayPath, archiveSize = 0) {
    const FS = this.m.FS;
    this.expectedFileSize = Math.ceil(archiveSize * 0.5) + 4096;
    const outputPath = `/out/${this.nextFile++}.s1p`;
    const c = this.withText(inputPath, (input) => this.withText(outputPath, (output) =>
      this.m._lobeset_session_convert(this.session, input, output)));
    try {
      const ok = this.m._lobeset_conversion_ok(c) === 1;
      const result = {
        ok,
        message: this.text(this.m._lobeset_conversion_message(c)).split(inputPath).join(displayPath),
        data: ok ? this.takeFile(outputPath) : null,
        kind: this.m._lobeset_conversion_kind(c),
        kindNamed: this.m._lobeset_conversion_kind_named(c) === 1,
      };
      return result;
    } finally {
      this.m._lobeset_conversion_free(c);
      this.expectedFileSize = 0;
      if (FS.analyzePath(outputPath).exists) FS.unlink(outputPath);
    }
  }

  // The bytes of a memory file, in an array of their own (the file's grows
  // in steps and holds spare room).
  takeFile(path) {
    const node = this.m.FS.lookupPath(path).node;
    return node.contents.slice(0, node.usedBytes);
  }

  // The preview of the archive at `path`: {ok, message, description, kind,
  // kindName, kindNamed, referenceOhms, pointCount, undefinedCount, lowMHz,
  // highMHz, minimum (a point, or null when no point has a finite SWR),
  // bands [{first, last, lowMHz, highMHz}], plot}. A point is {index,
  // frequencyMHz, R, X, s11Re, s11Im, gamma, swr, returnLossDb}; plot holds
  // the same quantities as arrays (index an Int32Array, the rest
  // Float64Arrays) for the points worth drawing: every point of a sweep of
  // up to PLOT_POINTS, else per stretch of the sweep its first point and
  // those where SWR, R and X are lowest and highest, so that no peak or dip
  // is lost from the plots. Every value is the module's, unrounded.
  openPath(path, displayPath) {
    const s = this.withText(path, (p) => this.m._lobeset_session_open(this.session, p));
    try {
      const result = { ok: this.m._lobeset_sweep_ok(s) === 1, message: this.text(this.m._lobeset_sweep_message(s)).split(path).join(displayPath) };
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
      Object.assign(result, sweepFacts(rows, count));
      const minimumIndex = this.m._lobeset_sweep_minimum_index(s);
      result.minimum = minimumIndex >= 0 ? pointAt(rows, minimumIndex) : null;
      result.plot = plotPoints(rows, count, minimumIndex);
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

  // An archive's bytes as a file of the module's memory file system, which
  // takes the array over instead of copying it.
  withBytesFile(bytes, use) {
    const path = `/in/${this.nextFile++}`;
    this.m.FS.writeFile(path, bytes, { canOwn: true });
    try {
      return use(path);
    } finally {
      this.m.FS.unlink(path);
    }
  }
  convertBytes(bytes, displayPath = 'archive') { return this.withBytesFile(bytes, (p) => this.convertPath(p, displayPath, bytes.length)); }
  openBytes(bytes, displayPath = 'archive') { return this.withBytesFile(bytes, (p) => this.openPath(p, displayPath)); }

  // A File or Blob, mounted read-only (workers only): the reader takes its
  // bytes piece by piece, never the whole file at once.
  withBlobFile(blob, use) {
    const FS = this.m.FS;
    const folder = `/in/${this.nextFile++}`;
    FS.mkdir(folder);
    FS.mount(FS.filesystems.WORKERFS, { blobs: [{ name: 'archive', data: blob }] }, folder);
    try {
      return use(`${folder}/archive`);
    } finally {
      FS.unmount(folder);
      FS.rmdir(folder);
    }
  }
  convertBlob(blob, displayPath) { return this.withBlobFile(blob, (p) => this.convertPath(p, displayPath, blob.size)); }
  openBlob(blob, displayPath) { return this.withBlobFile(blob, (p) => this.openPath(p, displayPath)); }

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
