// Writing converted files into a folder the user chose, where the browser
// offers one (showDirectoryPicker): each file goes to a temporary name
// first and is then moved over its own, so that a write that fails half way
// leaves the file that was there. The folder is remembered in IndexedDB;
// the browser asks again for leave to write on the next visit.

const TEMPORARY_SUFFIX = '.convertLobeset-part';
const DATABASE = 'convertLobeset';
const STORE = 'handles';
const FOLDER_KEY = 'outputFolder';

export function canChooseFolder() {
  return typeof window !== 'undefined' && typeof window.showDirectoryPicker === 'function';
}

async function removeIfThere(folder, name) {
  try {
    await folder.removeEntry(name);
  } catch (error) {
    if (!error || error.name !== 'NotFoundError') throw error;
  }
}

/**
 * Writes `files` ([name, Uint8Array | Blob]) into `folder` (a
 * FileSystemDirectoryHandle, or anything with its getFileHandle and
 * removeEntry). Stops at the first file that fails.
 * @returns {Promise<{written: string[], failed: {name: string, message: string} | null}>}
 */
export async function writeFilesToFolder(folder, files) {
  const written = [];
  for (const [name, data] of files) {
    try {
      await writeOneFile(folder, name, data);
      written.push(name);
    } catch (error) {
      const message = `${error && error.name ? `${error.name}: ` : ''}${(error && error.message) || error}`;
      return { written, failed: { name, message } };
    }
  }
  return { written, failed: null };
}

async function writeInto(handle, data) {
  const writable = await handle.createWritable();
  try {
    await writable.write(data);
    await writable.close();
  } catch (error) {
    await writable.abort().catch(() => {});
    throw error;
  }
}

async function writeOneFile(folder, name, data) {
  const temporary = `${name}${TEMPORARY_SUFFIX}`;
  const handle = await folder.getFileHandle(temporary, { create: true });
  if (typeof handle.move !== 'function') {
    // No move in this browser: the file is written in place. Its writable
    // stream still writes to a file of its own and puts it in place only
    // when closed, so a failed write leaves the old file.
    await removeIfThere(folder, temporary);
    await writeInto(await folder.getFileHandle(name, { create: true }), data);
    return;
  }
  try {
    await writeInto(handle, data);
  } catch (error) {
    await removeIfThere(folder, temporary).catch(() => {});
    throw error;
  }
  try {
    await handle.move(name);
  } catch (error) {
    // Browsers that will not move onto a file that is there: the old one
    // goes first.
    await removeIfThere(folder, name);
    await handle.move(name);
  }
}

function openDatabase() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DATABASE, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(STORE);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

async function stored(mode, act) {
  const database = await openDatabase();
  try {
    return await new Promise((resolve, reject) => {
      const request = act(database.transaction(STORE, mode).objectStore(STORE));
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  } finally {
    database.close();
  }
}

/** @returns {Promise<FileSystemDirectoryHandle | null>} the folder chosen on an earlier visit */
export async function rememberedFolder() {
  try {
    return (await stored('readonly', (store) => store.get(FOLDER_KEY))) || null;
  } catch (error) {
    return null;  // no IndexedDB here: downloads, as without a folder
  }
}

export async function rememberFolder(folder) {
  try {
    if (folder) await stored('readwrite', (store) => store.put(folder, FOLDER_KEY));
    else await stored('readwrite', (store) => store.delete(FOLDER_KEY));
  } catch (error) {
    // Without IndexedDB the folder lasts as long as the page.
  }
}

// Leave to write, asked for where the browser has not given it yet (on a
// new visit); must run in a click's handler.
export async function mayWrite(folder) {
  const mode = { mode: 'readwrite' };
  if (typeof folder.queryPermission !== 'function') return true;
  if (await folder.queryPermission(mode) === 'granted') return true;
  return await folder.requestPermission(mode) === 'granted';
}
