// The desktop's settings profile as INI text, written: the values are the
// texts the module keeps (plain numbers), so they need no quoting. Reading
// a profile file is the module's (calibrationTextsOfProfile), as the
// command line reads one.

// A profile file with one [Params] section, keys in the given order.
export function formatParamsIni(keys, values) {
  return ['[Params]', ...keys.map((key) => `${key}=${values[key]}`), ''].join('\n');
}
