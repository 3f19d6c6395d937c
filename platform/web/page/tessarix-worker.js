// The offline worker: answers the site's requests from the build's cache first (tessarix-cache.js),
// so a repeat visit starts without the network, and keeps the hashed packages it fetches. When
// the browser installs a new worker it fills the new build's cache (unchanged packages copied)
// and removes the old ones. The page itself looks for a newer build at every start and prepares
// it the same way (tessarix-loader.js), so the next start is the new version whenever the
// browser checks its worker.
"use strict";

// scripts/pack-web writes the build's version here: build @VERSION@.
importScripts("tessarix-build.js", "tessarix-cache.js");

const build = self.tessarixBuild;
const fresh = (url) => fetch(url, { cache: "no-store" });

self.addEventListener("install", (event) => {
  event.waitUntil(tessarixCache.prepare(build, self.registration.scope, fresh).then(() => self.skipWaiting()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  // Requests that ask past the caches (the page looking for a newer build) go to the server.
  if (request.method !== "GET" || url.origin !== self.location.origin || request.cache === "no-store") return;
  event.respondWith((async () => {
    const cache = await tessarixCache.current(build);
    // Every address of the page (?level=13&mode=zen...) is the one cached page.
    const key = request.mode === "navigate" ? new URL("./", self.registration.scope).href : request;
    const cached = await cache.match(key);
    if (cached) return cached;
    const response = await fetch(request);
    // Hashed packages never change: kept for the next start offline. The rest of the site is in
    // the shell already.
    if (response.ok && /\/packages\/[^/]+\.[0-9a-f]{10}\.pack$/.test(url.pathname)) await cache.put(request, response.clone());
    return response;
  })());
});
