// Serves a built site for the browser tests, as scripts/web.sh serves it, with one addition: a
// page asked for with ?harness=N gets browser N's set-up script first in its <head>: the recorder
// of console lines and errors, and whatever a test puts in place before the page runs (a stand-in
// share sheet, a saved game). Chromium and Firefox could take such a script through their own
// protocols, but classic WebDriver has no way to run one before a page: served with the page, it
// is the same in all three engines.
// Nothing is cached by the browser, so a reload with the server gone is the service worker's.
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm', '.ttf': 'font/ttf',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

// Runs first in every test page: keeps what the page writes to its console and every uncaught
// error where the harness can read it (window.lanewiseHarness), whichever engine runs it.
function recorder() {
  const kept = { lines: [], errors: [] };
  window.lanewiseHarness = kept;
  for (const level of ['log', 'info', 'warn', 'error']) {
    const original = console[level].bind(console);
    console[level] = (...parts) => {
      const text = parts.map(String).join(' ');
      kept.lines.push(text);
      if (level === 'error') kept.errors.push('console: ' + text);
      original(...parts);
    };
  }
  window.addEventListener('error', (e) => kept.errors.push('page: ' + e.message));
  window.addEventListener('unhandledrejection', (e) => kept.errors.push('page: ' + (e.reason && e.reason.message || e.reason)));
}

// Serves `folder` on a free port of 127.0.0.1; `scripts` maps a browser's number to the text of its
// set-up script. stop() closes every connection too, as a dead server would.
export async function servePages(folder, scripts) {
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let path = normalize(decodeURIComponent(url.pathname));
    if (path.endsWith('/')) path += 'index.html';
    try {
      let body = await readFile(join(folder, path));
      const harness = url.searchParams.get('harness');
      if (extname(path) === '.html' && harness !== null) {
        const setUp = `<script>(${recorder})();${scripts.get(harness) || ''}</script>`;
        body = Buffer.from(body.toString('utf8').replace('<head>', '<head>' + setUp));
      }
      response.writeHead(200, { 'content-type': types[extname(path)] || 'application/octet-stream',
                                'cache-control': 'no-store' });
      response.end(body);
    } catch (e) {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    address: `http://127.0.0.1:${server.address().port}/`,
    stop: () => new Promise((done) => { server.close(done); server.closeAllConnections(); }),
  };
}
