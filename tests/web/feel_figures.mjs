// Figures of the page as a phone game, in Debian's Chromium with software drawing, every Chromium
// process pinned to one CPU (taskset): pictures per second on the menu and in a run at 1, 2 and 3
// device pixels a point (390 x 844 points, the phone's), with the smoothing the page draws with
// and with the costly filter everywhere (as the page drew before); touch to motion with the
// finger-down method and with the lift method; the first picture on a 1.6 Mbit/s link, fresh and
// from the service worker's copy; the compressed size of the download. A figure, not a test:
// nothing fails on a number.
//   node tests/web/feel_figures.mjs [BUILD] [CPU]      (BUILD: build-web, CPU: 3)
import { chmodSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { servePages } from './page_server.mjs';

const build = resolve(process.argv[2] || 'build-web');
const cpu = process.argv[3] || '3';
const site = join(build, 'site-test');
const scratch = mkdtempSync(join(tmpdir(), 'lanewise-figures-'));
// Chromium and every process it starts on one CPU.
const pinned = join(scratch, 'chromium');
writeFileSync(pinned, `#!/bin/sh\nexec taskset -c ${cpu} /usr/bin/chromium "$@"\n`);
chmodSync(pinned, 0o755);
const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync'];
const server = await servePages(site, new Map());
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const run = (page, line) => page.evaluate((l) => JSON.parse(Module.ccall('lanewise_console', 'string', ['string'], [l])),
                                          line);

async function open(scale, options = {}) {
  const profile = mkdtempSync(join(scratch, 'profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: pinned, headless: true, args: flags, viewport: { width: 390, height: 844 },
    deviceScaleFactor: scale, hasTouch: !!options.touch, isMobile: !!options.touch,
  });
  if (options.init) await context.addInitScript(options.init);
  const page = context.pages()[0] || await context.newPage();
  return { context, page, close: () => context.close() };
}

// Pictures per second over `seconds`, from requestAnimationFrame, and the share of frames that took
// longer than 20 ms.
const rate = (page, seconds) => page.evaluate((s) => new Promise((done) => {
  const gaps = [];
  let last = 0;
  const end = performance.now() + s * 1000;
  const tick = (now) => {
    if (last) gaps.push(now - last);
    last = now;
    if (now < end) requestAnimationFrame(tick);
    else done({ fps: Math.round(1000 * gaps.length / gaps.reduce((a, b) => a + b, 0)),
                slow: Math.round(100 * gaps.filter((g) => g > 20).length / gaps.length) });
  };
  requestAnimationFrame(tick);
}), seconds);

// As the page drew before: the costly filter for every sprite.
const costlyFilter = () => {
  const d = Object.getOwnPropertyDescriptor(CanvasRenderingContext2D.prototype, 'imageSmoothingQuality');
  Object.defineProperty(CanvasRenderingContext2D.prototype, 'imageSmoothingQuality', {
    configurable: true, get() { return d.get.call(this); }, set() { d.set.call(this, 'high'); },
  });
};

try {
  console.log(`Chromium pinned to CPU ${cpu}, software drawing, 390 x 844 points`);
  for (const [what, init] of [['as drawn now', null], ['costly filter everywhere (before)', costlyFilter]]) {
    for (const scale of [1, 2, 3]) {
      const b = await open(scale, { init });
      try {
        await b.page.goto(server.address + '?harness=');
        await b.page.waitForFunction(() => window.lanewiseFirstPicture, null, { timeout: 60000 });
        await run(b.page, 'set HowTo 1');
        await b.page.waitForTimeout(1500);
        const menu = await rate(b.page, 4);
        await run(b.page, 'press ContinueButton.OnClickContinueButton');
        await b.page.waitForTimeout(1500);
        const played = await rate(b.page, 4);
        console.log(`  ${what}, DPR ${scale}: menu ${menu.fps} fps (${menu.slow}% of frames over 20 ms), ` +
                    `run ${played.fps} fps (${played.slow}%)`);
      } finally { await b.close(); }
    }
  }

  // Touch to motion: from the finger's touchstart (its event time) to the first refresh whose
  // picture has the left car out of its lane.
  for (const [method, query] of [['finger down (the default)', ''], ['lift (?input=touch)', '&input=touch']]) {
    const b = await open(3, { touch: true });
    try {
      await b.page.goto(server.address + '?harness=' + query);
      await b.page.waitForFunction(() => window.lanewiseFirstPicture, null, { timeout: 60000 });
      await run(b.page, 'set HowTo 1');
      await run(b.page, 'wait 0.5');
      await run(b.page, 'press ContinueButton.OnClickContinueButton');
      await b.page.waitForTimeout(2000);
      const cdp = await b.context.newCDPSession(b.page);
      const times = [];
      for (let i = 0; i < 8; ++i) {
        await b.page.evaluate(() => {
          window.lanewiseMotion = new Promise((done) => {
            const from = (s) => s.cars[0].x;
            const start = from(JSON.parse(Module.ccall('lanewise_console', 'string', ['string'], ['dump'])));
            let touched = 0;
            window.addEventListener('touchstart', () => { touched = performance.now(); }, { once: true, capture: true });
            // The dump reads the state without running a frame.
            const look = (now) => {
              const x = from(JSON.parse(Module.ccall('lanewise_console', 'string', ['string'], ['dump'])));
              if (touched && x !== start) done(now - touched);
              else requestAnimationFrame(look);
            };
            requestAnimationFrame(look);
          });
        });
        const point = { x: 90, y: 600 };
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
        await b.page.waitForTimeout(80);  // a quick tap's time on the glass
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        times.push(Math.round(await b.page.evaluate(() => window.lanewiseMotion)));
        await b.page.waitForTimeout(600);
      }
      console.log(`  touch to motion, ${method}: median ${median(times)} ms (${times.join(', ')})`);
    } finally { await b.close(); }
  }

  // The first picture on a 1.6 Mbit/s link with 40 ms of latency: a fresh load, then a load
  // that the service worker answers.
  {
    const b = await open(2);
    try {
      const cdp = await b.context.newCDPSession(b.page);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 40,
                                                           downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 });
      const first = async () => b.page.waitForFunction(() => window.lanewiseFirstPicture.ms, null, { timeout: 120000 })
        .then((h) => h.jsonValue());
      await b.page.goto(server.address + '?harness=');
      const fresh = Math.round(await first());
      await b.page.evaluate(() => navigator.serviceWorker.ready);
      await b.page.waitForTimeout(30000);  // the worker's own copy comes in over the same link
      await b.page.reload();
      const kept = Math.round(await first());
      console.log(`  first picture at 1.6 Mbit/s: fresh ${fresh} ms, from the service worker ${kept} ms`);
    } finally { await b.close(); }
  }

  let total = 0;
  const parts = [];
  for (const file of ['index.html', 'lanewise.js', 'lanewise.wasm', 'lanewise-font.ttf']) {
    const size = gzipSync(readFileSync(join(build, 'site', file)), { level: 9 }).length;
    total += size;
    parts.push(`${file} ${Math.round(size / 1024)} KiB`);
  }
  console.log(`  download, gzip -9: ${Math.round(total / 1024)} KiB (${parts.join(', ')})`);
} finally {
  await server.stop();
  rmSync(scratch, { recursive: true, force: true });
}
