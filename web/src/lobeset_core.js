// The WebAssembly module as the page's worker and the node tests use it: the
// one place that calls it (module/lobeset_web.h). Values come back as
// JavaScript values; nothing here decides a result, it only hands the
// module an archive's bytes and the page a file's.

import { blobCollector, blobSource, bytesCollector, bytesSource } from './page_streams.js';

/**
 * @typedef {{frequencyMHz: number, R: number, X: number, s11Re: number, s11Im: number, gamma: number,
 *   swr: number, returnLossDb: number}} PointValues
 * @typedef {PointValues & {index: number}} SweepPoint
 * @typedef {{index: Int32Array, frequencyMHz: Float64Array, R: Float64Array, X: Float64Array,
 *   s11Re: Float64Array, s11Im: Float64Array, gamma: Float64Array, swr: Float64Array,
 *   returnLossDb: Float64Array}} PlotColumns
 * @typedef {{analyzer: string, minimum: string, bands: string, undefined: string, minimumReadout: string}} SweepTexts
 * @typedef {{ok: boolean, message: string, description?: string, kind?: number, kindName?: string,
 *   kindNamed?: boolean, referenceOhms?: number, pointCount?: number, minimum?: SweepPoint | null,
 *   bands?: {first: number, last: number, lowMHz: number, highMHz: number}[], plot?: PlotColumns,
 *   texts?: SweepTexts, readouts?: string[], id?: number, lowMHz?: number, highMHz?: number}} Sweep
 * @typedef {{frequency: string, swr: string, returnLoss: string, impedance: string, magnitude: string,
 *   element: string, q: string, parallel: string, parallelElement: string}} PointReadout
 * @typedef {{header: string, columns: string[], rows: {id: number, name: string, readout: PointReadout | null,
 *   absent: string}[], table: string}} Comparison
 * @typedef {{index: number, point: SweepPoint, readout: PointReadout, delta: string}} MarkerRow
 * @typedef {{ok: boolean, message: string, data: Uint8Array | Blob | null, kind: number, kindNamed: boolean,
 *   notice: string}} Conversion
 * @typedef {{name: string, path: string, isFolder: boolean}} ListEntry
 * @typedef {{files: [string, Uint8Array | Blob][], failures: {name: string, message: string, index: number}[],
 *   converted: string[], statusText: string}} BatchResult
 * @typedef {{file: string, data: string, parameter: string, unit: string, metadata: boolean}} OutputChoices
 * @typedef {{cable: string, lengthMetres: number, velocityFactor: number, z0Ohms: number, lossDbPer100m: number,
 *   lossFrequencyMHz: number, measuredAt: 'analyzer'|'antenna', shownAt: 'analyzer'|'antenna',
 *   referenceOhms: number | null}} PreviewView
 * @typedef {{network: string, swr: string}} MatchRow
 * @typedef {import('./page_streams.js').ArchiveSource} ArchiveSource
 * @typedef {import('./page_streams.js').FileCollector} FileCollector
 */

export class LobesetCore {
  /** @param {object} module what createLobesetModule() resolved to: one module, one session */
  constructor(module) {
    this.m = module;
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

  async timedAsync(step, work) {
    const started = performance.now();
    try {
      return await work();
    } finally {
      this.timings[step] = (this.timings[step] || 0) + performance.now() - started;
    }
  }

  /** @returns {number} the kind an archive that names none is converted with */
  kind() { return this.m.kindForUnnamed(); }
  /** @returns {string} a kind's display name ("QZ-13", "Imported data") */
  kindName(kind) { return this.m.kindName(kind); }
  /** @returns {string[]} every model's display name, in the kinds' order */
  kindNames() { return Array.from({ length: this.m.kindCount() }, (_, kind) => this.kindName(kind)); }
  /**
   * The model for archives that name none, by display name (case ignored);
   * anything else is the kind carried over.
   * @returns {number} the kind, or -1
   */
  setAnalyzer(name) {
    const kind = name ? this.m.kindWithName(String(name)) : -1;
    this.m.setAnalyzer(kind);
    return kind;
  }

  /**
   * The layout files are written in, by the names lobeset2s1p's options
   * take: {file: 'touchstone'|'csv', data: 'ri'|'ma'|'db', parameter: 's'|'z',
   * unit: 'hz'|'khz'|'mhz'|'ghz', metadata: boolean}; a part missing or not
   * known takes the default.
   * @returns {OutputChoices} the layout in effect
   */
  setOutputFormat(choices) { return this.m.setOutputFormat(choices && typeof choices === 'object' ? choices : {}); }

  /**
   * @returns {{key: string, integer: boolean, quantity: string, kind: number, unit: string}[]}
   *   the calibration records in the desktop's load order: "Ccon" of kind 0 is
   *   CconQZ11, in pF; the single values (Rswr, ...) have kind -1
   */
  calibrationKeys() { return this.m.calibrationKeys(); }

  /**
   * @returns {Object<string, 'always'|'whileCompensating'|'never'>} how the
   *   formulas of `kind` use each quantity, by name: never for values that
   *   are only stored or that its family has no use for, and Ccon, Lcon and
   *   Cser only while the kind's CompCon is on
   */
  calibrationUseBy(kind) { return this.m.calibrationUseBy(kind); }

  /** @returns {Object<string, boolean>} whether each switch in effect (CompConQZ11, ...) is on */
  calibrationSwitches() { return this.m.calibrationSwitches(); }

  /**
   * Sets the calibration from stored texts by key ({CconQZ11: "3.5", ...});
   * a key that is not there takes its default, as in the desktop's profile.
   * @returns {Object<string, string>} the texts a profile keeps for the
   *   values, by key: as the desktop writes them back, a number beyond the
   *   range of a double as it was written ("1e999"), never more than the number
   */
  setCalibration(textsByKey) { return this.m.setCalibration(textsByKey); }
  /** @param {Uint8Array} bytes a profile file's @returns {Object<string, string>} its calibration texts by key */
  calibrationTextsOfProfile(bytes) { return this.m.calibrationTextsOfProfile(bytes); }

  /**
   * @returns {string[]} the warnings of the values in effect that cannot make
   *   a valid Touchstone file, in the profile's order, each naming the text
   *   stored for it in `textsByKey` (the value's own for a key not there)
   */
  calibrationWarnings(textsByKey) { return this.m.calibrationWarnings(textsByKey); }

  // Calls the module's C function `name` with `args` (numbers and strings),
  // where it reads the archive of `source` and hands on a file to
  // `collector` (page_streams.h); resolves to what it returns. A failure of
  // the file's reading is the module's to word: the cause goes back as a code.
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
      const types = args.map((arg) => (typeof arg === 'string' ? 'string' : 'number'));
      return await this.m.ccall(name, 'number', types, args, { async: true });
    } finally {
      delete this.m.lobesetReadArchive;
      delete this.m.lobesetTakeOutput;
    }
  }

  /**
   * Converts an archive, the kind carried over in the session. `displayPath`
   * names the archive where a text names it. `collector` makes data from the
   * file's pieces as the module writes them; its result is given only when
   * the conversion succeeds.
   * @param {ArchiveSource} source
   * @param {string} displayPath
   * @param {FileCollector} collector
   * @returns {Promise<Conversion>}
   */
  async convertSource(source, displayPath, collector = bytesCollector()) {
    const name = displayPath.split('/').pop();
    await this.timedAsync('convert', () => this.streaming(source, collector, 'lobeset_convert',
      [source.size, displayPath, name, this.outputName(name)]));
    const result = this.m.takeConversion();
    result.data = result.ok ? this.timed('finish', () => collector.finish()) : null;
    return result;
  }

  /**
   * The preview of an archive. A point is {index, frequencyMHz, R, X, s11Re,
   * s11Im, gamma, swr, returnLossDb}; plot holds the same quantities as
   * typed arrays for the points worth drawing on `columns` pixel columns
   * (all of a short sweep; of a long one those that reach every peak and
   * dip). Every value is the module's, unrounded. texts are the module's
   * words for the sweep, as the desktop shows them; readouts the cursor's
   * readout of each plotted point. id names the sweep kept in the module
   * for the calls that read it again (keepSweeps); lowMHz and highMHz are
   * its lowest and highest frequency.
   * @param {ArchiveSource} source
   * @param {string} displayPath
   * @param {number} [columns] the module's default when not given
   * @returns {Promise<Sweep>}
   */
  async openSource(source, displayPath, columns = 0) {
    const noOutput = { add: () => { throw new Error('a preview writes no file'); } };
    await this.timedAsync('compute', () =>
      this.streaming(source, noOutput, 'lobeset_open', [source.size, displayPath]));
    return this.timed('plotPoints', () => this.m.takeSweep(Math.max(0, Math.ceil(Number(columns) || 0))));
  }

  /**
   * Converts list entries (list order) with the module's batch, which names,
   * keeps and reports the files as the desktop's Convert does; this only
   * hands it each archive's bytes: sourceOf(entry) gives a source,
   * makeCollector() what makes one file's data.
   * @param {ListEntry[]} entries
   * @returns {Promise<BatchResult>} files as the batch leaves them, failures in list order
   */
  async runBatch(entries, sourceOf, makeCollector = bytesCollector, onProgress = null) {
    const names = this.m.beginBatch(entries.map(({ name, path, isFolder }) => ({ name, path, isFolder: !!isFolder })));
    try {
      const data = [];
      const failures = [];
      const converted = [];
      for (let i = 0; i < entries.length; i++) {
        const entry = entries[i];
        const source = entry.isFolder ? bytesSource(new Uint8Array(0)) : sourceOf(entry);  // a folder is not read
        const collector = makeCollector();
        const ok = await this.timedAsync('convert', () =>
          this.streaming(source, collector, 'lobeset_batch_convert', [i, source.size]));
        const { failure, replaced } = this.m.batchEntry(i);
        if (ok === 1) {
          data[i] = this.timed('finish', () => collector.finish());
          delete data[replaced];  // its file is gone
          converted.push(entry.name);
        } else {
          failures.push({ name: entry.name, message: failure, index: i });
        }
        if (onProgress) onProgress(i + 1, entries.length);
      }
      const { files, statusText } = this.m.endBatch();
      return { files: files.map((job) => [names[job], data[job]]), failures, converted, statusText };
    } catch (error) {
      this.m.endBatch();
      throw error;
    }
  }

  // A sweep the preview returned stays in the module, by its id, for the
  // calls below, until keepSweeps leaves it out.

  /** Keeps the sweeps of `ids` (the previewed and the pinned ones); every other is let go. */
  keepSweeps(ids) { this.m.keepSweeps(ids.map(Number)); }

  /**
   * Every sweep of `ids` read at `mhz` (between its points; outside its span
   * it says why it has none), in the frequency decimals of the previewed
   * sweep: the rows of the all-sweeps readout and the table they copy as.
   * @returns {Comparison | null} null when the previewed sweep is not kept
   */
  compareAt(ids, mhz, previewedId) { return this.m.compareAt(ids.map(Number), Number(mhz), Number(previewedId)); }

  /** @returns {number} the point of the sweep nearest `mhz` in frequency (sweep order), or -1 */
  nearestPoint(id, mhz) { return this.m.nearestPoint(Number(id), Number(mhz)); }

  /**
   * Markers' rows: the points `indices` of the sweep with their readout and
   * their difference to the point `reference` ('' for -1 and the reference itself).
   * @returns {MarkerRow[]}
   */
  markerRows(id, indices, reference = -1) { return this.m.markerRows(Number(id), indices.map(Number), Number(reference)); }

  /**
   * @param {'minimumSwr'|'maximumReturnLoss'|'dips'|'resonances'} search dips: one per band below `limit`
   * @returns {number[]} the points found, in sweep order
   */
  findPoints(id, search, limit = 2) { return this.m.findPoints(Number(id), String(search), Number(limit)); }

  /**
   * @returns {{bands: {first: number, last: number, lowMHz: number, highMHz: number}[], text: string} | null}
   *   the runs of points with SWR at most `limit` and their text ("SWR ≤ 1.5 from ..."); null for a sweep not kept
   */
  bandsAt(id, limit) { return this.m.bandsAt(Number(id), Number(limit)); }

  /**
   * @returns {{name: string, text: string} | null} the sweep as lobeset2s1p --format csv writes its
   *   archive, and the name it gives the file; null for a sweep not kept
   */
  sweepCsv(id) { return this.m.sweepCsv(Number(id)); }

  /**
   * The value axes of the frequency plots fitted to every kept sweep of `ids`
   * between `lowMHz` and `highMHz` (the desktop's rules).
   * @returns {{swr: number[], returnLoss: number[], resistance: number[], reactance: number[]}} each [low, high]
   */
  fitAxes(ids, lowMHz = -Infinity, highMHz = Infinity) {
    return this.m.fitAxes(ids.map(Number), Number(lowMHz), Number(highMHz));
  }

  /**
   * A marker's frequency typed on the sweep (MHz when it names no unit), as the desktop reads it.
   * @returns {{mhz: number | null, refusal: string} | null} refusal says why it goes nowhere; null for a sweep not kept
   */
  typedMarker(id, text) { return this.m.typedMarker(Number(id), String(text)); }

  /** @returns {{limit: number | null, refusal: string}} a typed band limit: an SWR above 1 */
  typedSwrLimit(text) { return this.m.typedSwrLimit(String(text)); }

  /**
   * The sweep against the built-in band plan of `key` at SWR `limit`: the plan's bands in its span with
   * their coverage and trim text, and the heading, as lobeset2s1p --summary --bands prints them.
   * @param {'iaru1'|'iaru2'|'iaru3'} key
   * @returns {{name: string, heading: string, bands: {name: string, lowMHz: number, highMHz: number, text: string}[]} | null}
   *   null for a sweep not kept
   */
  bandPlanOf(id, key, limit) { return this.m.bandPlanOf(Number(id), String(key), Number(limit)); }

  /**
   * The desktop's HTML report of what the page shows.
   * @param {{previewed: number, drawn: number[], subtitle: string, plotsSvg: string, readout: string[], limit: number,
   *   plan: string, markerHeader: string[], markerRows: string[][]}} shown plan: a built-in plan's key or ''
   * @returns {string} the page's HTML; '' when the previewed sweep is not kept
   */
  reportHtml(shown) { return this.m.reportHtml(shown); }

  /** @returns {string[]} the pinned sweeps' colours ("#8c3cbe", ...), in the order they are given out */
  pinColours() { return this.m.pinColours(); }

  // The feed line and reference every kept sweep is shown through, the
  // distance view and the matching helper (module/line_bindings.cpp).

  /**
   * @returns {{key: string, name: string, velocityFactor: number, z0Ohms: number, lossDbPer100m: number,
   *   lossFrequencyMHz: number}[]} the cables the core knows, in its order
   */
  cablePresets() { return this.m.cablePresets(); }

  /** @returns {PreviewView} the view in effect (at first 10 m of RG-58, shown where measured) */
  previewView() { return this.m.previewView(); }

  /**
   * Shows every kept sweep through `view` (a cable's key takes its figures);
   * figures no line has change nothing (ok false).
   * @param {PreviewView} view
   * @returns {{ok: boolean, view: PreviewView, sweeps: Sweep[]}} the kept sweeps of `ids` as now shown
   */
  setPreviewView(view, ids, columns = 0) {
    return this.m.setPreviewView(view, ids.map(Number), Math.max(0, Math.ceil(Number(columns) || 0)));
  }

  /**
   * The sweep's distance response as shown, from the reference plane on.
   * @param {{mode: 'lowPass'|'bandPass', step: boolean, kaiser: boolean, kaiserBeta: number,
   *   velocityFactor: number}} options
   * @returns {{ok: boolean, message: string, step?: boolean, lowPass?: boolean, metres?: Float64Array,
   *   values?: Float64Array, figures?: string, resolutionMetres?: number, rangeMetres?: number, firstShownMetres?: number,
   *   reflections?: {distanceMetres: number, value: number, distance: string, returnLoss: string,
   *   impedance: string}[]}} reflections strongest first
   */
  distanceResponse(id, options) { return this.m.distanceResponse(Number(id), options); }

  /**
   * The networks matching point `index` of the sweep to its reference.
   * @returns {{heading: string, outcome: string, rows: {ideal: MatchRow[], e12: MatchRow[], e24: MatchRow[]},
   *   text: string} | null} null for a point not on a kept sweep
   */
  matchAt(id, index, velocityFactor, swrLimit = 2) {
    return this.m.matchAt(Number(id), Number(index), Number(velocityFactor), Number(swrLimit));
  }

  convertBytes(bytes, displayPath = 'archive') { return this.convertSource(bytesSource(bytes), displayPath); }
  openBytes(bytes, displayPath = 'archive') { return this.openSource(bytesSource(bytes), displayPath); }
  // A File or Blob (workers only); `asBlob` makes the file a Blob.
  convertBlob(blob, displayPath, asBlob) {
    return this.convertSource(blobSource(blob), displayPath, asBlob ? blobCollector() : bytesCollector());
  }
  openBlob(blob, displayPath, columns) { return this.openSource(blobSource(blob), displayPath, columns); }

  /** @returns {number} the desktop's list order of two names: negative, 0 or positive */
  compareNames(a, b) { return this.m.compareNames(String(a), String(b)); }
  /** @returns {boolean} whether a folder's entry of this name is listed as an archive */
  isArchiveName(name) { return this.m.isArchiveName(String(name)); }
  /** @returns {string} the file's name for a list entry in the layout in effect ("a.b.lobeset" -> "a.b.s1p" or "a.b.csv") */
  outputName(entryName) { return this.m.outputName(String(entryName)); }
  /**
   * @param {'notFound' | 'folder' | string} cause anything else is an unknown error
   * @returns {string} the text of a file error, as the desktop words it
   */
  fileErrorMessage(cause, path) { return this.m.fileErrorMessage(String(cause), String(path)); }
  /** @returns {string} the name as failure texts show it: quoted when it holds control characters */
  quoteName(name) { return this.m.quoteName(String(name)); }
}
