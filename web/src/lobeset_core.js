// The WebAssembly module's C interface as JavaScript calls. Shared by the
// page's worker and the node tests; nothing here decides a result, it only
// moves bytes and numbers in and out of the module's memory.
'use strict';

class LobesetCore {
  // `module` is what createLobesetModule() resolved to.
  constructor(module) {
    this.m = module;
    this.session = module._lobeset_session_new();
  }

  // Runs `use(pointer)` with `bytes` copied into the module's memory; null
  // when the memory cannot hold them.
  withBytes(bytes, use) {
    const pointer = this.m._malloc(Math.max(bytes.length, 1));
    if (pointer === 0) return use(null);
    try {
      this.m.HEAPU8.set(bytes, pointer);
      return use(pointer);
    } finally {
      this.m._free(pointer);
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

  // One archive's bytes to Touchstone bytes, the kind carried over in the
  // session: {ok, message, data (Uint8Array, a copy), kind, kindNamed}.
  convert(bytes) {
    return this.withBytes(bytes, (pointer) => {
      if (pointer === null) return { ok: false, message: this.outOfMemoryText(), data: null, kind: this.kind(), kindNamed: false };
      const c = this.m._lobeset_session_convert(this.session, pointer, bytes.length);
      try {
        const ok = this.m._lobeset_conversion_ok(c) === 1;
        const dataPointer = this.m._lobeset_conversion_data(c);
        const size = this.m._lobeset_conversion_size(c);
        return {
          ok,
          message: this.text(this.m._lobeset_conversion_message(c)),
          data: ok ? this.m.HEAPU8.slice(dataPointer, dataPointer + size) : null,
          kind: this.m._lobeset_conversion_kind(c),
          kindNamed: this.m._lobeset_conversion_kind_named(c) === 1,
        };
      } finally {
        this.m._lobeset_conversion_free(c);
      }
    });
  }

  // The preview of one archive's bytes: {ok, message, description, kind,
  // kindName, kindNamed, referenceOhms, columns {frequencyMHz, R, X, s11Re,
  // s11Im, gamma, swr, returnLossDb} (Float64Arrays), minimumIndex (-1 when
  // none), bands [{first, last, lowMHz, highMHz}]}.
  open(bytes) {
    return this.withBytes(bytes, (pointer) => {
      if (pointer === null) return { ok: false, message: this.outOfMemoryText() };
      const s = this.m._lobeset_session_open(this.session, pointer, bytes.length);
      try {
        const result = { ok: this.m._lobeset_sweep_ok(s) === 1, message: this.text(this.m._lobeset_sweep_message(s)) };
        if (!result.ok) return result;
        result.description = this.text(this.m._lobeset_sweep_description(s));
        result.kind = this.m._lobeset_sweep_kind(s);
        result.kindName = this.kindName(result.kind);
        result.kindNamed = this.m._lobeset_sweep_kind_named(s) === 1;
        result.referenceOhms = this.m._lobeset_sweep_reference_ohms(s);
        const count = this.m._lobeset_sweep_point_count(s);
        const names = ['frequencyMHz', 'R', 'X', 's11Re', 's11Im', 'gamma', 'swr', 'returnLossDb'];
        result.columns = {};
        names.forEach((name, q) => {
          const at = this.m._lobeset_sweep_values(s, q) / 8;
          result.columns[name] = this.m.HEAPF64.slice(at, at + count);
        });
        result.minimumIndex = this.m._lobeset_sweep_minimum_index(s);
        result.bands = [];
        const bandCount = this.m._lobeset_sweep_band_count(s);
        for (let b = 0; b < bandCount; b++) {
          const at = this.m._lobeset_sweep_band(s, b) / 8;
          const [first, last, lowMHz, highMHz] = this.m.HEAPF64.slice(at, at + 4);
          result.bands.push({ first, last, lowMHz, highMHz });
        }
        return result;
      } finally {
        this.m._lobeset_sweep_free(s);
      }
    });
  }

  compareNames(a, b) {
    return this.withText(a, (pa) => this.withText(b, (pb) => this.m._lobeset_compare_names(pa, pb)));
  }
  outputName(entryName) { return this.withText(entryName, (p) => this.text(this.m._lobeset_output_name(p))); }
  // cause: 'notFound', 'folder' (access denied) or anything else (unknown error).
  fileErrorMessage(cause, path) {
    const code = cause === 'notFound' ? 1 : cause === 'folder' ? 2 : 0;
    return this.withText(path, (p) => this.text(this.m._lobeset_file_error_message(code, p)));
  }
  outOfMemoryText() { return this.text(this.m._lobeset_too_large_message()); }
  batchResultText(anyFailed) { return this.text(this.m._lobeset_batch_result_text(anyFailed ? 1 : 0)); }
}

if (typeof module !== 'undefined' && module.exports) module.exports = { LobesetCore };
