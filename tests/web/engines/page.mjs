// The page as every engine's driver gives it to the tests: the part of Playwright's Page that
// they use, so a test reads the same whichever engine runs it. A driver gives goto, reload,
// evaluate, the input devices (touchscreen.tap, mouse.click, keyboard.press), setViewportSize,
// close and download(action); the waits are the same polling over evaluate for all.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The file that `action` makes the browser download into `folder`: its name and bytes.
export async function downloadInto(folder, action) {
  const before = new Set(readdirSync(folder));
  await action();
  for (const end = Date.now() + 10000; Date.now() < end; await sleep(100)) {
    const done = readdirSync(folder).filter((f) => !before.has(f) && !f.endsWith('.part') && !f.endsWith('.wkdownload'));
    if (done.length) return { name: done[0], bytes: readFileSync(join(folder, done[0])) };
  }
  throw new Error('no download came in 10 s');
}

export function withWaits(page) {
  page.waitForTimeout = sleep;
  page.waitForFunction = async (f, arg, { timeout = 30000 } = {}) => {
    for (const end = Date.now() + timeout; ;) {
      const value = await page.evaluate(f, arg);
      if (value) return value;
      if (Date.now() > end) throw new Error(`waited ${timeout} ms for ${String(f).slice(0, 120)}`);
      await sleep(50);
    }
  };
  return page;
}
