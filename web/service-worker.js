// Keeps the page's files, so the game starts offline after the first visit; a new build is
// fetched in the background and used from the next start.
const CACHE = 'zibbet-v1';
const FILES = ['./', 'index.html', 'zibbet.js', 'zibbet.wasm', 'zibbet.data', 'manifest.webmanifest', 'icon.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

// The first visit's page is taken at once, so what it fetches later (the whole font) is kept too.
self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== self.location.origin) return;
  // The game's own reads (the version check) want the server's answer of now.
  if (event.request.cache === 'no-store') return;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      const kept = await cache.match(event.request);
      const fresh = fetch(event.request)
        .then((answer) => {
          if (answer.ok) cache.put(event.request, answer.clone());
          return answer;
        })
        .catch(() => kept);
      return kept || fresh;
    }),
  );
});
