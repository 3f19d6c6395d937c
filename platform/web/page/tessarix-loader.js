// The loading screen and what it loads: the game's code, then the packages of assets the
// device's resource set asks for (tessarix-build.js lists them; the game itself says which files
// it needs), written into the game's file system before main() runs. Pictures are decoded by the
// browser, the ones the first screens show before the game starts and the others when the game
// first asks for them; a decoded bitmap is closed once the game has uploaded it into its texture. Every failure gets a
// page that says what to do, and a package that failed to arrive can be fetched again.
"use strict";

(function () {
  const build = self.tessarixBuild;
  const loading = document.getElementById("loading");
  const bar = document.getElementById("loading-bar");
  const percent = document.getElementById("loading-percent");
  const line = document.getElementById("loading-line");

  // --- the loading screen -----------------------------------------------------------------------

  const show = (fraction, text) => {
    const shown = Math.max(0, Math.min(100, Math.floor(fraction * 100)));
    bar.style.width = shown + "%";
    percent.textContent = shown + " %";
    if (text !== undefined) line.textContent = text;
    loading.hidden = false;
    loading.classList.remove("failed");
  };

  // A failure page: what went wrong and what to do; `retry` (optional) is offered as a button,
  // and `playOn` (optional) as "Play without saving" where the game can do without what failed;
  // `detail` (optional) is the browser's own words, in small print.
  const fail = (title, reason, retry, playOn, detail) => {
    loading.hidden = false;
    loading.classList.add("failed");
    document.getElementById("failure-title").textContent = title;
    document.getElementById("failure-reason").textContent = reason.charAt(0).toUpperCase() + reason.slice(1);
    document.getElementById("failure-detail").textContent = detail || "";
    const offer = (id, action) => {
      const button = document.getElementById(id);
      button.hidden = !action;
      button.onclick = action ? () => { button.onclick = null; action(); } : null;
    };
    offer("failure-retry", retry);
    offer("failure-play", playOn);
    (playOn ? console.warn : console.error)(title + ": " + reason + (detail ? " (" + detail + ")" : ""));
  };

  // Storage the browser refuses (site data blocked, a private window, a store that cannot be
  // read): the game can be played, but nothing of it is kept, which a player must know before
  // they play rather than find out on the next visit. Resolves once they choose to play.
  function toldProgressIsNotKept(store) {
    if (!store || !store.failure) return Promise.resolve();
    const kinds = store.troubles;
    const lost = "You can play, but your scores, settings and a game in progress are gone when the page closes.";
    const words = {
      [kinds.privateWindow]: ["A private window keeps nothing", lost + " To keep them, open the game in a normal window.", false],
      [kinds.failed]: ["Your saved progress could not be read",
                       lost + " Reload the page to try again; if it keeps failing, the browser's storage for this site may be damaged.", true],
    }[store.trouble.kind] || ["This browser keeps nothing for the game",
                              lost + " To keep them, allow this site to save data in the browser's site settings, then try again.", true];
    return new Promise((resolve) => {
      const said = store.failure.charAt(0).toUpperCase() + store.failure.slice(1);
      const detail = /[.!?]$/.test(said) ? said : said + ".";
      fail(words[0], words[1], words[2] ? () => location.reload() : null, resolve, detail);
    });
  }

  // Progress over every byte the start needs: the code and the packages. Until the game has said
  // which packages its set needs, the largest such choice is counted, so the bar never goes back.
  const progress = {
    files: new Map(), // url -> {received, total}
    expected: 0,
    add(url, total) { progress.files.set(url, { received: 0, total }); },
    update(url, received) { progress.files.get(url).received = received; progress.redraw(); },
    redraw(text) {
      let received = 0;
      let total = 0;
      for (const file of progress.files.values()) {
        received += Math.min(file.received, file.total);
        total += file.total;
      }
      show(received / Math.max(1, total + progress.expected), text);
    },
  };

  // The bytes of `url`, counted on the loading screen as they arrive unless `quietly`; rejects
  // with a sentence a player can read.
  async function fetchCounted(url, expectedBytes, quietly) {
    const counted = (received) => { if (!quietly) progress.update(url, received); };
    let response;
    try {
      response = await fetch(url);
    } catch (error) {
      throw new Error("the connection failed (" + error.message + ")");
    }
    if (!response.ok) throw new Error("the server answered " + response.status + " " + response.statusText);
    if (!response.body || !response.body.getReader) {
      const bytes = new Uint8Array(await response.arrayBuffer());
      counted(bytes.length);
      return bytes;
    }
    const reader = response.body.getReader();
    const out = new Uint8Array(expectedBytes);
    let received = 0;
    for (;;) {
      let chunk;
      try {
        chunk = await reader.read();
      } catch (error) {
        throw new Error("the connection broke off after " + received + " of " + expectedBytes + " bytes");
      }
      if (chunk.done) break;
      if (received + chunk.value.length > expectedBytes) throw new Error("the server sent more than the build holds");
      out.set(chunk.value, received);
      received += chunk.value.length;
      counted(received);
    }
    if (received !== expectedBytes)
      throw new Error("it arrived incomplete (" + received + " of " + expectedBytes + " bytes)");
    return out;
  }

  // What the page fetched goes into the offline worker's cache for this version as well, so the
  // worker need not fetch it a second time (tessarix-worker.js). Without Cache Storage (an
  // insecure address, storage refused) the game simply is not kept for offline.
  const keeping = [];
  function keep(url, bytes) {
    keeping.push(keepNow(url, bytes));
  }
  async function keepNow(url, bytes) {
    if (!window.caches || !window.isSecureContext) return;
    try {
      const cache = await caches.open(tessarixCache.nameOf(build));
      const address = new URL(url, location.href).href;
      if (!(await cache.match(address)))
        await cache.put(address, new Response(bytes, { headers: { "Content-Type": "application/octet-stream" } }));
    } catch (error) {
      if (!keepNow.refused) console.warn("the game is not kept for offline play: " + error.message);
      keepNow.refused = true; // said once: every file meets the same refusal
    }
  }

  // Once what the page fetched is in the cache (so the worker does not fetch it again): the
  // worker, and a look for a newer build on the server, which is made ready for the next start.
  async function startOfflineWorker() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    await Promise.allSettled(keeping);
    navigator.serviceWorker.register("tessarix-worker.js", { updateViaCache: "none" }).catch((error) =>
      console.warn("the game cannot be kept for offline play: " + error.message));
    try {
      const fresh = (url) => fetch(url, { cache: "no-store" });
      const text = await (await fresh("tessarix-build.js")).text();
      const latest = JSON.parse(text.slice(text.indexOf("{"), text.lastIndexOf("}") + 1));
      if (latest.version !== build.version) await tessarixCache.prepare(latest, location.href, fresh);
    } catch (error) {
      // Offline, or the server mid-update: the next start looks again.
    }
  }

  // --- packages ---------------------------------------------------------------------------------

  const packageOfFile = new Map();
  for (const [name, pack] of Object.entries(build.packages))
    for (const path of Object.keys(pack.files)) packageOfFile.set(path, name);
  const loaded = new Map(); // package name -> Promise of its bytes
  // The tutorial's pages are decoded when the tutorial opens, not before the game starts.
  const decodedLater = new Set(["tutorial"]);

  // `quietly`: in the background, the loading screen not shown for it.
  function fetchPackage(name, quietly) {
    if (!loaded.has(name)) {
      const pack = build.packages[name];
      if (!quietly) progress.add(pack.url, pack.bytes);
      const fetching = fetchCounted(pack.url, pack.bytes, quietly);
      fetching.then((bytes) => keep(pack.url, bytes), () => loaded.delete(name)); // a failed one is fetched again when asked
      loaded.set(name, fetching);
    }
    return loaded.get(name);
  }

  // The game's files at /assets/PATH, each a view of the package's bytes (no second copy).
  function mount(Module, name, bytes) {
    for (const [path, file] of Object.entries(build.packages[name].files)) {
      const full = "/assets/" + path;
      Module.FS.mkdirTree(full.slice(0, full.lastIndexOf("/")));
      Module.FS.writeFile(full, bytes.subarray(file.at, file.at + file.size), { canOwn: true });
      if (file.type.startsWith("image/")) pictures.known.set(full, file);
    }
  }

  // The pictures the game will show first decoded before it starts: those it named and its
  // fonts' pages (a bitmap font names its page pictures), but not the ones that wait.
  function decodeFirstPictures(Module, paths) {
    const wanted = [];
    for (const path of paths) {
      if (decodedLater.has(packageOfFile.get(path))) continue;
      if (path.endsWith(".fnt")) {
        const text = new TextDecoder().decode(Module.FS.readFile("/assets/" + path));
        const folder = path.slice(0, path.lastIndexOf("/") + 1);
        for (const page of text.matchAll(/^page\b.*\bfile="([^"]+)"/gm)) wanted.push(folder + page[1]);
      } else {
        wanted.push(path);
      }
    }
    return Promise.all(wanted.map((p) => "/assets/" + p).filter((full) => pictures.known.has(full))
                              .map((full) => pictures.decode(full)));
  }

  // The packages holding `paths` (asset-relative) fetched and mounted; rejects naming the first
  // that failed. Paths no package holds are the game's to report.
  async function provide(Module, paths) {
    const names = [...new Set(paths.map((p) => packageOfFile.get(p)).filter(Boolean))];
    const mounted = provide.mounted || (provide.mounted = new Set());
    const waiting = names.filter((n) => !mounted.has(n));
    const results = await Promise.allSettled(waiting.map(fetchPackage));
    const failed = waiting.filter((n, i) => results[i].status === "rejected");
    if (failed.length)
      throw new Error("the game's " + failed.join(", ") + " files did not load: " +
                      results.find((r) => r.status === "rejected").reason.message);
    for (let i = 0; i < waiting.length; ++i) {
      if (mounted.has(waiting[i])) continue;
      mount(Module, waiting[i], results[i].value);
      mounted.add(waiting[i]);
    }
    await decodeFirstPictures(Module, paths);
  }

  // A phone or tablet can be turned, and upright its size may take another resource set (a
  // phone's upright layout takes the 60-px set where its landscape one takes the 90-px set):
  // those packages are fetched in the background once the game runs, and kept for offline with
  // the rest, so a turn finds them even without a connection. Nothing is decoded or written into
  // the game's files until the turn asks for them. For the phone of 851 x 393 CSS pixels at 2.75
  // that is the 60-px tiles, 12.8 KB; a 1280 x 720 phone's upright layout takes the large screen
  // pictures too, about 0.9 MB.
  function fetchTurnedSet(Module, facts) {
    if (!window.matchMedia("(pointer: coarse)").matches) return; // a window is resized, not turned
    const answer = Module._tessarix_needed_assets(facts.height, facts.width, facts.diagonal);
    const paths = JSON.parse(Module.UTF8ToString(answer));
    Module._free(answer);
    for (const name of new Set(paths.map((p) => packageOfFile.get(p)).filter(Boolean)))
      fetchPackage(name, true).catch(() => {}); // offline now: the turn fetches it or says why
  }

  // --- pictures ---------------------------------------------------------------------------------

  // Decoded bitmaps by full path until the game uploads them into their textures (straight from
  // the bitmap: no RGBA copy in the page or in the game's memory) and closes them. A picture not
  // decoded yet is given to the game by its size and decoded now; when it is ready the game
  // loads it again.
  const pictures = {
    known: new Map(), // full path -> {type, width, height, opaque}
    decoded: new Map(), // full path -> {width, height, opaque, bitmap}
    pending: new Map(), // full path -> Promise
    reloaded: 0, // textures that took a picture decoded after they were made
    held: () => { let n = 0; for (const p of pictures.decoded.values()) n += p.width * p.height * 4; return n; },
    decode(full) {
      if (pictures.decoded.has(full)) return Promise.resolve();
      if (pictures.pending.has(full)) return pictures.pending.get(full);
      const file = pictures.known.get(full);
      const decoding = (async () => {
        const bytes = window.Module.FS.readFile(full);
        // Premultiplied by the browser as it decodes: what the game's textures hold.
        const bitmap = await createImageBitmap(new Blob([bytes], { type: file.type }),
                                               { premultiplyAlpha: "premultiply", colorSpaceConversion: "none" });
        pictures.decoded.set(full, { width: bitmap.width, height: bitmap.height, opaque: !!file.opaque, bitmap });
      })().catch((error) => {
        console.error("cannot show picture " + full + ": the browser could not decode it (" + error.message + ")");
      }).finally(() => pictures.pending.delete(full));
      pictures.pending.set(full, decoding);
      return decoding;
    },
    // For the game: {width, height, opaque, bitmap} when decoded; {width, height, opaque} while
    // it is being decoded (the game is told through _tessarix_picture_ready when it is ready);
    // null for a picture no package holds.
    peek(full) {
      const ready = pictures.decoded.get(full);
      if (ready) return ready;
      const file = pictures.known.get(full);
      if (!file) return null;
      pictures.decode(full).then(() => {
        if (!pictures.decoded.has(full)) return;
        const Module = window.Module;
        const size = full.length * 4 + 1;
        const pointer = Module._malloc(size);
        Module.stringToUTF8(full, pointer, size);
        pictures.reloaded += Module._tessarix_picture_ready(pointer);
        Module._free(pointer);
      });
      return { width: file.width, height: file.height, opaque: !!file.opaque };
    },
    // The game uploads the bitmap and closes it: the page lets it go.
    take(full) {
      const ready = pictures.decoded.get(full);
      pictures.decoded.delete(full);
      return ready ? ready.bitmap : null;
    },
  };
  window.tessarixPicturesHeld = pictures.held;

  // --- full screen on phones --------------------------------------------------------------------

  // A phone's browser keeps its bars until the page asks for the whole screen, which it may only
  // do from a touch: a button says so, and goes once the game has the screen (or is installed).
  function offerFullScreen() {
    const button = document.getElementById("fullscreen");
    const coarse = window.matchMedia("(pointer: coarse)").matches;
    const installed = window.matchMedia("(display-mode: fullscreen), (display-mode: standalone)").matches;
    const root = document.documentElement;
    if (!coarse || installed || !root.requestFullscreen || !document.fullscreenEnabled) return;
    // Offered until the player has the full screen or has touched the game without it.
    let declined = false;
    const update = () => { button.hidden = declined || !!document.fullscreenElement; };
    setTimeout(() => document.addEventListener("pointerdown", (event) => {
      if (event.target !== button) { declined = true; update(); }
    }, { once: true, capture: true }), 0);
    button.onclick = () => {
      root.requestFullscreen({ navigationUI: "hide" }).then(() => {
        if (window.screen.orientation && window.screen.orientation.lock) window.screen.orientation.lock("landscape").catch(() => {});
      }, (error) => console.warn("the browser refused the full screen: " + error.message));
    };
    document.addEventListener("fullscreenchange", update);
    update();
  }

  // --- the start --------------------------------------------------------------------------------

  // What the page's canvas will be and the diagonal the game will assume (the game's host does
  // the same sums when it starts), so the packages fetched are those its set will ask for.
  function displayFacts(canvas) {
    const css = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const coarse = window.matchMedia("(pointer: coarse)").matches ||
                   (navigator.maxTouchPoints > 0 && !window.matchMedia("(pointer: fine)").matches);
    return { width: Math.round(css.width * ratio), height: Math.round(css.height * ratio),
             diagonal: Math.hypot(window.screen.width, window.screen.height) / (coarse ? 160 : 96) };
  }

  function webglMissing() {
    try {
      const probe = document.createElement("canvas");
      return !(probe.getContext("webgl") || probe.getContext("experimental-webgl"));
    } catch (error) {
      return true;
    }
  }

  const noWebgl = () => fail("This browser cannot show the game",
                             "It gives the page no WebGL. Turn on hardware acceleration in the browser's settings, " +
                             "or open the game in another browser.");

  // Starts the game: Module is the page's (canvas, store, audio, hooks); main() runs once the
  // code and the set's packages are in.
  async function start(Module) {
    if (!build) return fail("The game is incomplete", "The server sent no tessarix-build.js. Rebuild it (make web).");
    if (webglMissing()) return noWebgl();
    let largest = 0;
    for (const pack of Object.values(build.packages)) largest += pack.bytes;
    progress.expected = largest;
    progress.redraw("Loading the game…");
    Module.tessarixPictures = pictures;

    progress.add(build.code.js, build.codeBytes.js);
    progress.add(build.code.wasm, build.codeBytes.wasm);
    const codeFetched = Promise.all([fetchCounted(build.code.js, build.codeBytes.js),
                                     fetchCounted(build.code.wasm, build.codeBytes.wasm)]);
    let code;
    try {
      code = await codeFetched;
    } catch (error) {
      return fail("The game could not be loaded", "Its code " + error.message + ". Check the connection and try again.",
                  () => start(Module));
    }
    const runtimeReady = new Promise((resolve) => { Module.onRuntimeInitialized = resolve; });
    keep(build.code.js, code[0]);
    keep(build.code.wasm, code[1]);
    Module.wasmBinary = code[1];
    Module.noInitialRun = true;
    const script = document.createElement("script");
    script.src = URL.createObjectURL(new Blob([code[0]], { type: "text/javascript" }));
    script.onerror = () => fail("The game could not be started", "Its script did not run. Reload the page.");
    document.body.appendChild(script);
    await runtimeReady;

    const facts = displayFacts(Module.canvas);
    const answer = Module._tessarix_needed_assets(facts.width, facts.height, facts.diagonal);
    const paths = JSON.parse(Module.UTF8ToString(answer));
    Module._free(answer);
    const ready = async () => {
      try {
        const providing = provide(Module, paths); // counts the set's packages before it waits
        progress.expected = 0;
        progress.redraw("Loading the pictures and sounds…");
        await providing;
      } catch (error) {
        return fail("The game could not be loaded", error.message + ". Check the connection and try again.", ready);
      }
      progress.redraw("Starting…");
      await toldProgressIsNotKept(Module.tessarixStore);
      loading.hidden = true;
      startOfflineWorker();
      offerFullScreen();
      Module.callMain([]);
      fetchTurnedSet(Module, facts);
    };
    await ready();
  }

  let sizeAsked = 0; // the size change provide() serves; a later one or a withdrawal makes it stale
  window.tessarixLoader = {
    start,
    fail,
    noWebgl,
    // How many packages holding `paths` (asset-relative) are not fetched yet.
    missing: (paths) => [...new Set(paths.map((p) => packageOfFile.get(p)).filter(Boolean))]
      .filter((name) => !(provide.mounted && provide.mounted.has(name))).length,
    // Later files the game asks for (another resource set after a size change): fetched with the
    // progress line shown, then `done()`. A failure says the size before plays on.
    provide(Module, paths, done) {
      const asked = ++sizeAsked;
      progress.files.clear();
      progress.redraw("Loading the pictures for this size…");
      provide(Module, paths).then(() => {
        if (asked !== sizeAsked) return;
        loading.hidden = true;
        done();
      }, (error) => {
        if (asked !== sizeAsked) return;
        const why = navigator.onLine === false ? "you are offline, and this size needs pictures the game has not fetched yet"
                                               : error.message;
        fail("The pictures for this size did not load",
             why + ". Go back to the size before (turn the phone back) to play on, or try again once connected.",
             () => window.tessarixLoader.provide(Module, paths, done));
      });
    },
    // The size went back to one whose files are here while the others were fetched: the game
    // plays on and whatever answer comes for the others is not shown.
    withdraw() {
      ++sizeAsked;
      loading.hidden = true;
    },
    pictures,
  };
})();
