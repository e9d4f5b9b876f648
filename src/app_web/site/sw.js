// Keeps the page's files so that the game starts at once and plays offline once it has loaded.
// The script, the wasm and the font are answered from the kept copy straight away, whatever the
// network does (one that accepts and never answers included), and the page itself after a short
// wait at most; each load of the page then fetches the whole set again in the background into a
// new cache, which replaces the old one only once every file has come, so an update reaches the
// player whole on the next load and never a new script beside an old wasm. Before anything is
// kept (the very first load) the network answers.
const PREFIX = 'lanewise-';
const FILES = ['./', 'index.html', 'lanewise.js', 'lanewise.wasm', 'lanewise-font.ttf', 'manifest.webmanifest',
               'icon-256.png'];

// The newest complete set, or null before the first one.
async function current() {
  const names = (await caches.keys()).filter((n) => n.startsWith(PREFIX)).sort();
  return names.length ? caches.open(names[names.length - 1]) : null;
}

let refreshing = null;
// The whole set fetched again past the HTTP cache; kept only if every file came.
function refresh() {
  if (refreshing) return refreshing;
  const name = PREFIX + String(Date.now()).padStart(16, '0');
  refreshing = caches.open(name)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'no-cache'}))))
    .then(async () => {
      for (const old of await caches.keys())
        if (old.startsWith(PREFIX) && old !== name) await caches.delete(old);
    })
    .catch((e) => caches.delete(name).then(() => { throw e; }))
    .finally(() => { refreshing = null; });
  return refreshing;
}

// A worker whose first copy did not come whole is not installed; the browser tries again later.
self.addEventListener('install', (event) => {
  event.waitUntil(refresh().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => { event.waitUntil(self.clients.claim()); });

// The page itself comes from the network when it answers within a moment (it is small, and may
// carry what the server adds to it), otherwise from the kept copy; the rest from the kept copy.
const PAGE_WAIT_MS = 1500;

function fromNetworkOr(request, kept) {
  const network = fetch(request).then((r) => (r.ok || !kept ? r : kept)).catch(() => kept || Response.error());
  if (!kept) return network;
  const late = new Promise((done) => setTimeout(() => done(kept), PAGE_WAIT_MS));
  return Promise.race([network, late]);
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith((async () => {
    const cache = await current();
    const kept = cache ? await cache.match(event.request, {ignoreSearch: true}) : undefined;
    if (event.request.mode === 'navigate') {
      // A load of the page looks for an update for the next one.
      if (kept) event.waitUntil(refresh().catch(() => {}));
      return fromNetworkOr(event.request, kept);
    }
    return kept || fetch(event.request);
  })());
});
