// Chromium (Blink: Chrome, Android's browsers), Debian's /usr/bin/chromium, headless, driven by
// playwright-core over its DevTools protocol. Each test's browser is a context of its own (its own
// storage and service workers) in one Chromium kept for the whole run.
import { readFileSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { withWaits } from './page.mjs';

export const name = 'chromium';
export const binary = process.env.LANEWISE_CHROMIUM || '/usr/bin/chromium';
// What this engine lacks that a test would use; a test checks the page's fallback instead.
export const lacks = {};
// What the engine writes to the console when the page's server has gone.
export const serverGone = /ERR_CONNECTION_REFUSED/;
// Without the background-networking flags Chromium keeps calling out to a closed network. The
// sound waits for a gesture, as on a phone.
const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'];

let browser = null;

export async function start() {
  browser = await chromium.launch({ executablePath: binary, headless: true, args: flags });
  return { stop: () => browser.close() };
}

export async function launch(options) {
  const context = await browser.newContext({
    viewport: options.viewport, deviceScaleFactor: options.scale, hasTouch: options.touch, acceptDownloads: true,
  });
  const errors = [];
  const wrap = (page) => {
    page.on('console', (m) => { if (m.type() === 'error') errors.push('console: ' + m.text()); });
    page.on('pageerror', (e) => errors.push('page: ' + e.message));
    return withWaits({
      goto: (url) => page.goto(url),
      reload: () => page.reload(),
      evaluate: (f, arg) => page.evaluate(f, arg),
      touchscreen: page.touchscreen,
      mouse: page.mouse,
      keyboard: page.keyboard,
      setViewportSize: (size) => page.setViewportSize(size),
      close: () => page.close(),
      async download(action) {
        const [download] = await Promise.all([page.waitForEvent('download', { timeout: 10000 }), action()]);
        return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
      },
    });
  };
  return {
    page: wrap(await context.newPage()),
    newPage: async () => wrap(await context.newPage()),
    errors: async () => errors,
    allowClipboard: (origin) => context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin }),
    close: () => context.close(),
  };
}
