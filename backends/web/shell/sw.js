// Keeps a copy of the whole game after the first visit, so it starts offline (from a tablet's home
// screen too). Every build has its own cache; an older one is dropped when the new one is active.
const CACHE = 'playmap-@VERSION@';
const SHELL = ['./', 'index.html', 'playmap.js', 'files.json', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png', 'logo.png'];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const list = await (await fetch('files.json', {cache: 'no-store'})).json();
    // The page keeps what it downloads in this cache: only what is still missing is fetched.
    const missing = [];
    for (const url of SHELL.concat(['playmap.wasm'], list.files.map((f) => encodeURI(f.path))))
      if (!(await cache.match(url))) missing.push(url);
    await cache.addAll(missing);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.match(request, {ignoreSearch: true}).then((hit) => hit || fetch(request)));
});
