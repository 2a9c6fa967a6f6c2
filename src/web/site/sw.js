// Keeps every file of the page in a cache named by the build, so that the page opens and
// computes without a network; a new build's worker fills its own cache and drops the old ones.
// site-files.js, written when the site is built, names the cache and lists the files.
importScripts('./site-files.js');
const { cacheName, files } = self.vargunaSite;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((f) => new Request(f, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('varguna-') && k !== cacheName)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The page's own files come from the cache (an address with the inputs after "?" or "#" is the
// page itself); anything else goes to the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
