// Folds the assembled page (index.html and the files it names) into one HTML
// file that needs nothing beside it: stylesheets become <style> elements,
// scripts inline <script> elements, and the content security policy lets
// exactly those scripts run (by their SHA-256) and nothing from disk or
// anywhere else. The worker and its module already travel as a string inside
// one of those scripts. Licence notices given after the output go at the end
// of the file as a comment.
//   node make_single_file.js PAGE_DIR OUTPUT [NOTICE...]
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [pageDir, output, ...notices] = process.argv.slice(2);

function fail(message) {
  process.stderr.write(`make_single_file: ${message}\n`);
  process.exit(1);
}

function read(reference) {
  const file = path.join(pageDir, reference);
  if (!fs.existsSync(file)) fail(`index.html names ${reference}, which is not in ${pageDir}`);
  return fs.readFileSync(file, 'utf8');
}

// Text the HTML parser would end early or read in another mode inside a raw
// text element; the page's own sources never hold it, so meeting it means
// something new came in that needs escaping first.
function checkRawText(text, element, reference) {
  const lower = text.toLowerCase();
  for (const bad of [`</${element}`, '<!--', `<${element}`]) {
    if (lower.includes(bad)) fail(`${reference} holds "${bad}", which cannot stand inside <${element}>`);
  }
}

let html = read('index.html');
const scriptHashes = [];

html = html.replace(/<link rel="stylesheet" href="([^"]+)">/g, (_, reference) => {
  const css = read(reference);
  checkRawText(css, 'style', reference);
  return `<style>\n${css}</style>`;
});
html = html.replace(/<script src="([^"]+)"><\/script>/g, (_, reference) => {
  const script = read(reference);
  checkRawText(script, 'script', reference);
  scriptHashes.push(`'sha256-${crypto.createHash('sha256').update(script, 'utf8').digest('base64')}'`);
  return `<script>${script}</script>`;
});

// Every reference left must be inline; checked before the sources go in,
// whose text may spell attributes of its own.
const outside = [...html.matchAll(/\b(?:src|href)="(?!data:)([^"]*)"/g)].map((match) => match[1]);
if (outside.length > 0) fail(`index.html names files that were not inlined: ${outside.join(', ')}`);

// 'self' would let the page load files beside it: the one file has none.
let policyFound = false;
html = html.replace(/(<meta http-equiv="Content-Security-Policy"\s+content=")([^"]*)(")/, (_, before, policy, after) => {
  policyFound = true;
  const directives = policy.split(';').map((directive) => {
    const [name, ...sources] = directive.trim().split(/\s+/).filter((source) => source !== "'self'");
    if (name === 'script-src') sources.unshift(...scriptHashes);
    return [name, ...sources].join(' ');
  });
  return `${before}${directives.join('; ')}${after}`;
});
if (!policyFound) fail('index.html has no content security policy to carry over');

if (notices.length > 0) {
  const text = notices.map((notice) => fs.readFileSync(notice, 'utf8').trim()).join('\n\n');
  if (text.includes('--')) fail('a licence notice holds "--", which cannot stand inside a comment');
  html = html.replace(/<\/html>\s*$/, `<!--\nLibraries included in this page:\n\n${text}\n-->\n</html>\n`);
}

fs.writeFileSync(output, html);
