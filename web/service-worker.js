// Keeps the page's files, so the game starts offline after the first visit. The build stamps this
// file with its own files' digest: a new build is a new worker, which keeps the new files as one set
// beside the old, and takes over once no page of the old build is open, so a page never mixes the
// files of two builds.
const CACHE = 'zibbet-@PAGE_DIGEST@';
const FILES = ['./', 'index.html', 'zibbet.js', 'zibbet.wasm', 'zibbet.data', 'manifest.webmanifest', 'icon.png'];

self.addEventListener('install', (event) => {
  // Past the browser's HTTP cache, which might still hold files of the build before.
  const requests = FILES.map((file) => new Request(file, { cache: 'reload' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)));
});

// The first visit's page is taken at once, so what it fetches later (the whole font) is kept too.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== self.location.origin) return;
  // The game's own reads (the version check) want the server's answer of now.
  if (event.request.cache === 'no-store') return;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      const kept = await cache.match(event.request);
      if (kept) return kept;
      const answer = await fetch(event.request);
      if (answer.ok) cache.put(event.request, answer.clone());
      return answer;
    }),
  );
});
