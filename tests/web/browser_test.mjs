// The browser build in a real browser: Debian's Chromium, headless, driven by playwright-core
// over its DevTools protocol. The page is served from build-web/site by Python's http.server, as
// scripts/web.sh serves it. The game is read (and, for set-up, driven) through the automation
// console that the page exposes (Module.ccall('lanewise_console', ...)); taps and clicks are
// real input events.
//   node tests/web/browser_test.mjs [SITE_DIR]
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';

const site = resolve(process.argv[2] || 'build-web/site');
// Two servers: one for most tests, one that the offline test stops (a service worker belongs to
// its origin, so the offline page must have a server of its own).
const port = 18000 + (process.pid % 1000) * 2;
const offlinePort = port + 1;
const address = `http://127.0.0.1:${port}/`;
const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync'];

function serve(on) {
  return spawn('python3', ['-m', 'http.server', String(on), '--bind', '127.0.0.1', '--directory', site],
               { stdio: 'ignore' });
}

async function waitForServer(base) {
  for (let i = 0; i < 100; ++i) {
    try {
      if ((await fetch(base)).ok) return;
    } catch (e) { /* not up yet */ }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error('the page server did not start');
}

// A browser with a profile of its own (storage and the service worker live in it).
async function openBrowser(options = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'lanewise-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium', headless: true, args: flags,
    viewport: options.viewport || { width: 360, height: 640 }, deviceScaleFactor: options.scale || 2,
    hasTouch: !!options.touch,
  });
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push('console: ' + m.text()); });
  page.on('pageerror', (e) => errors.push('page: ' + e.message));
  return { context, page, errors, close: async () => { await context.close(); rmSync(profile, { recursive: true, force: true }); } };
}

async function load(page, query = '', base = address) {
  const started = Date.now();
  await page.goto(base + query);
  await page.waitForFunction(() => window.lanewiseFirstPicture, null, { timeout: 30000 });
  return Date.now() - started;
}

// One console line on the running page; its JSON answer.
async function run(page, line) {
  const text = await page.evaluate((l) => Module.ccall('lanewise_console', 'string', ['string'], [l]), line);
  return JSON.parse(text);
}

async function until(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await run(page, 'dump');
    if (test(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`${what} did not happen in ${seconds} s; last state ${JSON.stringify(last).slice(0, 400)}`);
}

function expect(condition, message) { if (!condition) throw new Error(message); }

// The dump prints the game's 32-bit floats as doubles: -1.31 comes back as -1.309999942779541.
const at = (x, lane) => x === Math.fround(lane);

// The picture's colours at a grid of points (device pixels of the canvas).
async function samples(page, points) {
  return page.evaluate((ps) => {
    const canvas = document.getElementById('game');
    const ctx = canvas.getContext('2d');
    return ps.map(([fx, fy]) => Array.from(ctx.getImageData(Math.floor(fx * (canvas.width - 1)),
                                                             Math.floor(fy * (canvas.height - 1)), 1, 1).data));
  }, points);
}

const tests = {
  async 'the page loads and draws its first picture, letterboxed and at device pixels'() {
    // Wider than 9:16: black bars left and right of the view.
    const b = await openBrowser({ viewport: { width: 800, height: 600 }, scale: 2 });
    try {
      const ms = await load(b.page);
      console.log(`  first picture ${ms} ms after the page was asked for`);
      const size = await b.page.evaluate(() => [document.getElementById('game').width, document.getElementById('game').height]);
      expect(size[0] === 1600 && size[1] === 1200, `the canvas is ${size}, not the screen's 1600x1200 device pixels`);
      await b.page.waitForTimeout(500);
      const grid = [];
      for (let y = 1; y < 10; ++y) for (let x = 1; x < 10; ++x) grid.push([0.3 + 0.4 * x / 10, y / 10]);
      const inside = await samples(b.page, grid);
      const colours = new Set(inside.map((c) => c.join(',')));
      expect(colours.size >= 10, `the view has only ${colours.size} colours: nothing is drawn`);
      const bars = await samples(b.page, [[0.02, 0.5], [0.98, 0.5], [0.02, 0.05], [0.98, 0.95]]);
      for (const c of bars) expect(c[0] === 0 && c[1] === 0 && c[2] === 0, `a bar pixel is ${c}, not black`);
      expect(b.errors.length === 0, b.errors.join('\n'));
    } finally { await b.close(); }
  },

  async 'a tap on each half steers that car, and a run plays to its game-over popup'() {
    const b = await openBrowser({ touch: true });
    try {
      await load(b.page, '?input=touch');
      await run(b.page, 'set HowTo 1');
      await run(b.page, 'wait 0.5');
      await run(b.page, 'press ContinueButton.OnClickContinueButton');
      let state = await run(b.page, 'dump');
      expect(state.isGameActive, 'the run did not start');
      expect(state.cars[0].x === -4 && state.cars[1].x === 4, `the cars start at ${state.cars.map((c) => c.x)}`);
      await b.page.touchscreen.tap(90, 500);  // the left half
      state = await until(b.page, 'the left car moving over', (s) => at(s.cars[0].x, -1.31), 5);
      expect(state.cars[1].x === 4, 'a tap on the left half moved the right car');
      await b.page.touchscreen.tap(270, 500);  // the right half
      state = await until(b.page, 'the right car moving over', (s) => at(s.cars[1].x, 1.31), 5);
      expect(at(state.cars[0].x, -1.31), 'a tap on the right half moved the left car');
      // Nobody steers from here on: the run ends, and its popup opens.
      state = await until(b.page, 'the game-over popup', (s) => s.state === 'GameOverState' &&
                          s.objects.GameOver && s.objects.GameOver.shown, 90);
      expect(!state.isGameActive, 'the run flag is still set under the popup');
      expect(b.errors.length === 0, b.errors.join('\n'));
    } finally { await b.close(); }
  },

  async 'a click steers with the mouse'() {
    const b = await openBrowser();
    try {
      await load(b.page, '?input=mouse');
      await run(b.page, 'set HowTo 1');
      await run(b.page, 'wait 0.5');
      await run(b.page, 'press ContinueButton.OnClickContinueButton');
      await b.page.mouse.click(300, 500);  // the right half
      const state = await until(b.page, 'the right car moving over', (s) => at(s.cars[1].x, 1.31), 5);
      expect(state.cars[0].x === -4, 'a click on the right half moved the left car');
      expect(b.errors.length === 0, b.errors.join('\n'));
    } finally { await b.close(); }
  },

  async 'a purchase survives a reload, and the page plays offline after its first load'() {
    const offline = `http://127.0.0.1:${offlinePort}/`;
    const server = serve(offlinePort);
    const b = await openBrowser();
    try {
      await waitForServer(offline);
      await load(b.page, '', offline);
      await run(b.page, 'set FirstOpen 1');
      await run(b.page, 'set Coins 300');
      await run(b.page, 'wait 0.5');
      await run(b.page, 'press MyScript.OpenShop');
      let state = await run(b.page, 'press MyScript.Buy2');
      state = await run(b.page, 'dump');
      expect(state.prefs.BUY2 === 1 && state.prefs.Coins === 50, `the purchase did not happen: ${JSON.stringify(state.prefs)}`);
      // The page goes at once, as a closed tab would: no frame after the purchase's.
      await b.page.reload();
      await b.page.waitForFunction(() => window.lanewiseFirstPicture, null, { timeout: 30000 });
      state = await run(b.page, 'dump');
      expect(state.prefs.BUY2 === 1 && state.prefs.Coins === 50, `after a reload the saved game is ${JSON.stringify(state.prefs)}`);
      expect(state.objects['MyScript.Money'].text === '50', 'the wallet does not show the coins left');

      await b.page.evaluate(() => navigator.serviceWorker.ready);
      server.kill();
      await new Promise((r) => server.once('exit', r));
      let down = false;
      try { await fetch(offline); } catch (e) { down = true; }
      expect(down, 'the page server is still up');
      await b.page.reload();
      await b.page.waitForFunction(() => window.lanewiseFirstPicture, null, { timeout: 30000 });
      state = await run(b.page, 'dump');
      expect(state.prefs.BUY2 === 1, 'offline, the saved game is gone');
      const errors = b.errors.filter((e) => !e.includes('ERR_CONNECTION_REFUSED'));
      expect(errors.length === 0, errors.join('\n'));
    } finally {
      await b.close();
      server.kill();
    }
  },
};

const server = serve(port);
let failed = 0;
try {
  await waitForServer(address);
  for (const [name, test] of Object.entries(tests)) {
    const started = Date.now();
    try {
      await test();
      console.log(`ok   ${name} (${Date.now() - started} ms)`);
    } catch (e) {
      failed += 1;
      console.log(`FAIL ${name}: ${e.message}`);
    }
  }
} finally {
  server.kill();
}
process.exit(failed ? 1 : 0);
