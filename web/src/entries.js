// List entries from what the user picks or drops. A folder contributes the
// entries of its own level whose names contain ".lobeset", files and
// subfolders alike, as the desktop lists an input folder; a file picked or
// dropped by itself is listed whatever its name, as the command line takes
// an archive named on it. Entry: {name, path, isFolder, file}; path names it
// in failure texts ("field-day/a.lobeset").
'use strict';

const ARCHIVE_MARK = '.lobeset';

function fileEntry(file, path) {
  return { name: file.name, path, isFolder: false, file };
}

// Files from the folder chooser carry their path below the chosen folder.
function entriesFromFolderPick(files) {
  const entries = [];
  const subfolders = new Set();
  for (const file of files) {
    const parts = (file.webkitRelativePath || file.name).split('/');
    if (parts.length === 2 && parts[1].includes(ARCHIVE_MARK)) entries.push(fileEntry(file, parts.join('/')));
    if (parts.length > 2 && parts[1].includes(ARCHIVE_MARK)) subfolders.add(`${parts[0]}/${parts[1]}`);
  }
  for (const path of subfolders) entries.push({ name: path.split('/')[1], path, isFolder: true, file: null });
  return entries;
}

function entriesFromFilePick(files) {
  return [...files].map((file) => fileEntry(file, file.name));
}

function readAllEntries(directory) {
  const reader = directory.createReader();
  const all = [];
  return new Promise((resolve, reject) => {
    const next = () => reader.readEntries((batch) => {
      if (batch.length === 0) { resolve(all); return; }
      all.push(...batch);
      next();
    }, reject);
    next();
  });
}

function fileOf(entry) {
  return new Promise((resolve, reject) => entry.file(resolve, reject));
}

// Must be called during the drop event: the items are gone after it.
function entriesFromDrop(dataTransfer) {
  const roots = [...dataTransfer.items].map((item) => item.webkitGetAsEntry && item.webkitGetAsEntry()).filter(Boolean);
  return Promise.all(roots.map(async (root) => {
    if (root.isFile) return [fileEntry(await fileOf(root), root.name)];
    const children = (await readAllEntries(root)).filter((child) => child.name.includes(ARCHIVE_MARK));
    return Promise.all(children.map(async (child) => {
      const path = `${root.name}/${child.name}`;
      if (child.isDirectory) return { name: child.name, path, isFolder: true, file: null };
      return fileEntry(await fileOf(child), path);
    }));
  })).then((lists) => lists.flat());
}
