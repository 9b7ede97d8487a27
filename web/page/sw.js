// The page's service worker: keeps this build of the site for offline play.
//
// Installing caches every file of the build (their names carry their content's hash, so a file
// never changes under its name). The page itself is asked from the network first and taken
// from the cache only when the network fails, so a new build is used at the very next visit:
// its page names its own new files, fetched from the network, while its worker (a new sw.js,
// since the file list changed) caches them and, once active, removes the older build's cache.
'use strict';
const BUILD = __HAULERS_BUILD__;
const FILES = __HAULERS_FILES__;
const CACHE = 'haulers-' + BUILD;

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((keys) => Promise.all(keys.filter((k) => k.startsWith('haulers-') && k !== CACHE).map((k) => caches.delete(k))))
        .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
    if (event.data === 'build') event.source.postMessage({ build: BUILD });
});

function cachedPage() {
    return caches.open(CACHE).then((cache) => cache.match('./'));
}

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
    if (request.mode === 'navigate') {
        // The page: the network's (revalidated), else this build's copy, whatever the query.
        event.respondWith(fetch(request).then((r) => (r.ok ? r : cachedPage().then((c) => c || r)),
                                              () => cachedPage().then((c) => c || Response.error())));
        return;
    }
    event.respondWith(caches.open(CACHE).then((cache) => cache.match(request)).then((hit) => hit || fetch(request)));
});
