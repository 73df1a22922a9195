// The desktop's settings profile as INI text: reading the [Params] section
// of a profile file into stored texts by key, and writing one. Only the
// file's structure is read here; what a text means is the module's business
// (it reads each text as the desktop does).

// Unquotes a value as the desktop's settings library does: "..." with
// backslash escapes; an unquoted comma-separated list is kept as its text.
function iniValue(raw) {
  let text = raw.trim();
  let result = '';
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (c === '"') {
      for (i++; i < text.length && text[i] !== '"'; i++) {
        if (text[i] === '\\' && i + 1 < text.length) {
          const next = text[++i];
          result += { n: '\n', t: '\t', r: '\r', '"': '"', '\\': '\\' }[next] ?? next;
        } else {
          result += text[i];
        }
      }
    } else if (c === ';') {
      break;  // a comment ends the value
    } else {
      result += c;
    }
  }
  return result.trim();
}

// {key: text} of the [Params] section. Keys are case-sensitive; a later
// line for the same key wins.
export function parseParamsIni(text) {
  const values = {};
  let inParams = false;
  for (const rawLine of text.split(/\r\n|\n|\r/)) {
    const line = rawLine.trim();
    if (line === '' || line.startsWith(';') || line.startsWith('#')) continue;
    if (line.startsWith('[')) {
      inParams = line.slice(1, line.indexOf(']') < 0 ? undefined : line.indexOf(']')).trim() === 'Params';
      continue;
    }
    const equals = line.indexOf('=');
    if (!inParams || equals <= 0) continue;
    values[line.slice(0, equals).trim()] = iniValue(line.slice(equals + 1));
  }
  return values;
}

// A profile file with one [Params] section, keys in the given order.
export function formatParamsIni(keys, values) {
  return ['[Params]', ...keys.map((key) => `${key}=${values[key]}`), ''].join('\n');
}
