// WebKit (Safari's engine, and every browser's on an iPhone or iPad): Debian's WebKitGTK
// MiniBrowser in a virtual X display of its own, driven by WebKitWebDriver over classic W3C
// WebDriver. The few commands the tests need are sent over fetch; an npm client would bring more
// than it saves.
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { downloadInto, withWaits } from './page.mjs';

export const name = 'webkit';
const driverBinary = process.env.LANEWISE_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';

// MiniBrowser lives in the library's folder, under the machine's multiarch name.
function findMiniBrowser() {
  if (process.env.LANEWISE_MINIBROWSER) return process.env.LANEWISE_MINIBROWSER;
  for (const triplet of readdirSync('/usr/lib')) {
    for (const version of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0']) {
      const path = join('/usr/lib', triplet, version, 'MiniBrowser');
      if (existsSync(path)) return path;
    }
  }
  throw new Error('no WebKitGTK MiniBrowser under /usr/lib (Debian package libwebkit2gtk-4.1-0)');
}
export const binary = existsSync(driverBinary) ? findMiniBrowser() : driverBinary;
// What this engine lacks that a test would use; a test checks the page's fallback instead.
export const lacks = {
  // WebKitGTK emulates no touch screen: a touch pointer's actions come to the page as a mouse's.
  touch: 'a touch pointer comes as a mouse',
  // The clipboard takes a text only while the page handles a tap or key, not in the frame after.
  clipboardAfterTap: 'the clipboard only inside a tap',
};
// What the engine writes to the console when the page's server has gone.
export const serverGone = /Could not connect|Failed to load resource/;

const freePort = () => new Promise((done, fail) => {
  const probe = createServer();
  probe.on('error', fail);
  probe.listen(0, '127.0.0.1', () => { const { port } = probe.address(); probe.close(() => done(port)); });
});

// The keys the tests press, as WebDriver names them.
const keys = { Enter: '\uE007', Escape: '\uE00C', ArrowLeft: '\uE012', ArrowRight: '\uE014', Space: ' ', KeyP: 'p' };

let driver = null;  // { base, processes, downloads }

// A command the driver has not answered in a minute has hung: the test fails there, named.
async function command(method, path, body) {
  const response = await fetch(driver.base + path, {
    method, headers: { 'content-type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
    signal: AbortSignal.timeout(60000),
  }).catch((e) => { throw new Error(`WebDriver ${method} ${path}: ${e.message}`); });
  const answer = await response.json();
  if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${answer.value && answer.value.message || response.status}`);
  return answer.value;
}

// A virtual display at twice the pixels (GDK_SCALE, as a high-density screen), then the driver on
// it. MiniBrowser downloads into the desktop's download folder, which the driver's own settings
// folder points at a folder of the test's.
export async function start(scale) {
  const folder = mkdtempSync(join(tmpdir(), 'lanewise-webkit-'));
  const downloads = join(folder, 'downloads');
  mkdirSync(downloads);
  mkdirSync(join(folder, 'config'));
  writeFileSync(join(folder, 'config', 'user-dirs.dirs'), `XDG_DOWNLOAD_DIR="${downloads}"\n`);
  const display = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '2560x2048x24', '-nolisten', 'tcp'],
                        { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const number = await new Promise((done, fail) => {
    let text = '';
    display.stdio[3].on('data', (d) => { text += d; if (text.includes('\n')) done(text.trim()); });
    display.on('exit', () => fail(new Error('Xvfb did not start')));
  });
  let lastError;
  for (let attempt = 0; attempt < 5; ++attempt) {
    const port = await freePort();
    const process_ = spawn(driverBinary, [`--port=${port}`], {
      stdio: 'ignore',
      env: { ...process.env, DISPLAY: `:${number}`, GDK_SCALE: String(scale), XDG_CONFIG_HOME: join(folder, 'config') },
    });
    driver = { base: `http://127.0.0.1:${port}`, processes: [process_, display], downloads };
    for (let i = 0; i < 100 && process_.exitCode === null; ++i) {
      try {
        if ((await command('GET', '/status')).ready) {
          return { stop: async () => {
            for (const p of driver.processes) p.kill();
            driver = null;
            rmSync(folder, { recursive: true, force: true });
          } };
        }
      } catch (e) { lastError = e; }
      await new Promise((r) => setTimeout(r, 100));
    }
    process_.kill();
  }
  display.kill();
  rmSync(folder, { recursive: true, force: true });
  throw new Error(`WebKitWebDriver did not start: ${lastError && lastError.message}`);
}

export async function launch(options) {
  const session = await command('POST', '/session', { capabilities: { alwaysMatch: {
    browserName: 'MiniBrowser',
    // Sound waits for a gesture, as on an iPhone.
    'webkitgtk:browserOptions': { binary, args: ['--automation', '--media-playback-requires-user-gesture=true'] },
  } } });
  const base = `/session/${session.sessionId}`;
  let current = (await command('GET', `${base}/window`));
  const left = [];  // errors of the documents the pages have left
  const pages = new Set();

  const wrap = (handle) => {
    const use = async () => {
      if (current !== handle) { await command('POST', `${base}/window`, { handle }); current = handle; }
    };
    const run = async (script, args) => { await use(); return command('POST', `${base}/execute/sync`, { script, args }); };
    const evaluate = async (f, arg) => {
      await use();
      const answer = await command('POST', `${base}/execute/async`, {
        script: `const done = arguments[arguments.length - 1];
                 Promise.resolve().then(() => (${f})(arguments[0]))
                   .then((v) => done({ value: v === undefined ? null : v }), (e) => done({ error: String(e && e.stack || e) }));`,
        args: [arg === undefined ? null : arg],
      });
      if (answer.error) throw new Error(answer.error);
      return answer.value;
    };
    // Takes the page's errors so far, before its document goes.
    const harvest = async () => {
      try {
        left.push(...await run('return window.lanewiseHarness ? window.lanewiseHarness.errors.splice(0) : [];', []));
      } catch (e) { /* no document */ }
    };
    const actions = async (list) => {
      await use();
      await command('POST', `${base}/actions`, { actions: list });
      await command('DELETE', `${base}/actions`);
    };
    const pointer = (type, x, y) => actions([{ type: 'pointer', id: type, parameters: { pointerType: type }, actions: [
      { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
      { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 20 }, { type: 'pointerUp', button: 0 }] }]);
    const page = {
      harvest,
      async goto(url) { await harvest(); await use(); await command('POST', `${base}/url`, { url }); },
      async reload() { await harvest(); await use(); await command('POST', `${base}/refresh`, {}); },
      evaluate,
      touchscreen: { tap: (x, y) => pointer('touch', x, y) },
      mouse: { click: (x, y) => pointer('mouse', x, y) },
      keyboard: { press(key) {
        if (!(key in keys)) throw new Error(`the WebKit driver has no name for the key ${key}`);
        return actions([{ type: 'key', id: 'keys', actions: [{ type: 'keyDown', value: keys[key] },
                                                             { type: 'keyUp', value: keys[key] }] }]);
      } },
      async setViewportSize({ width, height }) {
        const [dx, dy] = await run('return [outerWidth - innerWidth, outerHeight - innerHeight];', []);
        await command('POST', `${base}/window/rect`, { width: width + dx, height: height + dy });
      },
      async close() {
        await harvest();
        await use();
        const handles = await command('DELETE', `${base}/window`);
        pages.delete(page);
        current = null;
        if (handles.length) { await command('POST', `${base}/window`, { handle: handles[0] }); current = handles[0]; }
      },
      download: (action) => downloadInto(driver.downloads, action),
    };
    pages.add(page);
    return withWaits(page);
  };

  const page = wrap(current);
  await page.setViewportSize(options.viewport);
  return {
    page,
    async newPage() {
      // A window, not a tab: MiniBrowser draws no frame in a tab behind another.
      const { handle } = await command('POST', `${base}/window/new`, { type: 'window' });
      return wrap(handle);
    },
    async errors() {
      for (const p of pages) await p.harvest();
      return left;
    },
    allowClipboard: async () => {},
    close: () => command('DELETE', base),
  };
}
