// Joins the worker's scripts into one JavaScript string stored in a classic
// script: the page starts its worker from a blob of that text, which works
// where a worker script file would not (pages opened from file://).
import fs from 'node:fs';

const [output, ...parts] = process.argv.slice(2);
const source = parts.map((part) => fs.readFileSync(part, 'utf8')).join('\n;\n');
fs.writeFileSync(output, `var LOBESET_WORKER_SOURCE = ${JSON.stringify(source)};\n`);
