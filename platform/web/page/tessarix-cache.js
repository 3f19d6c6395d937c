// The offline cache of one build, shared by the page (tessarix-loader.js) and the offline worker
// (tessarix-worker.js): one Cache Storage cache per build version, "tessarix-VERSION", holding
// the page, its scripts, the manifest and icons, the code and the packages this device used.
"use strict";

self.tessarixCache = {
  nameOf: (build) => "tessarix-" + build.version,

  // What every start needs besides the packages.
  shell: (build) => ["./", "tessarix-build.js", "tessarix-cache.js", "tessarix-loader.js", "tessarix-page.js",
                     "tessarix.webmanifest", "icons/icon-32.png", "icons/icon-192.png", "icons/icon-512.png",
                     build.code.js, build.code.wasm],

  // The cache the worker answers from: this build's, or the newest one the page prepared.
  async current(build) {
    const names = (await caches.keys()).filter((n) => n.startsWith("tessarix-"));
    const mine = tessarixCache.nameOf(build);
    return caches.open(names.includes(mine) || names.length === 0 ? mine : names[names.length - 1]);
  },

  // Fills `build`'s cache: the shell, and the packages an older version's cache holds, by their
  // names in `build` (an unchanged package is copied, a changed one fetched). `fetchFresh(url)`
  // fetches past every cache. Then the other versions' caches are removed.
  async prepare(build, base, fetchFresh) {
    const cache = await caches.open(tessarixCache.nameOf(build));
    const address = (path) => new URL(path, base).href;
    for (const path of tessarixCache.shell(build)) {
      if (await cache.match(address(path))) continue;
      const response = await fetchFresh(address(path));
      if (!response.ok) throw new Error(path + ": the server answered " + response.status);
      await cache.put(address(path), response);
    }
    const packageName = /\/packages\/([^/]+)\.[0-9a-f]{10}\.pack$/;
    for (const name of await caches.keys()) {
      if (name === tessarixCache.nameOf(build) || !name.startsWith("tessarix-")) continue;
      const old = await caches.open(name);
      for (const request of await old.keys()) {
        const match = packageName.exec(request.url);
        const now = match && build.packages[match[1]];
        if (!now || (await cache.match(address(now.url)))) continue;
        const response = address(now.url) === request.url ? await old.match(request) : await fetchFresh(address(now.url));
        if (response.ok) await cache.put(address(now.url), response);
      }
    }
    for (const name of await caches.keys())
      if (name !== tessarixCache.nameOf(build) && name.startsWith("tessarix-")) await caches.delete(name);
  },
};
