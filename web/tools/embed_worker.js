// Joins the worker's scripts into one JavaScript string stored in a classic
// script: the page starts its worker from a blob of that text, which works
// where a worker script file would not (pages opened from file://). Every "<"
// is written as an escape, so that the string can also stand inside an inline
// <script> element (the one-file page).
import fs from 'node:fs';

const [output, ...parts] = process.argv.slice(2);
const source = parts.map((part) => fs.readFileSync(part, 'utf8')).join('\n;\n');
const literal = JSON.stringify(source).replace(/</g, '\\u003c');
fs.writeFileSync(output, `var LOBESET_WORKER_SOURCE = ${literal};\n`);
