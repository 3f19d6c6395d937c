// The page around the game's wasm: boots it on the canvas once the page is landscape, keeps its
// saved settings in IndexedDB (tessarixStore) and plays its sound through Web Audio
// (tessarixAudio). The game's C++ side calls both through Module; tests read the game through
// window.tessarixDump() and window.tessarixTileCentre(column, row).
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const statusLine = document.getElementById("status");
  // A line from the page (turn the phone, another tab plays, the game ended) in place of the
  // loading screen, which shows again when loading starts.
  const say = (text) => {
    statusLine.textContent = text;
    if (text) document.getElementById("loading").hidden = true;
  };

  // Saved settings: one IndexedDB object store of records {type, value} by the game's keys.
  // Reads come from a copy loaded before the game starts; a flush puts every set since the last
  // one in one transaction, which the browser applies whole or not at all. A write that fails is
  // kept for the next flush; a database closed or deleted under the game (the site's data
  // cleared) is opened again and everything the game holds written into it again. The game hears
  // of every failure with its kind (the numbers of eng::KeyValueStore::Trouble) and its reason.
  function makeStore() {
    const databaseName = "tessarix";
    const objectStoreName = "settings";
    const trouble = { none: 0, full: 1, refused: 2, privateWindow: 3, failed: 5 };
    const saved = new Map();
    const stores = new Map();
    let database = null;
    let reopening = false;
    let writesInFlight = 0;
    // Browsers give some errors no message: the name says enough once put in words.
    const unsaid = { QuotaExceededError: "the site's storage is full", UnknownError: "the browser's storage failed" };
    const reasonOf = (error) => !error ? "no reason given"
      : error.name + ": " + (error.message || unsaid[error.name] || "no message");
    const kindOf = (error) => !error ? trouble.failed
      : error.name === "QuotaExceededError" ? trouble.full
      : error.name === "SecurityError" ? trouble.refused
      : trouble.failed;
    // Resolves with the database, or rejects with the browser's error.
    const openDatabase = () => new Promise((resolve, reject) => {
      const request = indexedDB.open(databaseName, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(objectStoreName);
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(new DOMException("another tab of the game holds an older store; close it and reload", "VersionError"));
      request.onsuccess = () => {
        const opened = request.result;
        // The browser closes it when the site's data is cleared: the next flush opens it again.
        opened.onclose = () => { if (database === opened) database = null; };
        resolve(opened);
      };
    });
    const store = {
      troubles: trouble,
      failure: "",
      trouble: { kind: trouble.none, reason: "" },
      load() {
        return new Promise((resolve) => {
          const refuse = (why, kind) => {
            store.failure = why;
            store.trouble = { kind, reason: why };
            database = null;
            resolve();
          };
          let opening;
          try {
            if (!window.indexedDB) return refuse("this browser has no IndexedDB", trouble.refused);
            opening = openDatabase();
          } catch (error) {
            return refuse("the browser refused storage: " + error.message, trouble.refused);
          }
          opening.then((opened) => {
            database = opened;
            const transaction = database.transaction(objectStoreName, "readonly");
            const cursorRequest = transaction.objectStore(objectStoreName).openCursor();
            cursorRequest.onsuccess = () => {
              const cursor = cursorRequest.result;
              if (!cursor) return;
              saved.set(cursor.key, cursor.value);
              cursor.continue();
            };
            transaction.oncomplete = () => resolve();
            transaction.onerror = () => refuse("the saved settings could not be read: " + reasonOf(transaction.error), trouble.failed);
          }, (error) => {
            // A private window of some browsers refuses IndexedDB with this one.
            const kind = error && error.name === "InvalidStateError" ? trouble.privateWindow : trouble.refused;
            refuse("the browser refused storage: " + reasonOf(error), kind);
          });
        });
      },
      open(name, persistent) {
        if (persistent && !database) return false;
        stores.set(name, { values: persistent ? new Map(saved) : new Map(), pending: new Map(), persistent });
        return true;
      },
      drop(name) {
        const found = stores.get(name);
        if (found && !found.persistent) stores.delete(name);
      },
      get(name, key) {
        const found = stores.get(name);
        return (found && found.values.get(key)) || null;
      },
      set(name, key, record) {
        let found = stores.get(name);
        if (!found) stores.set(name, (found = { values: new Map(), pending: new Map(), persistent: false }));
        found.values.set(key, record);
        if (found.persistent) found.pending.set(key, record);
      },
      // The key is gone at once; the next flush deletes its record.
      remove(name, key) {
        const found = stores.get(name);
        if (!found) return;
        found.values.delete(key);
        if (found.persistent) found.pending.set(key, null);
      },
      // True when the write is on its way; false when it is kept for later (said to the game).
      flush(name) {
        const found = stores.get(name);
        if (!found || !found.persistent) return false;
        if (found.pending.size === 0) return true;
        if (!database) {
          reopen(name, found);
          return false;
        }
        const batch = found.pending;
        found.pending = new Map();
        let transaction;
        try {
          transaction = database.transaction(objectStoreName, "readwrite");
          const objects = transaction.objectStore(objectStoreName);
          for (const [key, record] of batch) {
            if (record === null) objects.delete(key);
            else objects.put(record, key);
          }
        } catch (error) {
          keepForNextSave(found, batch, error);
          // "The database connection is closing": closed under us, opened again below.
          if (error.name === "InvalidStateError") {
            database = null;
            reopen(name, found);
          }
          return false;
        }
        ++writesInFlight;
        transaction.oncomplete = () => {
          --writesInFlight;
          for (const [key, record] of batch) {
            if (record === null) saved.delete(key);
            else saved.set(key, record);
          }
          if (store.trouble.kind !== trouble.none && found.pending.size === 0) {
            console.log("saving settings works again");
            tell(trouble.none, "");
          }
        };
        transaction.onabort = () => {
          --writesInFlight;
          keepForNextSave(found, batch, transaction.error);
        };
        return true;
      },
      idle: () => writesInFlight === 0 && !reopening,
    };
    function tell(kind, reason) {
      store.trouble = { kind, reason };
      if (Module._tessarix_store_troubled) Module._tessarix_store_troubled();
    }
    function keepForNextSave(found, batch, error) {
      const reason = reasonOf(error);
      if (store.trouble.reason !== reason)
        console.error("saving settings failed (" + reason + "); the changes are kept for the next save");
      for (const [key, record] of batch) if (!found.pending.has(key)) found.pending.set(key, record);
      tell(kindOf(error), reason);
    }
    // The database was closed or deleted under the game: opened again, and everything the game
    // holds is written into it, since a deleted one comes back empty.
    function reopen(name, found) {
      if (reopening) return;
      reopening = true;
      openDatabase().then((opened) => {
        reopening = false;
        database = opened;
        for (const [key, record] of found.values) if (!found.pending.has(key)) found.pending.set(key, record);
        console.log("the settings store was closed under the game; opened again, writing everything again");
        store.flush(name);
      }, (error) => {
        reopening = false;
        console.error("the settings store cannot be opened again (" + reasonOf(error) + "); the changes are kept for the next save");
        tell(kindOf(error), reasonOf(error));
      });
    }
    return store;
  }

  // Sound: effects as Web Audio buffers, a voice per play so they overlap; the music as one
  // media element. Browsers start audio only after a touch, click or key: until then one-shot
  // effects are skipped, and the music and loops start at the first one.
  function makeAudio() {
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    let context = null;
    let effectsGain = null;
    let effectsVolume = 1;
    let musicVolume = 1;
    let music = null;
    let musicWanted = false;
    const effects = new Map();
    const voices = new Map();
    const bytesOf = (path) => { try { return Module.FS.readFile(path); } catch (error) { return null; } };
    const ensureContext = () => {
      if (!context && AudioContextClass) {
        context = new AudioContextClass();
        effectsGain = context.createGain();
        effectsGain.gain.value = effectsVolume;
        effectsGain.connect(context.destination);
      }
      return context;
    };
    const startMusic = () => { if (music && musicWanted) music.element.play().catch(() => {}); };
    const audio = {
      available: () => !!AudioContextClass,
      loadEffect(path) {
        if (effects.has(path)) return true;
        const bytes = bytesOf(path);
        if (!bytes || !ensureContext()) return false;
        const effect = { buffer: null, waiting: [] };
        effects.set(path, effect);
        context.decodeAudioData(bytes.slice().buffer).then((buffer) => {
          effect.buffer = buffer;
          effect.waiting.splice(0).forEach((start) => start());
        }, () => console.error("cannot play sound file " + path + ": the browser could not decode it"));
        return true;
      },
      unloadEffect(path) {
        const effect = effects.get(path);
        for (const [id, voice] of voices) if (voice.effect === effect) audio.stopEffect(id);
        effects.delete(path);
      },
      playEffect(path, id, loop) {
        const effect = effects.get(path);
        if (!effect || !context) return;
        if (!loop && context.state !== "running") return; // heard late would be heard wrong
        const start = () => {
          const source = context.createBufferSource();
          source.buffer = effect.buffer;
          source.loop = loop;
          source.connect(effectsGain);
          source.onended = () => voices.delete(id);
          voices.set(id, { source, effect });
          source.start();
        };
        if (effect.buffer) start(); else effect.waiting.push(start);
      },
      stopEffect(id) {
        const voice = voices.get(id);
        if (!voice) return false;
        voice.source.stop();
        voices.delete(id);
        return true;
      },
      stopAllEffects() {
        for (const voice of voices.values()) voice.source.stop();
        voices.clear();
      },
      setEffectsVolume(volume) {
        effectsVolume = volume;
        if (effectsGain) effectsGain.gain.value = volume;
      },
      loadMusic(path) {
        if (music && music.path === path) return true;
        const bytes = bytesOf(path);
        if (!bytes) return false;
        audio.stopMusic();
        if (music) URL.revokeObjectURL(music.url);
        const type = path.endsWith(".mp3") ? "audio/mpeg" : path.endsWith(".ogg") ? "audio/ogg" : "audio/wav";
        const url = URL.createObjectURL(new Blob([bytes], { type }));
        const element = new Audio(url);
        element.volume = musicVolume;
        music = { path, url, element };
        return true;
      },
      playMusic(loop) {
        if (!music) return;
        music.element.loop = loop;
        music.element.currentTime = 0;
        musicWanted = true;
        startMusic();
      },
      pauseMusic() { musicWanted = false; if (music) music.element.pause(); },
      resumeMusic() { musicWanted = true; startMusic(); },
      stopMusic() {
        musicWanted = false;
        if (music) { music.element.pause(); music.element.currentTime = 0; }
      },
      musicPlaying: () => !!music && musicWanted && !music.element.ended,
      setMusicVolume(volume) {
        musicVolume = volume;
        if (music) music.element.volume = volume;
      },
      close() {
        audio.stopAllEffects();
        audio.stopMusic();
        effects.clear();
      },
      // The first touch, click or key: the browser lets sound start now.
      unlock() {
        if (ensureContext() && context.state !== "running") context.resume();
        startMusic();
      },
      state: () => ({ context: context ? context.state : "none", voices: voices.size,
                      music: music ? { path: music.path, paused: music.element.paused, loop: music.element.loop } : null }),
    };
    return audio;
  }

  const store = makeStore();
  const audio = makeAudio();
  for (const type of ["pointerdown", "touchend", "keydown", "click"])
    document.addEventListener(type, () => audio.unlock(), { capture: true, passive: true });
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());

  window.Module = {
    canvas,
    tessarixStore: store,
    tessarixAudio: audio,
    preRun: [() => {
      Module.addRunDependency("tessarix-store");
      store.load().then(() => Module.removeRunDependency("tessarix-store"));
    }],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onTessarixEvent: (name, detail) => {
      if (name === "ended") say("The game has ended. Reload the page to play again.");
      if (name === "failed") {
        if (/WebGL/.test(detail)) tessarixLoader.noWebgl();
        else tessarixLoader.fail("The game could not start", detail);
      }
      if (name === "bad-address") console.error("the page's address asks for a game that cannot start: " + detail);
    },
    onAbort: (what) => tessarixLoader.fail("The game stopped", String(what) + ". Reload the page to play again."),
  };

  window.tessarixDump = () => {
    const pointer = Module._tessarix_dump();
    const text = Module.UTF8ToString(pointer);
    Module._free(pointer);
    return JSON.parse(text);
  };
  window.tessarixTileCentre = (column, row) => {
    const pointer = Module._tessarix_tile_centre(column, row);
    const text = Module.UTF8ToString(pointer);
    Module._free(pointer);
    return JSON.parse(text);
  };
  window.tessarixAutoplayStep = () => {
    const pointer = Module._tessarix_autoplay_step();
    const text = Module.UTF8ToString(pointer);
    Module._free(pointer);
    return JSON.parse(text);
  };
  window.tessarixStoreIdle = () => store.idle();
  window.tessarixAudioState = () => audio.state();

  // One tab of the game at a time: two would each write back the totals they loaded, the last
  // one's winning, and resume and save over one saved game between them. The tab that holds the
  // lock (Web Locks) plays; another says so and starts once it is free. The lock goes when the
  // page does, also into the back-forward cache, and a page brought back from there starts anew
  // (it no longer holds the lock). A browser without Web Locks (or a page not served securely)
  // plays unguarded, and so does one that refuses the lock: it refuses it where it refuses the
  // site any data, so there is no saved game for two tabs to write over.
  function oneTabAtATime(start) {
    if (!navigator.locks) return start();
    const name = "tessarix-saved-settings";
    let started = false;
    const holdWhile = () => {
      started = true;
      start();
      return new Promise((release) => window.addEventListener("pagehide", release, { once: true }));
    };
    window.addEventListener("pageshow", (event) => { if (event.persisted) location.reload(); });
    navigator.locks.request(name, { ifAvailable: true }, (lock) => {
      if (lock) return holdWhile(lock);
      say("The game is already open in another tab or window. Play it there; this tab starts it once that one is closed.");
      return navigator.locks.request(name, holdWhile);
    }).catch((error) => {
      if (started) return;
      console.warn("the browser refuses the one-tab lock (" + error.message + "); the game starts unguarded");
      started = true;
      start();
    });
  }

  // The game is played sideways: on a portrait screen it waits to be turned.
  const boot = () => {
    if (window.innerWidth < window.innerHeight) {
      say("Turn your phone sideways to play.");
      return;
    }
    window.removeEventListener("resize", boot);
    say("");
    tessarixLoader.start(Module);
  };
  oneTabAtATime(() => {
    window.addEventListener("resize", boot);
    boot();
  });
})();
