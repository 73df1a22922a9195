// Entries from what the user picks or drops. A folder contributes the
// entries of its own level, files and subfolders alike, marked inFolder: the
// module keeps those whose names it lists as archives, as the desktop lists
// an input folder. A file picked or dropped by itself is listed whatever its
// name, as the command line takes an archive named on it. Entry: {name,
// path, isFolder, inFolder, file}; path names it in failure texts
// ("field-day/a.lobeset").

function fileEntry(file, path, inFolder = false) {
  return { name: file.name, path, isFolder: false, inFolder, file };
}

function folderEntry(name, path) {
  return { name, path, isFolder: true, inFolder: true, file: null };
}

// Files from the folder chooser carry their path below the chosen folder.
export function entriesFromFolderPick(files) {
  const entries = [];
  const subfolders = new Set();
  for (const file of files) {
    const parts = (file.webkitRelativePath || file.name).split('/');
    if (parts.length === 2) entries.push(fileEntry(file, parts.join('/'), true));
    if (parts.length > 2) subfolders.add(`${parts[0]}/${parts[1]}`);
  }
  for (const path of subfolders) entries.push(folderEntry(path.split('/')[1], path));
  return entries;
}

export function entriesFromFilePick(files) {
  return [...files].map((file) => fileEntry(file, file.name));
}

// A dropped folder's own level through the File System Access handles
// (Chromium), which also work in a page opened from file://, where the older
// entries below fail to read ("EncodingError").
async function entriesFromHandle(handle, file) {
  if (handle.kind === 'file') return [fileEntry(file || await handle.getFile(), handle.name)];
  const entries = [];
  for await (const child of handle.values()) {
    const path = `${handle.name}/${child.name}`;
    if (child.kind === 'directory') entries.push(folderEntry(child.name, path));
    else entries.push(fileEntry(await child.getFile(), path, true));
  }
  return entries;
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

// The same through the entries every browser has.
async function entriesFromEntry(root, file) {
  if (root.isFile) return [fileEntry(file || await fileOf(root), root.name)];
  const children = await readAllEntries(root);
  return Promise.all(children.map(async (child) => {
    const path = `${root.name}/${child.name}`;
    if (child.isDirectory) return folderEntry(child.name, path);
    return fileEntry(await fileOf(child), path, true);
  }));
}

// Must be called during the drop event: the items are gone after it. A
// dropped file is listed by itself; a dropped folder gives the entries of
// its own level.
export function entriesFromDrop(dataTransfer) {
  const dropped = [...dataTransfer.items].filter((item) => item.kind === 'file').map((item) => ({
    file: item.getAsFile(),
    handle: item.getAsFileSystemHandle ? item.getAsFileSystemHandle().catch(() => null) : Promise.resolve(null),
    entry: item.webkitGetAsEntry ? item.webkitGetAsEntry() : null,
  }));
  return Promise.all(dropped.map(async ({ file, handle, entry }) => {
    const fileSystemHandle = await handle;
    if (fileSystemHandle) return entriesFromHandle(fileSystemHandle, fileSystemHandle.kind === 'file' ? file : null);
    if (entry) return entriesFromEntry(entry, entry.isFile ? file : null);
    return file ? [fileEntry(file, file.name)] : [];
  })).then((lists) => lists.flat());
}
