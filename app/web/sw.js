// The offline worker of one build (written into build/web/ by app/web/bundle.mjs, which fills
// in BUILD and FILES). It keeps every file of its build in a cache named by the build and
// answers the page's requests from there, so the game starts with no network at all.
//
// A new build never mixes with a running one: its worker fills its own cache (each file
// checked against the digest the build wrote down, so a host that changed again meanwhile
// cannot slip in a file of a third build) and then waits. The page hands over to it at its next
// start, before the game runs (app/web/index.html). A page that still runs an older build
// (it started just as the new worker took over) gets that build's files from that build's
// cache: every game file's name carries its digest, so a name is never two files. The older
// caches go once a page of this build has shown its first frame.
// The career is not in these caches: it stays in IndexedDB across builds.
const BUILD = '%BUILD%';
const FILES = %FILES%; // name -> SHA-256 in hex, of every file of the build
const CACHE = 'pitchlife-' + BUILD;
const PREFIX = 'pitchlife-';
// Names that carry their content's digest never change; the HTTP cache may answer for them.
const HASHED = /\.[0-9a-f]{10}\.[a-z]+$/;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(Object.entries(FILES).map(async ([name, digest]) => {
      const response = await fetch(new Request(name, { cache: HASHED.test(name) ? 'default' : 'no-cache' }));
      if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
      const body = await response.clone().arrayBuffer();
      if (hex(await crypto.subtle.digest('SHA-256', body)) !== digest) {
        throw new Error(`${name} is not the file of build ${BUILD}`);
      }
      await cache.put(name, response);
    }));
  })().catch(async (e) => {
    // A half-filled cache must not stay behind; the next check of the worker tries again.
    await caches.delete(CACHE);
    throw e;
  }));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
  // A page of this build is running: no page needs an older build's files any more.
  const files = event.data?.started;
  if (Array.isArray(files) && files.every((f) => Object.hasOwn(FILES, f))) {
    event.waitUntil((async () => {
      for (const name of await caches.keys()) {
        if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
      }
    })());
  }
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.slice(scope.pathname.length);
  if (name === '' && request.mode === 'navigate') name = 'index.html';
  if (!Object.hasOwn(FILES, name)) {
    // An older build's game file, for a page of that build that is still running.
    if (!HASHED.test(name)) return; // not ours: the network as usual
    event.respondWith(caches.match(request).then((cached) => cached || fetch(request)));
    return;
  }
  event.respondWith((async () => {
    const cached = await caches.open(CACHE).then((cache) => cache.match(name));
    return cached || fetch(request);
  })());
});
