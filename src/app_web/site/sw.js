// Keeps the page's files so the game plays offline once it has loaded: each file is fetched
// from the network when there is one (so a new build shows at once) and kept; without a
// network the kept copy answers.
const CACHE = 'lanewise';
const FILES = ['./', 'index.html', 'lanewise.js', 'lanewise.wasm', 'lanewise-font.ttf', 'manifest.webmanifest',
               'icon-256.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
                      .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) { event.waitUntil(self.clients.claim()); });

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(fetch(event.request).then(function (response) {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then(function (cache) { cache.put(event.request, copy); });
    }
    return response;
  }).catch(function () {
    return caches.match(event.request, {ignoreSearch: true}).then(function (kept) {
      return kept || Response.error();
    });
  }));
});
