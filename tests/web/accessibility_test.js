// The page for keyboard and screen-reader users, checked in Chromium's own
// accessibility tree: every control that takes a click is reached by Tab,
// has a name, and shows a focus ring; the plots are images with a text
// alternative; the pickers and the plots' series switches work from the
// keyboard.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const test = require('node:test');
const fixture = require('./web_fixture.js');
const { launch } = require('./chromium.js');

const SAMPLE = path.join(fixture.paths.source, 'samples', 'dipole-40m.lobeset');
// What a pointer can use without a click handler of the page's own.
const CONTROLS = 'button, select, input, textarea, summary, a[href], [tabindex], [role="button"]';

// Each element of the page by a number of its own, so that the node side
// can name what has the focus.
function numberElements(page) {
  return page.evaluate(() => {
    document.querySelectorAll('*').forEach((element, i) => { element.dataset.audit = String(i); });
  });
}

function describe(page, audit) {
  return page.$eval(`[data-audit="${audit}"]`, (e) => `${e.tagName.toLowerCase()}${e.id ? `#${e.id}` : ''}` +
    `${e.className && typeof e.className === 'string' ? `.${e.className.trim().replace(/\s+/g, '.')}` : ''} "${
      (e.textContent || '').trim().slice(0, 30)}"`);
}

// The elements with a click listener, by their numbers.
async function clickable(session) {
  const { result } = await session.send('Runtime.evaluate', { expression: 'Array.from(document.querySelectorAll("*"))' });
  const { result: items } = await session.send('Runtime.getProperties', { objectId: result.objectId, ownProperties: true });
  const found = [];
  for (const item of items) {
    if (!/^\d+$/.test(item.name)) continue;
    const { listeners } = await session.send('DOMDebugger.getEventListeners', { objectId: item.value.objectId });
    if (!listeners.some((listener) => listener.type === 'click')) continue;
    const { result: audit } = await session.send('Runtime.callFunctionOn',
      { objectId: item.value.objectId, functionDeclaration: 'function () { return this.dataset.audit; }', returnByValue: true });
    found.push(audit.value);
  }
  return found;
}

async function axNode(session, page, selector) {
  const { result } = await session.send('Runtime.evaluate',
    { expression: `document.querySelector(${JSON.stringify(selector)})` });
  const { nodes } = await session.send('Accessibility.getPartialAXTree', { objectId: result.objectId, fetchRelatives: false });
  return nodes[0];
}

test('every control is reached by Tab, named for screen readers, and shows the focus', async () => {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(`file://${fixture.paths.page}`);
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
    await (await page.$('#pick-files')).uploadFile(SAMPLE);
    await page.waitForFunction(() => document.querySelectorAll('#archives option').length === 1);
    await page.select('#archives', '0');
    await page.waitForSelector('#preview[data-state="shown"]', { timeout: 30000 });
    await page.click('#calibration summary');
    // From the keyboard: Enter on a picker opens the file chooser, Space on
    // a series in a plot's legend hides it and again shows it.
    await page.focus('.pickers .opens-picker');
    const chooserShown = page.waitForFileChooser({ timeout: 10000 });
    // The browser hears that the test takes the chooser before the key comes.
    await page.evaluate(() => 0);
    await page.keyboard.press('Enter');
    const chooser = await chooserShown;
    assert.equal(chooser.isMultiple(), true);
    await chooser.cancel();
    const series = '#preview .plots .u-legend .u-series th[role="button"]';
    assert.equal(await page.$eval(series, (e) => e.getAttribute('aria-pressed')), 'true');
    await page.focus(series);
    await page.keyboard.press('Space');
    await page.waitForFunction((s) => document.querySelector(s).getAttribute('aria-pressed') === 'false', {}, series);
    await page.keyboard.press('Enter');
    await page.waitForFunction((s) => document.querySelector(s).getAttribute('aria-pressed') === 'true', {}, series);
    await numberElements(page);
    const session = await page.createCDPSession();
    await session.send('Accessibility.enable');

    // Tab from the top until the focus comes round again.
    await page.evaluate(() => document.activeElement && document.activeElement.blur());
    const reached = [];
    const focusedLooks = new Map();
    for (let presses = 0; presses < 500; presses++) {
      await page.keyboard.press('Tab');
      const now = await page.evaluate(() => {
        const e = document.activeElement;
        if (!e || e === document.body) return null;
        const style = getComputedStyle(e);
        return { audit: e.dataset.audit, outline: `${style.outlineStyle} ${style.outlineWidth} ${style.outlineColor}` };
      });
      if (now === null) continue;
      if (reached.includes(now.audit)) break;
      reached.push(now.audit);
      focusedLooks.set(now.audit, now.outline);
    }
    assert.ok(reached.length > 20, `Tab reaches the page's controls: ${reached.length}`);

    // Every control shown, and everything that listens for clicks, is on the way.
    const controls = await page.$$eval(CONTROLS, (elements) => elements
      .filter((e) => !e.disabled && !e.hidden && e.getClientRects().length > 0 && e.tabIndex >= 0)
      .map((e) => e.dataset.audit));
    const listening = await clickable(session);
    // A plot's click listeners end a drag that zooms it and place a marker,
    // a pointer's gestures; what the plot shows is in the texts beside it,
    // and Find places markers from the keyboard.
    const visibleListening = await page.evaluate((audits) => audits.filter((audit) => {
      const e = document.querySelector(`[data-audit="${audit}"]`);
      return !e.matches('.uplot .u-wrap') && e.getClientRects().length > 0;
    }), listening);
    // And whatever shows the pointer's hand: a label counts through its control.
    const pointing = await page.evaluate(() => [...document.querySelectorAll('body *')].filter((e) => {
      if (e.getClientRects().length === 0 || getComputedStyle(e).cursor !== 'pointer') return false;
      if (getComputedStyle(e.parentElement).cursor === 'pointer') return false;
      return !(e instanceof HTMLLabelElement && e.control && !e.control.hidden && e.control.getClientRects().length > 0);
    }).map((e) => e.dataset.audit));
    const missed = [...new Set([...controls, ...visibleListening, ...pointing])].filter((audit) => !reached.includes(audit));
    assert.deepEqual(await Promise.all(missed.map((audit) => describe(page, audit))), [], 'not reached by Tab');

    // Named for screen readers, with a focus ring that is not there otherwise.
    await page.evaluate(() => document.activeElement && document.activeElement.blur());
    const findings = [];
    for (const audit of reached) {
      const node = await axNode(session, page, `[data-audit="${audit}"]`);
      if (!node || node.ignored || !node.name || !String(node.name.value).trim()) {
        findings.push(`${await describe(page, audit)}: no accessible name`);
      }
      const [style, width] = focusedLooks.get(audit).split(' ');
      const unfocused = await page.$eval(`[data-audit="${audit}"]`, (e) => {
        const s = getComputedStyle(e);
        return `${s.outlineStyle} ${s.outlineWidth} ${s.outlineColor}`;
      });
      if (style === 'none' || parseFloat(width) === 0 || unfocused === focusedLooks.get(audit)) {
        findings.push(`${await describe(page, audit)}: no visible focus (${focusedLooks.get(audit)})`);
      }
    }
    assert.deepEqual(findings, []);

    // The plots are images with a name and a text alternative: the minimum SWR.
    const minimum = await page.$eval('#preview .minimum', (e) => e.textContent);
    assert.ok(minimum.length > 0);
    for (const selector of ['#preview .plots canvas', '#preview .plots .uplot + .uplot canvas', '#preview .smith']) {
      const node = await axNode(session, page, selector);
      assert.equal(node.role.value, 'image', selector);
      assert.ok(node.name.value.length > 0, `${selector} named`);
      assert.ok(node.description && node.description.value.includes(minimum), `${selector} described: ${JSON.stringify(node.description)}`);
    }

    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});
