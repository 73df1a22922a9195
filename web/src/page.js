// The page: the archive list, Convert, the failure list and the preview. All
// computing happens in the worker; this file only shows what it answers.
import { CalibrationPanel } from './calibration_panel.js';
import { canChooseFolder, mayWrite, rememberFolder, rememberedFolder, writeFilesToFolder } from './output_folder.js';
import { entriesFromDrop, entriesFromFilePick, entriesFromFolderPick } from './entries.js';
import { SweepPreviewView } from './preview.js';
import { setPinColours } from './theme.js';

/* global LOBESET_WORKER_SOURCE */

const worker = new Worker(URL.createObjectURL(new Blob([LOBESET_WORKER_SOURCE], { type: 'text/javascript' })));
let nextRequest = 1;
const pending = new Map();

function ask(message, onProgress) {
  const id = nextRequest++;
  return new Promise((resolve, reject) => {
    pending.set(id, { resolve, reject, onProgress });
    worker.postMessage({ ...message, id });  // the request's own id, whatever the message holds
  });
}

worker.onmessage = (event) => {
  const message = event.data;
  const waiting = pending.get(message.id);
  if (!waiting) return;
  if (message.type === 'progress') {
    if (waiting.onProgress) waiting.onProgress(message.done, message.total);
    return;
  }
  pending.delete(message.id);
  if (message.type === 'error') waiting.reject(new Error(message.message));
  else waiting.resolve(message);
};

const $ = (selector) => document.querySelector(selector);
let entries = [];  // list order
let previewGeneration = 0;
let calibrationPanel = null;
let kindNames = [];  // the models' display names, in the kinds' order

function download(name, data) {
  const blob = data instanceof Blob ? data : new Blob([data], { type: 'application/octet-stream' });
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

function setStatus(text) { $('#status').textContent = text; }

async function addEntries(added) {
  if (added.length === 0) return;
  const all = [...entries, ...added];
  const { order } = await ask({ type: 'sort', names: all.map((e) => e.name), inFolder: all.map((e) => Boolean(e.inFolder)) });
  entries = order.map((i) => all[i]);
  renderList();
}

function renderList() {
  const list = $('#archives');
  list.replaceChildren(...entries.map((entry, i) => {
    const option = document.createElement('option');
    option.value = String(i);
    option.textContent = entry.name;
    option.title = entry.path;
    return option;
  }));
  $('#select-all').checked = false;
  $('#count').textContent = entries.length === 0 ? '' : `${entries.length} archive${entries.length === 1 ? '' : 's'}`;
  $('#convert').disabled = entries.length === 0;
}

function selectedEntries() {
  return [...$('#archives').selectedOptions].map((option) => entries[Number(option.value)]);
}

function showFailures(failures) {
  const list = $('#failures');
  list.replaceChildren(...failures.map(({ name, message }) => {
    const item = document.createElement('li');
    const strong = item.appendChild(document.createElement('strong'));
    strong.textContent = name;
    item.append(`: ${message}`);
    return item;
  }));
  $('#failure-box').hidden = failures.length === 0;
}

async function convert() {
  const chosen = selectedEntries();
  if (chosen.length === 0) {
    setStatus('Select the archives to convert (or tick Select All).');
    return;
  }
  const form = $('#form');
  form.classList.add('busy');
  $('#convert').disabled = true;
  const progress = $('#progress');
  progress.max = chosen.length;
  progress.value = 0;
  progress.hidden = false;
  setStatus(`Converting 0/${chosen.length}...`);
  try {
    // Asked for now, while the click still counts: leave to write into the
    // folder chosen on an earlier visit.
    const into = outputFolder && await mayWrite(outputFolder).catch(() => false) ? outputFolder : null;
    const folder = chosen[0].path.includes('/') ? chosen[0].path.split('/')[0] : 'convertLobeset';
    const request = { type: 'convert', entries: chosen, zipName: `${folder}-${outputExtension}.zip`, asFiles: Boolean(into) };
    const result = await ask(request, (done, total) => {
      progress.value = done;
      setStatus(`Converting ${done}/${total}...`);
    });
    showFailures(result.failures);
    // As the desktop's list after Convert: only the archives that failed
    // stay, to be tried again, and Select All is cleared.
    entries = result.failures.map(({ index }) => chosen[index]);
    renderList();
    if (result.download) download(result.download.name, result.download.data);
    // As the desktop's status bar: the result, then the first overwritten
    // file and the first archive with points that could not be computed;
    // then where the page put the files, which the desktop needs not say.
    let where = result.download ? ` — saved as ${result.download.name}` : '';
    if (into && result.files.length > 0) {
      const { failed } = await writeFilesToFolder(into, result.files);
      where = failed ? ` — ${failed.name} could not be written into ${into.name} (${failed.message})` : ` — saved in ${into.name}`;
    }
    setStatus(`${result.statusText}${where}`);
    showKind(result.kindName, $('#analyzer').value !== '', true);
    document.body.dataset.converted = String(Number(document.body.dataset.converted || 0) + 1);
    document.body.dataset.lastConvertMilliseconds = String(Math.round(result.milliseconds));
    document.body.dataset.lastConvertSteps = JSON.stringify(result.timings);
  } catch (error) {
    setStatus(`The conversion stopped: ${error.message}`);
  } finally {
    form.classList.remove('busy');
    $('#convert').disabled = entries.length === 0;
    progress.hidden = true;
  }
}

async function preview(entry) {
  const generation = ++previewGeneration;
  const view = window.previewView;
  view.setText('.title', entry.name);
  $('#preview').dataset.state = 'loading';
  view.releaseShown();
  // The plots get a few points per pixel column, however long the sweep.
  const columns = Math.ceil($('#preview .plots').clientWidth * (window.devicePixelRatio || 1)) || undefined;
  const { sweep, timings } = await ask({ type: 'preview', entry, columns });
  document.body.dataset.lastPreviewSteps = JSON.stringify(timings);
  if (generation !== previewGeneration) return;  // a later request replaced it
  view.show(entry.name, sweep);
}

function wireList() {
  const list = $('#archives');
  list.addEventListener('change', () => {
    const chosen = selectedEntries();
    $('#select-all').checked = chosen.length === entries.length && entries.length > 0;
    if (chosen.length === 1) preview(chosen[0]);
  });
  list.addEventListener('dblclick', (event) => {
    const option = event.target.closest('option');
    if (option) preview(entries[Number(option.value)]);
  });
  $('#select-all').addEventListener('change', (event) => {
    for (const option of list.options) option.selected = event.target.checked;
  });
  // The file inputs are hidden behind buttons of the page's look, which
  // the keyboard reaches as any other.
  for (const button of document.querySelectorAll('.opens-picker')) {
    button.addEventListener('click', () => button.nextElementSibling.click());
  }
  $('#convert').addEventListener('click', convert);
  $('#clear').addEventListener('click', () => {
    entries = [];
    renderList();
    showFailures([]);
    setStatus('');
  });
  $('#pick-files').addEventListener('change', (event) => {
    addEntries(entriesFromFilePick(event.target.files));
    event.target.value = '';
  });
  $('#pick-folder').addEventListener('change', (event) => {
    addEntries(entriesFromFolderPick(event.target.files));
    event.target.value = '';
  });
  const zone = document.body;
  zone.addEventListener('dragover', (event) => {
    event.preventDefault();
    document.body.classList.add('dragging');
  });
  zone.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
  zone.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dragging');
    entriesFromDrop(event.dataTransfer).then(addEntries).catch((error) =>
      setStatus(`The dropped items could not be read (${error.name}): use Choose files… or Choose folder… instead.`));
  });
}

// The calibration values that cannot make a valid Touchstone file, shown
// beside Convert as the desktop shows them when it starts.
function showCalibrationWarnings(warnings) {
  const list = $('#calibration-warnings');
  list.replaceChildren(...warnings.map((warning) => {
    const item = document.createElement('li');
    item.textContent = warning;
    return item;
  }));
  list.hidden = warnings.length === 0;
}

// Which model an archive that names no analyzer gets next; the calibration
// panel shows which single values it uses.
function showKind(kindName, chosen, afterConvert) {
  if (calibrationPanel) calibrationPanel.setCurrentKind(kindNames.indexOf(kindName));
  $('#kind').textContent = chosen ? `Archives that name no analyzer are converted as ${kindName}, as chosen.`
    : afterConvert ? `Archives that name no analyzer are now converted as ${kindName}.`
      : `Archives that name no analyzer are converted as ${kindName} until one names another.`;
}

// The output choices (the layout's parts, by the names lobeset2s1p's options
// take, and the model for archives that name none, "" for the kind carried
// over), kept in the browser with the calibration values.
const OUTPUT_STORAGE_KEY = 'convertLobeset.Output';

function storedOutputChoices() {
  try {
    return JSON.parse(window.localStorage.getItem(OUTPUT_STORAGE_KEY) || '{}') || {};
  } catch (error) {
    return {};  // storage refused or damaged: the defaults
  }
}

function storeOutputChoices(changed) {
  try {
    window.localStorage.setItem(OUTPUT_STORAGE_KEY, JSON.stringify({ ...storedOutputChoices(), ...changed }));
  } catch (error) {
    // Without storage the choice lasts as long as the page.
  }
}

async function chooseAnalyzer(name, store) {
  const { chosen, kindName } = await ask({ type: 'analyzer', name });
  $('#analyzer').value = chosen ? name : '';
  showKind(kindName, chosen, false);
  if (store) storeOutputChoices({ analyzer: chosen ? name : '' });
}

// The layout's controls show what the module has in effect; the Touchstone
// parts are greyed out for CSV files, as the desktop's menu greys them.
const FORMAT_CONTROLS = { file: '#output-file', data: '#output-data', parameter: '#output-parameter', unit: '#output-unit' };
let outputExtension = 's1p';

async function chooseFormat(choices, store) {
  const { format } = await ask({ type: 'format', choices });
  for (const [part, selector] of Object.entries(FORMAT_CONTROLS)) $(selector).value = format[part];
  $('#output-metadata').checked = format.metadata;
  for (const control of document.querySelectorAll('#output .touchstone-only')) control.disabled = format.file === 'csv';
  outputExtension = format.file === 'csv' ? 'csv' : 's1p';
  if (store) storeOutputChoices({ format });
}

function wireFormatChoice() {
  const chosen = () => ({
    ...Object.fromEntries(Object.entries(FORMAT_CONTROLS).map(([part, selector]) => [part, $(selector).value])),
    metadata: $('#output-metadata').checked,
  });
  for (const control of document.querySelectorAll('#output-file, #output .touchstone-only')) {
    control.addEventListener('change', () => chooseFormat(chosen(), true));
  }
}

function wireAnalyzerChoice() {
  const select = $('#analyzer');
  select.replaceChildren(...[['', 'Carried over'], ...kindNames.map((name) => [name, name])].map(([value, text]) => {
    const option = document.createElement('option');
    option.value = value;
    option.textContent = text;
    return option;
  }));
  select.addEventListener('change', () => chooseAnalyzer(select.value, true));
}

// Where the browser lets the page write into a folder: the one chosen,
// remembered from visit to visit, instead of downloads.
let outputFolder = null;

function showOutputFolder() {
  $('#output-folder-name').textContent = outputFolder ? `Files are saved in ${outputFolder.name}.` : 'Files are downloaded.';
  $('#forget-output-folder').hidden = !outputFolder;
}

async function wireOutputFolder() {
  if (!canChooseFolder()) return;  // elsewhere: downloads
  $('#output-folder').hidden = false;
  outputFolder = await rememberedFolder();
  showOutputFolder();
  $('#choose-output-folder').addEventListener('click', async () => {
    try {
      outputFolder = await window.showDirectoryPicker({ id: 'convertLobeset-output', mode: 'readwrite' });
    } catch (error) {
      return;  // the picker was closed
    }
    await rememberFolder(outputFolder);
    showOutputFolder();
  });
  $('#forget-output-folder').addEventListener('click', async () => {
    outputFolder = null;
    await rememberFolder(null);
    showOutputFolder();
  });
}

async function start() {
  const hello = await ask({ type: 'hello' });
  setPinColours(hello.pinColours);
  window.previewView = new SweepPreviewView($('#preview'), ask, download);
  await window.previewView.lineTools.load();
  kindNames = hello.kindNames;
  calibrationPanel = new CalibrationPanel($('#calibration'), { keys: hello.keys, kindNames, uses: hello.uses },
    async (texts) => ask({ type: 'calibration', texts }), download, showCalibrationWarnings,
    async (bytes) => (await ask({ type: 'profile', bytes })).texts);
  await calibrationPanel.load();
  wireList();
  renderList();
  wireAnalyzerChoice();
  wireFormatChoice();
  await wireOutputFolder();
  await chooseFormat(storedOutputChoices().format || {}, false);
  const storedAnalyzer = storedOutputChoices().analyzer;
  if (storedAnalyzer && kindNames.includes(storedAnalyzer)) await chooseAnalyzer(storedAnalyzer, false);
  else showKind(hello.kindName, false, false);
  document.body.dataset.ready = 'true';
}


start();
