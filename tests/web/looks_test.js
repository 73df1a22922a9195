// How the one-file page looks: in the system's light or dark scheme (the
// page, the plots and the Smith chart), and on a phone's 360 px.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const test = require('node:test');
const fixture = require('./web_fixture.js');
const { launch } = require('./chromium.js');
const { commonestColour, decodePng } = require('./png_pixels.js');

const SAMPLE = path.join(fixture.paths.source, 'samples', 'dipole-40m.lobeset');

function luminance([r, g, b]) { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }

// The page with one sample previewed, in `scheme`.
async function openPreview(browser, scheme) {
  const page = await browser.newPage();
  await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
  await page.goto(`file://${fixture.paths.singleFilePage}`);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
  await (await page.$('#pick-files')).uploadFile(SAMPLE);
  await page.waitForFunction(() => document.querySelectorAll('#archives option').length === 1);
  await page.select('#archives', '0');
  await page.waitForSelector('#preview[data-state="shown"]', { timeout: 30000 });
  return page;
}

// What the screen shows of an element (its first match).
async function shown(page, selector) {
  const box = await (await page.$(selector)).boundingBox();
  const clip = { x: Math.floor(box.x), y: Math.floor(box.y), width: Math.floor(box.width), height: Math.floor(box.height) };
  return decodePng(await page.screenshot({ clip }));
}

async function backgrounds(page) {
  const corner = decodePng(await page.screenshot({ clip: { x: 1, y: 1, width: 1, height: 1 } })).pixel(0, 0);
  return {
    page: corner,
    plot: commonestColour(await shown(page, '#preview .plots')),
    smith: commonestColour(await shown(page, '#preview .smith')),
  };
}

test('the page, its plots and its Smith chart follow the system\'s light or dark scheme', async () => {
  const browser = await launch();
  try {
    for (const scheme of ['light', 'dark']) {
      const page = await openPreview(browser, scheme);
      for (const [where, colour] of Object.entries(await backgrounds(page))) {
        const light = luminance(colour) > 200;
        const dark = luminance(colour) < 60;
        assert.ok(scheme === 'dark' ? dark : light, `${scheme}: the ${where}'s background is ${colour}`);
      }
      await page.close();
    }

    // Turned dark while a sweep is shown: the canvases are drawn again in
    // the dark colours, leaving no black text of the light ones in the plots
    // and no light grid in the Smith chart.
    const page = await openPreview(browser, 'light');
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
    // The change is heard when the page next renders: two frames on, it was.
    await page.evaluate(() => new Promise((resolve) => { requestAnimationFrame(() => requestAnimationFrame(resolve)); }));
    const turned = await backgrounds(page);
    assert.ok(luminance(turned.plot) < 60 && luminance(turned.page) < 60, JSON.stringify(turned));
    const count = (image, test) => {
      let n = 0;
      for (let y = 0; y < image.height; y++) for (let x = 0; x < image.width; x++) if (test(image.pixel(x, y))) n++;
      return n;
    };
    const plots = await shown(page, '#preview .plots');
    const panel = luminance(turned.plot);
    assert.equal(count(plots, (pixel) => luminance(pixel) < panel - 12), 0, 'nothing darker than the panel in the plots');
    const smith = await shown(page, '#preview .smith');
    assert.equal(count(smith, (pixel) => luminance(pixel) > 180), 0, 'nothing light in the Smith chart');
  } finally {
    await browser.close();
  }
});

test('at 360 px wide the page is one column that does not scroll sideways', async () => {
  const browser = await launch({ width: 360, height: 740 });
  try {
    const page = await openPreview(browser, 'light');
    await page.click('#calibration summary');
    const layout = await page.evaluate(() => {
      const box = document.querySelector('#calibration .table-box');
      const form = document.querySelector('#form').getBoundingClientRect();
      const preview = document.querySelector('#preview').getBoundingClientRect();
      return {
        pageWidth: document.scrollingElement.scrollWidth,
        oneColumn: preview.top >= form.bottom,
        tableBox: { scrolls: getComputedStyle(box).overflowX, width: box.clientWidth, content: box.scrollWidth },
      };
    });
    assert.ok(layout.pageWidth <= 360, `the page is ${layout.pageWidth} px wide`);
    assert.ok(layout.oneColumn, 'the preview below the form');
    // Wider than the screen, the calibration table scrolls in its own box.
    assert.equal(layout.tableBox.scrolls, 'auto');
    assert.ok(layout.tableBox.width <= 360, JSON.stringify(layout.tableBox));
  } finally {
    await browser.close();
  }
});
