// Firefox (Gecko), Debian's firefox-esr, headless, driven over WebDriver BiDi by puppeteer-core
// (which downloads no browser: it is given this one). A Firefox takes seconds to start: each test's
// browser is a context of its own (its own storage and service workers) in one of two Firefoxes
// kept for the whole run, one with touch events and one without.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { downloadInto, withWaits } from './page.mjs';

export const name = 'firefox';
export const binary = process.env.LANEWISE_FIREFOX || '/usr/bin/firefox-esr';
// What this engine lacks that a test would use; a test checks the page's fallback instead.
export const lacks = {};
// What the engine writes to the console when the page's server has gone.
export const serverGone = /NetworkError|ECONNREFUSED|NS_ERROR_CONNECTION_REFUSED/;

const running = new Map();  // touch or not -> { browser, downloads }
const folders = [];

async function firefox(touch) {
  if (running.has(touch)) return running.get(touch);
  const profile = mkdtempSync(join(tmpdir(), 'lanewise-firefox-'));
  const downloads = mkdtempSync(join(tmpdir(), 'lanewise-firefox-downloads-'));
  folders.push(profile, downloads);
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: binary, headless: true, userDataDir: profile,
    extraPrefsFirefox: {
      // Touch events as on a phone's Firefox, where the test asks for a touch screen.
      'dom.w3c_touch_events.enabled': touch ? 1 : 0,
      // Sound waits for a gesture, as on a phone.
      'media.autoplay.default': 1,
      'media.autoplay.block-webaudio': true,
      // The machine may have no sound device (Firefox's context would wait for one, suspended):
      // a stand-in device plays into nothing.
      'media.cubeb.force_mock_context': true,
      // A download goes straight to a folder the test reads.
      'browser.download.dir': downloads,
      'browser.download.folderList': 2,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
      'browser.download.start_downloads_in_tmp_dir': false,
    },
  });
  const kept = { browser, downloads };
  running.set(touch, kept);
  return kept;
}

export async function start() {
  return { stop: async () => {
    for (const { browser } of running.values()) await browser.close();
    running.clear();
    for (const folder of folders.splice(0)) rmSync(folder, { recursive: true, force: true });
  } };
}

export async function launch(options) {
  const { browser, downloads } = await firefox(!!options.touch);
  const context = await browser.createBrowserContext();
  const errors = [];
  const wrap = async (page) => {
    page.on('console', (m) => { if (m.type() === 'error') errors.push('console: ' + m.text()); });
    page.on('pageerror', (e) => errors.push('page: ' + (e.message || e)));
    const viewport = { ...options.viewport, deviceScaleFactor: options.scale, hasTouch: !!options.touch };
    await page.setViewport(viewport);
    return withWaits({
      goto: (url) => page.goto(url),
      reload: () => page.reload(),
      evaluate: (f, arg) => page.evaluate(f, arg),
      touchscreen: { tap: (x, y) => page.touchscreen.tap(x, y) },
      mouse: { click: (x, y) => page.mouse.click(x, y) },
      // Puppeteer names the space bar by its character.
      keyboard: { press: (key) => page.keyboard.press(key === 'Space' ? ' ' : key) },
      setViewportSize: (size) => page.setViewport({ ...viewport, ...size }),
      close: () => page.close(),
      download: (action) => downloadInto(downloads, action),
    });
  };
  return {
    page: await wrap(await context.newPage()),
    newPage: async () => wrap(await context.newPage()),
    errors: async () => errors,
    allowClipboard: async () => {},
    close: () => context.close(),
  };
}
