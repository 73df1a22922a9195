// Debian's Chromium for the page's tests: started headless with nothing of
// its own going out to the network, and the downloads the page makes.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const fixture = require('./web_fixture.js');

const CHROMIUM_FLAGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

async function launch(viewport = { width: 1400, height: 980 }) {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, userDataDir: fixture.scratchFolder(),
    args: CHROMIUM_FLAGS, defaultViewport: viewport,
  });
}

function waitForDownload(folder, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  return new Promise((resolve, reject) => {
    const look = () => {
      const done = fs.readdirSync(folder).filter((name) => !name.endsWith('.crdownload'));
      if (done.length > 0) { resolve(path.join(folder, done[0])); return; }
      if (Date.now() > deadline) { reject(new Error('no download')); return; }
      setTimeout(look, 100);
    };
    look();
  });
}

module.exports = { launch, waitForDownload };
