// The page's worker: owns the module and its session (the current kind and
// the calibration values), so that conversions and previews never block the
// page. Requests are handled one at a time, in the order they came: a
// preview asked for during a batch sees the kind the batch leaves.
import { zipSync } from 'fflate';
import { LobesetCore } from './lobeset_core.js';
import { blobCollector, blobSource, bytesCollector } from './page_streams.js';

/* global createLobesetModule */
const coreReady = createLobesetModule().then((module) => new LobesetCore(module));
let queue = Promise.resolve();

self.onmessage = (event) => {
  queue = queue.then(() => handle(event.data)).catch((error) => {
    self.postMessage({ id: event.data.id, type: 'error', message: String(error && error.message || error) });
  });
};

async function handle(request) {
  const core = await coreReady;
  const reply = (message, transfer) => self.postMessage({ id: request.id, ...message }, transfer || []);
  switch (request.type) {
    case 'hello': {
      const kindNames = core.kindNames();
      reply({
        type: 'hello', keys: core.calibrationKeys(), kindName: core.kindName(core.kind()), kindNames,
        uses: kindNames.map((_, kind) => core.calibrationUseBy(kind)), pinColours: core.pinColours(),
      });
      return;
    }
    case 'analyzer': {
      const kind = core.setAnalyzer(request.name);
      reply({ type: 'analyzer', chosen: kind >= 0, kindName: core.kindName(core.kind()) });
      return;
    }
    case 'format': {
      reply({ type: 'format', format: core.setOutputFormat(request.choices) });
      return;
    }
    case 'calibration': {
      const values = core.setCalibration(request.texts);
      reply({ type: 'calibration', values, warnings: core.calibrationWarnings(request.texts), switches: core.calibrationSwitches() });
      return;
    }
    case 'profile':
      reply({ type: 'profile', texts: core.calibrationTextsOfProfile(request.bytes) });
      return;
    case 'sort': {
      // Entries found in a folder are listed only when their name says they
      // are archives; files picked or dropped by themselves always.
      const listed = (i) => !(request.inFolder && request.inFolder[i]) || core.isArchiveName(request.names[i]);
      const order = request.names.map((_, i) => i).filter(listed);
      // Stable: entries of equal names keep the order they were added in.
      order.sort((a, b) => core.compareNames(request.names[a], request.names[b]) || a - b);
      reply({ type: 'sort', order });
      return;
    }
    case 'convert': {
      const started = performance.now();
      core.timings = {};
      // A single file goes to the page as a Blob of the pieces the module
      // wrote; the files of a .zip as arrays for the zip writer.
      const single = request.entries.length === 1;
      const result = await core.runBatch(request.entries, (entry) => blobSource(entry.file),
        single ? blobCollector : bytesCollector,
        (done, total) => self.postMessage({ id: request.id, type: 'progress', done, total }));
      const files = result.files;
      let download = null;
      let transfer = [];
      if (request.asFiles) {
        // For a folder of the user's: the files as they are, written one by one.
        transfer = [...new Set(files.map(([, data]) => data.buffer).filter(Boolean))];
      } else if (files.length === 1) {
        download = { name: files[0][0], data: files[0][1] };
      } else if (files.length > 1) {
        const zipped = zipSync(Object.fromEntries(files), { level: 6 });
        download = { name: request.zipName, data: zipped };
        transfer = [zipped.buffer];
      }
      reply({
        type: 'converted', download, files: request.asFiles ? files : null, converted: result.converted,
        failures: result.failures.map(({ name, message, index }) => ({ name: core.quoteName(name), message, index })),
        statusText: result.statusText, kindName: core.kindName(core.kind()), milliseconds: performance.now() - started,
        timings: core.timings,
      }, transfer);
      return;
    }
    case 'preview': {
      core.timings = {};
      let sweep;
      if (request.entry.isFolder) {
        sweep = { ok: false, message: core.fileErrorMessage('folder', request.entry.path) };
      } else {
        sweep = await core.openBlob(request.entry.file, request.entry.path, request.columns);
      }
      // Fitted before it is drawn: the plots cannot wait for the worker.
      if (sweep.ok && sweep.id !== undefined) sweep.axes = core.fitAxes([sweep.id]);
      const transfer = sweep.ok ? Object.values(sweep.plot).map((column) => column.buffer) : [];
      reply({ type: 'preview', sweep, timings: core.timings }, transfer);
      return;
    }
    case 'keep':
      core.keepSweeps(request.ids);
      reply({ type: 'kept' });
      return;
    case 'compare':
      reply({ type: 'compared', comparison: core.compareAt(request.ids, request.mhz, request.previewed) });
      return;
    case 'nearest':
      reply({ type: 'nearest', index: core.nearestPoint(request.sweep, request.mhz) });
      return;
    case 'markers':
      reply({ type: 'markers', rows: core.markerRows(request.sweep, request.indices, request.reference) });
      return;
    case 'find':
      reply({ type: 'found', indices: core.findPoints(request.sweep, request.search, request.limit) });
      return;
    case 'bands':
      reply({ type: 'bands', found: core.bandsAt(request.sweep, request.limit) });
      return;
    case 'fit':
      reply({ type: 'fitted', axes: core.fitAxes(request.ids, request.low, request.high) });
      return;
    case 'typedMarker':
      reply({ type: 'typedMarker', typed: core.typedMarker(request.sweep, request.text) });
      return;
    case 'typedLimit':
      reply({ type: 'typedLimit', typed: core.typedSwrLimit(request.text) });
      return;
    case 'bandPlan':
      reply({ type: 'bandPlan', plan: core.bandPlanOf(request.sweep, request.key, request.limit) });
      return;
    case 'report':
      reply({ type: 'report', html: core.reportHtml(request.shown) });
      return;
    case 'csv':
      reply({ type: 'csv', file: core.sweepCsv(request.sweep) });
      return;
    case 'cables':
      reply({ type: 'cables', cables: core.cablePresets(), view: core.previewView() });
      return;
    case 'view':
      reply({ type: 'viewed', ...core.setPreviewView(request.view, request.ids, request.columns) });
      return;
    case 'distance':
      reply({ type: 'distance', response: core.distanceResponse(request.sweep, request.options) });
      return;
    case 'match':
      reply({ type: 'matched', answer: core.matchAt(request.sweep, request.index, request.velocityFactor, request.limit) });
      return;
    default:
      reply({ type: 'error', message: `unknown request ${request.type}` });
  }
}
