// A batch of list entries converted in list order, as the desktop's Convert
// does: each archive read completely that names an analyzer sets the kind,
// one that names none is converted with the kind carried over, a failure
// leaves the kind as it was and the batch goes on. Of several entries with
// the same Touchstone name the last converted one's file is kept, as in an
// output folder. Shared by the page's worker and the node tests.
'use strict';

// entries: [{name, path, isFolder}] in list order; path names the entry in
// failure texts. convertArchive(entry) converts one archive with the core
// (from wherever its bytes are) and resolves to the core's result.
// Resolves to {files: Map(outputName -> Uint8Array), failures: [{name,
// message}], converted: [name], notices: [text], resultText}; notices are the
// core's words about converted archives with points that could not be
// computed, in list order.
async function runBatch(core, entries, convertArchive, onProgress) {
  const files = new Map();
  const failures = [];
  const converted = [];
  const notices = [];
  for (let i = 0; i < entries.length; i++) {
    const entry = entries[i];
    const message = await convertEntry(core, entry, convertArchive, files, notices);
    if (message === null) converted.push(entry.name);
    else failures.push({ name: entry.name, message });
    if (onProgress) onProgress(i + 1, entries.length);
  }
  return { files, failures, converted, notices, resultText: core.batchResultText(failures.length > 0) };
}

// null when converted, else the failure text.
async function convertEntry(core, entry, convertArchive, files, notices) {
  // A folder named like an archive is listed, and refused as the desktop's
  // reader refuses anything but a regular file.
  if (entry.isFolder) return core.fileErrorMessage('folder', entry.path);
  const result = await convertArchive(entry);
  if (!result.ok) return result.message;
  if (result.notice) notices.push(result.notice);
  const outputName = core.outputName(entry.name);
  files.delete(outputName);  // the later file takes the name's place in the order too
  files.set(outputName, result.data);
  return null;
}

if (typeof module !== 'undefined' && module.exports) module.exports = { runBatch };
