// The WebAssembly module's C interface as JavaScript calls. Shared by the
// page's worker and the node tests; nothing here decides a result, it only
// moves bytes and numbers in and out of the module's memory.
// The quantities of a preview point, in the order of the module's rows.
const POINT_FIELDS = ['frequencyMHz', 'R', 'X', 's11Re', 's11Im', 'gamma', 'swr', 'returnLossDb'];
// Pixel columns a preview is drawn on when the page does not say.
const PLOT_COLUMNS = 2000;

function pointAt(rows, index) {
  const point = { index };
  POINT_FIELDS.forEach((name, q) => { point[name] = rows[8 * index + q]; });
  return point;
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

export class LobesetCore {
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
  // Every model's display name, in the kinds' order.
  kindNames() { return Array.from({ length: this.m._lobeset_kind_count() }, (_, kind) => this.kindName(kind)); }
  // The model for archives that name none, by display name (case ignored);
  // anything else is the kind carried over. Returns the kind, or -1.
  setAnalyzer(name) {
    const kind = name ? this.withText(name, (pointer) => this.m._lobeset_kind_with_name(pointer)) : -1;
    this.m._lobeset_session_set_analyzer(this.session, kind);
    return kind;
  }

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
  // Returns the texts a profile keeps for the values, by key: as the desktop
  // writes them back, a number beyond the range of a double as it was
  // written ("1e999"), never more than the number.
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
    keys.forEach(({ key }, i) => {
      const text = (stored) => this.text(this.m._lobeset_session_calibration_text(this.session, i, stored));
      values[key] = Object.prototype.hasOwnProperty.call(textsByKey, key)
        ? this.withText(String(textsByKey[key]), text) : text(0);
    });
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

  // Room for the texts, freed once the promise of `use(pointers)` settles.
  async withTexts(texts, use) {
    const pointers = [];
    try {
      for (const text of texts) {
        const size = this.m.lengthBytesUTF8(text) + 1;
        pointers.push(this.m._malloc(size));
        this.m.stringToUTF8(text, pointers[pointers.length - 1], size);
      }
      return await use(...pointers);
    } finally {
      pointers.forEach((pointer) => this.m._free(pointer));
    }
  }

  async timedAsync(step, work) {
    const started = performance.now();
    try {
      return await work();
    } finally {
      this.timings[step] = (this.timings[step] || 0) + performance.now() - started;
    }
  }

  // Calls the module's `name` with `args` (numbers), where it reads the
  // archive of `source` and hands on a file to `collector`
  // (page_streams.h); resolves to what it returns. A failure of the file's
  // reading is the module's to word: the cause goes back as a code.
  async streaming(source, collector, name, args) {
    this.m.lobesetReadArchive = async (at, offset, length) => {
      const started = performance.now();
      try {
        return (await source.readInto(() => this.m.HEAPU8, at, offset, length)) ? 0 : 3;
      } catch (error) {
        return error && error.name === 'NotFoundError' ? 1 : 2;
      } finally {
        this.timings.read = (this.timings.read || 0) + performance.now() - started;
      }
    };
    this.m.lobesetTakeOutput = (view) => {
      const started = performance.now();
      try {
        collector.add(view);
        return 1;
      } catch (error) {
        return 0;  // no room for it: the module's "Disk full" text
      } finally {
        this.timings.copyOut = (this.timings.copyOut || 0) + performance.now() - started;
      }
    };
    try {
      return await this.m.ccall(name, 'number', args.map(() => 'number'), args, { async: true });
    } finally {
      delete this.m.lobesetReadArchive;
      delete this.m.lobesetTakeOutput;
    }
  }

  // Converts an archive (a bytesSource or blobSource), the kind carried over
  // in the session: resolves to {ok, message, data, kind, kindNamed, notice}
  // (notice: what to say of points that could not be computed, or "").
  // `displayPath` names the archive where a text names it. `collector`
  // (bytesCollector, blobCollector) makes data from the file's pieces as
  // the module writes them; its result is given only when the conversion
  // succeeds.
  async convertSource(source, displayPath, collector = bytesCollector()) {
    const name = displayPath.split('/').pop();
    const c = await this.timedAsync('convert', () => this.withTexts([displayPath, name, this.outputName(name)],
      (path, archiveName, outputName) => this.streaming(source, collector, 'lobeset_session_convert',
        [this.session, source.size, path, archiveName, outputName])));
    try {
      const ok = this.m._lobeset_conversion_ok(c) === 1;
      return {
        ok,
        message: this.text(this.m._lobeset_conversion_message(c)),
        data: ok ? this.timed('finish', () => collector.finish()) : null,
        kind: this.m._lobeset_conversion_kind(c),
        kindNamed: this.m._lobeset_conversion_kind_named(c) === 1,
        notice: this.text(this.m._lobeset_conversion_notice(c)),
      };
    } finally {
      this.m._lobeset_conversion_free(c);
    }
  }

  // The preview of an archive (a bytesSource or blobSource): resolves to {ok, message, description, kind,
  // kindName, kindNamed, referenceOhms, pointCount, minimum (a point, or null
  // when no point has a finite SWR), bands [{first, last, lowMHz, highMHz}],
  // plot, texts, readouts}. A point is {index, frequencyMHz, R, X, s11Re,
  // s11Im, gamma, swr, returnLossDb}; plot holds the same quantities as
  // arrays (index an Int32Array, the rest Float64Arrays, copied once out of
  // the module's memory) for the points worth drawing on `columns` pixel
  // columns (plotPoints). Every value is the module's, unrounded. texts are
  // the module's words for the sweep, as the desktop shows them: {analyzer,
  // minimum, bands, undefined, minimumReadout}; readouts the cursor's readout
  // of each plotted point.
  async openSource(source, displayPath, columns = PLOT_COLUMNS) {
    const noOutput = { add: () => { throw new Error('a preview writes no file'); } };
    const s = await this.timedAsync('compute', () => this.withTexts([displayPath], (path) =>
      this.streaming(source, noOutput, 'lobeset_session_open', [this.session, source.size, path])));
    try {
      const result = { ok: this.m._lobeset_sweep_ok(s) === 1, message: this.text(this.m._lobeset_sweep_message(s)) };
      if (!result.ok) return result;
      result.description = this.text(this.m._lobeset_sweep_description(s));
      result.kind = this.m._lobeset_sweep_kind(s);
      result.kindName = this.kindName(result.kind);
      result.kindNamed = this.m._lobeset_sweep_kind_named(s) === 1;
      result.referenceOhms = this.m._lobeset_sweep_reference_ohms(s);
      // Addresses (and sizes) come back as signed 32-bit numbers: those at
      // 2 GB and above are read unsigned.
      const count = this.m._lobeset_sweep_point_count(s) >>> 0;
      const first = (this.m._lobeset_sweep_points(s) >>> 0) / 8;
      const rows = this.m.HEAPF64.subarray(first, first + 8 * count);
      result.pointCount = count;
      const minimumIndex = this.m._lobeset_sweep_minimum_index(s);
      this.timed('plotPoints', () => {
        result.minimum = minimumIndex >= 0 ? pointAt(rows, minimumIndex) : null;
        result.plot = plotPoints(rows, count, minimumIndex, columns);
      });
      result.bands = [];
      const bandCount = this.m._lobeset_sweep_band_count(s) >>> 0;
      for (let b = 0; b < bandCount; b++) {
        const at = (this.m._lobeset_sweep_band(s, b) >>> 0) / 8;
        const [firstPoint, last, lowMHz, highMHz] = this.m.HEAPF64.slice(at, at + 4);
        result.bands.push({ first: firstPoint, last, lowMHz, highMHz });
      }
      result.texts = {
        analyzer: this.text(this.m._lobeset_sweep_analyzer_text(s)),
        minimum: this.text(this.m._lobeset_sweep_minimum_text(s)),
        bands: this.text(this.m._lobeset_sweep_band_text(s)),
        undefined: this.text(this.m._lobeset_sweep_undefined_text(s)),
        minimumReadout: this.text(this.m._lobeset_sweep_minimum_readout(s)),
      };
      result.readouts = this.timed('readouts', () => this.cursorTexts(s, result.plot.index));
      return result;
    } finally {
      this.m._lobeset_sweep_free(s);
    }
  }

  // The module's cursor readouts of the sweep's points at `indices` (an
  // Int32Array), before the sweep is freed.
  cursorTexts(sweep, indices) {
    if (indices.length === 0) return [];
    const pointer = this.m._malloc(indices.byteLength);
    if (pointer === 0) return [];
    try {
      this.m.HEAP32.set(indices, pointer >>> 2);
      const joined = this.text(this.m._lobeset_sweep_cursor_texts(sweep, pointer, indices.length));
      return joined === '' ? [] : joined.split('\n');
    } finally {
      this.m._free(pointer);
    }
  }

  // Converts list entries ([{name, path, isFolder}], list order) with the
  // module's batch (lobeset_web.h), which names, keeps and reports the files
  // as the desktop's Convert does; this only hands it each archive's bytes:
  // sourceOf(entry) gives a bytesSource or blobSource, makeCollector() what
  // makes one file's data. Resolves to {files: [[name, data]] as the batch
  // leaves them, failures: [{name, message}] in list order, converted:
  // [name], statusText}.
  async runBatch(entries, sourceOf, makeCollector = bytesCollector, onProgress = null) {
    const batch = this.m._lobeset_batch_new(this.session);
    try {
      for (const entry of entries) {
        this.withText(entry.name, (name) => this.withText(entry.path, (entryPath) =>
          this.m._lobeset_batch_add(batch, name, entryPath, entry.isFolder ? 1 : 0)));
      }
      const data = [];
      const failures = [];
      const converted = [];
      for (let i = 0; i < entries.length; i++) {
        const entry = entries[i];
        const source = entry.isFolder ? bytesSource(new Uint8Array(0)) : sourceOf(entry);  // a folder is not read
        const collector = makeCollector();
        const ok = await this.timedAsync('convert', () =>
          this.streaming(source, collector, 'lobeset_batch_convert', [this.session, batch, i, source.size]));
        if (ok === 1) {
          data[i] = this.timed('finish', () => collector.finish());
          delete data[this.m._lobeset_batch_replaced(batch, i)];  // its file is gone
          converted.push(entry.name);
        } else {
          failures.push({ name: entry.name, message: this.text(this.m._lobeset_batch_failure(batch, i)) });
        }
        if (onProgress) onProgress(i + 1, entries.length);
      }
      const files = [];
      const count = this.m._lobeset_batch_file_count(batch);
      for (let k = 0; k < count; k++) {
        const job = this.m._lobeset_batch_file_job(batch, k);
        files.push([this.text(this.m._lobeset_batch_output_name(batch, job)), data[job]]);
      }
      return { files, failures, converted, statusText: this.text(this.m._lobeset_batch_status_text(batch)) };
    } finally {
      this.m._lobeset_batch_free(batch);
    }
  }

  convertBytes(bytes, displayPath = 'archive') { return this.convertSource(bytesSource(bytes), displayPath); }
  openBytes(bytes, displayPath = 'archive') { return this.openSource(bytesSource(bytes), displayPath); }
  // A File or Blob (workers only); `asBlob` makes the file a Blob.
  convertBlob(blob, displayPath, asBlob) {
    return this.convertSource(blobSource(blob), displayPath, asBlob ? blobCollector() : bytesCollector());
  }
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
  // The name as failure texts show it: quoted when it holds control characters.
  quoteName(name) { return this.withText(name, (p) => this.text(this.m._lobeset_quote_name(p))); }
}
