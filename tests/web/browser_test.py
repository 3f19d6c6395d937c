#!/usr/bin/env python3
"""The browser build played in headless Chromium through real touch events, as a phone sends them.

browser_test.py SITE_DIR OUT_DIR [--desktop TESSARIX]

Serves SITE_DIR (make web's build/web) on 127.0.0.1, opens it in a phone's metrics (851 x 393 CSS
pixels, 2.75 device pixels each, touch on) and checks, in one visit after another of one profile:
the phone's layout is chosen; the menus are tapped through into a game; figures traced with real
touches make a filling that the line then removes; a WebGL context lost and restored mid-game
gives back the same picture, and Space, Backspace and Escape act as in the window (Escape on the
main menu stays there); the page hidden and shown is background and foreground; settings and scores are there after a reload; a large board pans under two fingers;
the menu screens look as the desktop game's do at the same size; where the browser refuses
storage (a script-visible refusal, and the browser's own "no site data" setting) a page says the
progress will not be kept and why, and "Play without saving" plays with settings in memory. Every screenshot, the desktop's
and the two side by side go to OUT_DIR. The timings are printed at the end
(make bench measures them with bench/web/web_bench.py).

Exit codes: 0 passed, 1 failed, 77 skipped (no Chromium, or no browser build in SITE_DIR).
"""

import argparse
import base64
import json
import os
import subprocess
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import screens  # noqa: E402

SKIP = 77
PHONE = {"width": 851, "height": 393, "deviceScaleFactor": 2.75, "mobile": True,
         "screenWidth": 851, "screenHeight": 393,
         "screenOrientation": {"type": "landscapePrimary", "angle": 90}}


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Site:
    """scripts/serve-web on a free port of 127.0.0.1."""

    def __init__(self, root, directory):
        env = dict(os.environ, TESSARIX_SERVE_QUIET="1")
        self.process = subprocess.Popen([sys.executable, os.path.join(root, "scripts", "serve-web"),
                                         "--port", "0", directory],
                                        stdout=subprocess.PIPE, text=True, env=env)
        line = self.process.stdout.readline()
        check("http://" in line, f"serve-web did not start: {line!r}")
        self.url = line.split("served at ", 1)[1].split()[0]

    def close(self):
        self.process.terminate()
        self.process.wait(10)


class Game:
    """One page of the game, read through its dump and touched through the DevTools protocol."""

    def __init__(self, page, out_dir):
        self.page = page
        self.out_dir = out_dir
        self.active = {}

    def open(self, url):
        self.page.call("Page.navigate", {"url": url})
        self.wait_for("window.Module && Module._tessarix_dump && tessarixDump().frame > 0", 60,
                      "the game drew no frame")

    def dump(self):
        return self.page.evaluate("tessarixDump()")

    def frames(self, n=1):
        self.page.evaluate("new Promise(done => { let left = %d; const next = () => --left <= 0 ? done() :"
                           " requestAnimationFrame(next); requestAnimationFrame(next); })" % n, True)

    def wait_for(self, expression, seconds, message):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            try:
                if self.page.evaluate(expression):
                    return
            except cdp.ProtocolError:
                pass  # the page is still loading its script
            time.sleep(0.1)
        raise Failure(f"{message} (waited {seconds} s for {expression})")

    def wait_scene(self, name, seconds=15):
        self.wait_for(f"tessarixDump().scene === {json.dumps(name)} && !tessarixDump().inTransition", seconds,
                      f"the {name} screen did not come")

    def to_css(self, gl_x, gl_y, view):
        scale = view["contentScale"]
        px, py = gl_x * scale, view["pixelHeight"] - gl_y * scale
        return px * view["cssWidth"] / view["pixelWidth"], py * view["cssHeight"] / view["pixelHeight"]

    def touch(self, phase, touches):
        """One touch event; `touches` are the fingers that changed, in CSS pixels."""
        for finger in touches:
            if phase in ("began", "moved"):
                self.active[finger["id"]] = finger
            else:
                self.active.pop(finger["id"], None)
        kind = {"began": "touchStart", "moved": "touchMove", "ended": "touchEnd", "cancelled": "touchCancel"}[phase]
        points = [{"x": f["x"], "y": f["y"], "id": f["id"]} for f in self.active.values()]
        self.page.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def tap_at(self, x, y, finger=1):
        self.touch("began", [{"id": finger, "x": x, "y": y}])
        self.frames(2)
        self.touch("ended", [{"id": finger, "x": x, "y": y}])
        self.frames(2)

    def tap(self, text):
        state = self.dump()
        items = [i for i in state["menuItems"] if i["text"] == text and i["enabled"]]
        check(items, f"no menu item {text!r} on {state['scene']}: {[i['text'] for i in state['menuItems']]}")
        self.tap_at(*self.to_css(items[0]["x"], items[0]["y"], state["view"]))

    def key(self, key, code, key_code):
        """A key pressed and released, as a keyboard sends it."""
        for kind in ("keyDown", "keyUp"):
            self.page.call("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code,
                                                      "windowsVirtualKeyCode": key_code})
        self.frames(3)

    def screenshot(self, name):
        shot = self.page.call("Page.captureScreenshot", {"format": "png"})
        path = os.path.join(self.out_dir, f"web-{name}.png")
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))
        return path


def phone_layout_and_menus(game, results):
    """Boots at the splash, reaches the main menu in the phone's layout, taps into a game."""
    game.wait_for("tessarixDump().scene !== null", 30, "no screen came up")
    game.screenshot("01-splash")
    game.wait_scene("MenuMain", 30)
    results["first_frame_ms"] = game.page.evaluate(
        "performance.getEntriesByName('tessarix-first-frame')[0].startTime")
    state = game.dump()
    view = state["view"]
    check(view["pixelWidth"] == round(851 * 2.75) and view["pixelHeight"] == round(393 * 2.75),
          f"the canvas is not the page in device pixels: {view}")
    check(4.0 < view["diagonal"] < 6.5, f"a phone's screen was not taken for a phone: {view['diagonal']} inches")
    results["diagonal"] = view["diagonal"]
    # Information is logged as such, not as a warning.
    lines = {(e["params"]["type"], " ".join(str(a.get("value")) for a in e["params"]["args"]))
             for e in game.page.take_events("Runtime.consoleAPICalled")}
    sizes = [kind for kind, text in lines if text.startswith("tessarix: web: ") and " pixels" in text]
    check(sizes == ["log"], f"the page's size line is not one console.log line: {sorted(lines)}")
    game.frames(30)
    game.screenshot("02-main-menu")
    audio = game.page.evaluate("tessarixAudioState()")
    # The browser holds the music back until a touch (its autoplay rule).
    check(audio["music"] and audio["music"]["paused"], f"the music started before any touch: {audio}")
    # The first touch lets the browser start the sound: the menu's music then plays, looping.
    game.tap_at(20, 380)
    game.frames(10)
    audio = game.page.evaluate("tessarixAudioState()")
    check(audio["context"] == "running", f"a touch did not start the sound: {audio}")
    check(audio["music"] and audio["music"]["loop"] and not audio["music"]["paused"],
          f"the menu's music does not play in a loop after the first touch: {audio}")
    # The music switch: a setting the reload must find again.
    game.tap("MUSIC ON")
    game.wait_for("tessarixDump().menuItems.some(i => i.text === 'MUSIC OFF')", 5, "the music switch did not turn")
    game.frames(5)
    check(game.page.evaluate("tessarixAudioState()")["music"]["paused"], "the music switch left the music on")
    game.tap("TIME ATTACK MODE")
    game.wait_for("tessarixDump().menuItems.some(i => i.text === '4 MINUTES')", 10, "no game lengths offered")
    game.frames(20)
    game.screenshot("03-time-attack")
    game.tap("4 MINUTES")
    game.wait_for("tessarixDump().menuItems.some(i => i.text === 'APPETIZER')", 10, "no levels offered")
    game.frames(20)
    game.screenshot("04-level-selection")
    game.tap("APPETIZER")
    game.wait_for("tessarixDump().gameScene !== null", 10, "the game did not start")
    game.wait_for("tessarixDump().gameScene.tipShowing", 10, "the first game shows no tip")
    game.frames(20)
    game.screenshot("05-game-tip")
    game.tap_at(60, 60)
    game.wait_for("!tessarixDump().gameScene.tipShowing", 5, "a touch did not close the tip")
    check(game.dump()["board"]["tileSize"] >= 80, "the phone did not get the large tiles")


def traced_filling(game, results):
    """Real touches along the autoplayer's plan until a filling is made and the line removes it."""
    seen = set()
    removed = None
    covered_before = game.dump()["board"]["coveredCount"]
    deadline = time.monotonic() + 150
    touches = 0
    while time.monotonic() < deadline and removed is None:
        step = game.page.evaluate("tessarixAutoplayStep()")
        if step:
            game.touch(step["phase"], step["touches"])
            touches += 1
        game.frames(1)
        state = game.dump()
        boxes = {(f["left"], f["top"], f["right"], f["bottom"]) for f in state["fillings"] or []}
        if boxes and not seen:
            game.screenshot("06-game-filling")
        seen |= boxes
        # Removed by the line: gone from the board, its tiles now covered.
        gone = [box for box in seen if box not in boxes]
        if gone and state["board"]["coveredCount"] > covered_before:
            removed = gone[0]
    check(seen, f"{touches} touches made no filling")
    check(removed is not None, f"no filling was removed by the line (fillings seen: {sorted(seen)})")
    results["touches_to_first_removal"] = touches
    for phase, finger in (("ended", f) for f in list(game.active.values())):
        game.touch(phase, [finger])


LOSE_CONTEXT = """(() => {
    const lose = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
    window.tessarixLoseContext = lose;
    lose.loseContext();
})()"""


def differing_cells(a, b, limit=4.0):
    """Cells (of 32 x 16) whose mean colour differs by more than `limit` of 255 in a channel."""
    return [i for i, (p, q) in enumerate(zip(screens.cell_means(a), screens.cell_means(b)))
            if max(abs(x - y) for x, y in zip(p, q)) > limit]


def context_lost_and_back(game, results):
    """WEBGL_lose_context mid-game: the game pauses; the context restored, it looks as before."""
    # Space pauses, as in the desktop window: the picture to compare holds still.
    game.key(" ", "Space", 32)
    game.wait_for("tessarixDump().gameScene.pauseOverlay", 5, "Space did not pause the game")
    # The last removal's points wait a moment, then fade, pause or not: the picture to compare is
    # one that holds for two seconds.
    for _ in range(10):
        earlier = game.screenshot("09-settling")
        game.frames(120)
        before = game.screenshot("09-before-context-loss")
        if not differing_cells(earlier, before):
            break
    os.remove(earlier)
    before_state = game.dump()
    game.page.evaluate(LOSE_CONTEXT)
    game.wait_for("tessarixDump().contextLost", 5, "the game did not hear of the lost context")
    frame = game.dump()["frame"]
    game.frames(10)
    check(game.dump()["frame"] == frame, "the game drew frames without a context")
    lost_at = game.page.evaluate("performance.now()")
    game.page.evaluate("tessarixLoseContext.restoreContext()")
    game.wait_for("!tessarixDump().contextLost", 10, "the context did not come back (no preventDefault?)")
    # The pictures come back from the package, decoded again; the game takes the copies.
    held = game.page.evaluate("tessarixPicturesHeld()")
    check(held == 0, f"{held} bytes of pictures decoded again for the new context were kept after their upload")
    game.wait_for(f"tessarixDump().frame > {frame}", 5, "no frame was drawn in the restored context")
    results["context_restore_ms"] = round(game.page.evaluate(
        "performance.getEntriesByName('tessarix-context-restored').pop().startTime") - lost_at, 1)
    game.frames(10)
    after_state = game.dump()
    after = game.screenshot("10-after-context-loss")
    for field in ("board", "scoreBoard", "fillings", "offsets"):
        check(after_state[field] == before_state[field], f"the {field} changed across the lost context: "
              f"{before_state[field]} -> {after_state[field]}")
    # A spark of the game's particles may pass a cell or two; a picture not uploaded again, a
    # render texture left empty or a wrong blend change many.
    changed = differing_cells(before, after)
    check(len(changed) <= 3, f"{len(changed)} of 512 cells look different after the context came back: {changed[:20]}")
    # Lost while playing: the game pauses by itself, its clock held, and waits for RESUME.
    game.key(" ", "Space", 32)
    game.wait_for("!tessarixDump().gameScene.pauseOverlay", 5, "Space did not resume the game")
    game.page.evaluate("tessarixLoseContext.loseContext()")
    game.wait_for("tessarixDump().contextLost", 5, "the second loss was not heard")
    check(game.dump()["gameScene"]["pauseOverlay"], "the game played on without a context")
    game.page.evaluate("tessarixLoseContext.restoreContext()")
    game.wait_for("!tessarixDump().contextLost", 10, "the context did not come back a second time")
    game.frames(5)
    check(game.dump()["gameScene"]["pauseOverlay"], "the game resumed by itself after the context came back")
    # Backspace goes back, as in the window: out of the pause, it pauses again.
    game.tap("RESUME")
    game.wait_for("!tessarixDump().gameScene.pauseOverlay", 5, "RESUME did not resume the game")
    game.key("Backspace", "Backspace", 8)
    game.wait_for("tessarixDump().gameScene.pauseOverlay", 5, "Backspace did not pause the game")


PORTRAIT = dict(PHONE, width=393, height=851, screenWidth=393, screenHeight=851,
                screenOrientation={"type": "portraitPrimary", "angle": 0})


def turned(game, results):
    """The phone turned mid-game and back: the canvas is the page in device pixels each time, the
    game is laid out for it, and the board and score are as they were."""
    # The numbers roll to a new score for two seconds and stand still while paused: they are let
    # arrive first, as the new layout shows the score itself.
    game.tap("RESUME")
    game.frames(150)
    game.key(" ", "Space", 32)
    game.wait_for("tessarixDump().gameScene.pauseOverlay", 5, "Space did not pause the game")
    before_state = game.dump()
    game.screenshot("11-before-turning")
    for name, metrics in (("12-portrait", PORTRAIT), ("13-landscape-again", PHONE)):
        frame = game.dump()["frame"]
        game.page.call("Emulation.setDeviceMetricsOverride", metrics)
        want = (round(metrics["width"] * 2.75), round(metrics["height"] * 2.75))
        game.wait_for(f"tessarixDump().view.pixelWidth === {want[0]} && tessarixDump().view.pixelHeight === {want[1]}"
                      f" && tessarixDump().frame > {frame}", 10, f"the game did not follow the page to {want}")
        canvas = game.page.evaluate("[canvas.width, canvas.height]")
        check(tuple(canvas) == want, f"the canvas's backing store is {canvas}, not the page's {want} pixels")
        game.frames(20)
        # Upright, the phone asks for another resource set, whose packages the first visit did not
        # fetch: the page fetched them before the game took the new size.
        missing = game.page.evaluate(
            "(() => { const at = Module._tessarix_needed_assets(canvas.width, canvas.height, tessarixDump().view.diagonal);"
            " const paths = JSON.parse(Module.UTF8ToString(at)); Module._free(at); return tessarixLoader.missing(paths); })()")
        check(missing == 0, f"{missing} packages of the resource set for {want} were never fetched")
        state = game.dump()
        check(not state["ended"] and state["gameScene"] is not None, f"turning the phone ended the game: {state['scene']}")
        check(state["gameScene"]["pauseOverlay"], "the game ran on while turned")
        if metrics is PORTRAIT:
            # Upright it waits for the phone to be turned back: RESUME is greyed and plays nothing.
            words = [label["text"] for label in state["labels"]]
            check("TURN THE DEVICE SIDEWAYS TO PLAY" in words, f"no words to turn the phone upright: {words}")
            resume = [item for item in state["menuItems"] if item["text"] == "RESUME"]
            check(resume and not resume[0]["enabled"], f"RESUME is not greyed upright: {resume}")
            game.tap_at(*game.to_css(resume[0]["x"], resume[0]["y"], state["view"]))
            game.frames(10)
            check(game.dump()["gameScene"]["pauseOverlay"], "RESUME played on upright")
        results[f"resize_to_frame_ms_{name[3:]}"] = round(game.page.evaluate(
            "performance.getEntriesByName('tessarix-resized-frame').pop().startTime - "
            "performance.getEntriesByName('tessarix-view-changed').pop().startTime"), 1)
        game.screenshot(name)
    after_state = game.dump()
    # The fillings as the game holds them; their pixel heights follow the new layout's scale.
    rule = ("left", "top", "right", "bottom", "points", "multiplier", "growing", "flashing")
    for state in (before_state, after_state):
        state["fillings"] = [{k: f[k] for k in rule} for f in state["fillings"] or []]
    for field in ("board", "scoreBoard", "fillings"):
        check(after_state[field] == before_state[field], f"the {field} changed across the turns: "
              f"{before_state[field]} -> {after_state[field]}")


def background_and_back(game, results):
    """The page hidden is the background: no frames; shown again, the game runs on."""
    # Visibility is what the game listens to: the page's visibilitychange, as a tab switch or the
    # phone's home button gives it (a headless browser never hides its page by itself).
    game.page.evaluate("""(() => {
        Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
        Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
        document.dispatchEvent(new Event('visibilitychange'));
    })()""")
    game.frames(5)
    state = game.dump()
    check(state["background"], "hiding the page did not send the game to the background")
    frame = state["frame"]
    game.frames(10)
    check(game.dump()["frame"] == frame, "the game drew frames in the background")
    check(game.dump()["gameScene"]["pauseOverlay"], "the game did not pause in the background")
    game.screenshot("07-pause")
    game.page.evaluate("""(() => {
        delete document.hidden; delete document.visibilityState;
        document.dispatchEvent(new Event('visibilitychange'));
    })()""")
    game.frames(10)
    state = game.dump()
    check(not state["background"] and state["frame"] > frame, "the game did not come back to the foreground")
    # Back to the main menu through the pause overlay: the game's results are saved.
    game.tap("MAIN MENU")
    game.wait_scene("MenuMain")
    game.wait_for("tessarixStoreIdle()", 10, "the settings were not written")
    # A page is left by its tab: Escape on the first screen neither ends the game nor freezes it.
    game.key("Escape", "Escape", 27)
    game.frames(10)
    state = game.dump()
    check(not state["ended"] and state["scene"] == "MenuMain", f"Escape on the main menu left it: {state['scene']}")


def saved_after_reload(game, site_url, results):
    """A reload finds the switch as it was left and the level's score in the browser's store."""
    before = game.page.evaluate(STORE_RECORDS, True)
    scores = {k: v for k, v in before.items() if "score" in k.lower() and v.get("value", 0) > 0}
    check(scores, f"no score was saved: {sorted(before)}")
    navigation_start = time.monotonic()
    game.open(site_url)
    game.wait_scene("MenuMain", 30)
    results["reload_to_main_menu_ms"] = (time.monotonic() - navigation_start) * 1000
    texts = [i["text"] for i in game.dump()["menuItems"]]
    check("MUSIC OFF" in texts, f"the music switch came back on after a reload: {texts}")
    after = game.page.evaluate(STORE_RECORDS, True)
    for key, record in scores.items():
        check(after.get(key) == record, f"{key} changed across the reload: {record} -> {after.get(key)}")


STORE_RECORDS = """new Promise((done, fail) => {
    const request = indexedDB.open('tessarix', 1);
    request.onerror = () => fail(request.error);
    request.onsuccess = () => {
        const out = {};
        const cursor = request.result.transaction('settings').objectStore('settings').openCursor();
        cursor.onsuccess = () => {
            const c = cursor.result;
            if (!c) { request.result.close(); return done(out); }
            out[c.key] = c.value; c.continue();
        };
    };
})"""


def console_lines(game):
    return [(e["params"]["type"], " ".join(str(a.get("value")) for a in e["params"]["args"]))
            for e in game.page.take_events("Runtime.consoleAPICalled")]


def saves_that_fail(game, site_url, results):
    """The site's data cleared mid-game, then again with a storage quota of one byte: the store
    opens its database again and writes everything it holds; over the quota the player is told
    once, on screen and why, and what the failed saves held is written once there is room."""
    origin = site_url.rstrip("/")
    game.wait_scene("MenuMain", 30)
    game.frames(20)
    game.tap("TIME ATTACK MODE")
    game.wait_for("tessarixDump().menuItems.some(i => i.text === '4 MINUTES') && !tessarixDump().inTransition", 10,
                  "no game lengths offered")
    game.frames(20)
    game.tap("4 MINUTES")
    game.wait_for("tessarixDump().menuItems.some(i => i.text === 'APPETIZER') && !tessarixDump().inTransition", 10,
                  "no levels offered")
    game.frames(20)
    game.tap("APPETIZER")
    game.wait_for("tessarixDump().gameScene !== null && !tessarixDump().inTransition", 10, "no game started")
    if game.dump()["gameScene"]["tipShowing"]:
        game.tap_at(60, 60)
    console_lines(game)

    def save():
        """Space pauses the game, which writes it; Space again plays on."""
        game.key(" ", "Space", 32)
        game.key(" ", "Space", 32)

    # Cleared under the running game: the next save opens the database again and writes it all.
    game.page.call("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "indexeddb"})
    game.frames(10)
    save()
    game.wait_for("tessarixStoreIdle()", 10, "the store did not write after the site's data was cleared")
    records = game.page.evaluate(STORE_RECORDS, True)
    check({"KEY_SAVED_GAME", "KEY_MUSIC", "KEY_OVERALL_SCORE"} <= set(records),
          f"the store did not write everything again after the site's data was cleared: {sorted(records)}")
    save()
    game.wait_for("tessarixStoreIdle()", 10, "the store did not write again")
    closing = [text for kind, text in console_lines(game) if "connection is closing" in text]
    check(len(closing) <= 1, f"the closed database failed save after save: {closing}")

    # Cleared again, and one byte of quota for what the game writes back: said once, on screen.
    game.page.call("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "indexeddb"})
    game.page.call("Storage.overrideQuotaForOrigin", {"origin": origin, "quotaSize": 1})
    try:
        game.frames(10)
        save()
        game.wait_for("tessarixDump().notice.length > 0", 10, "a save over the quota was not said on screen")
        notice = game.dump()["notice"]
        check(notice == ["PROGRESS CANNOT BE KEPT", "THE STORAGE IS FULL"], f"the notice does not say why: {notice}")
        game.screenshot("14-storage-full")
        save()
        game.frames(10)
        failed = [text for kind, text in console_lines(game) if "saving settings failed" in text]
        check(len(failed) == 1 and "()" not in failed[0] and "QuotaExceededError" in failed[0],
              f"the failed saves are not said once with their reason: {failed}")
        results["storage_full_line"] = failed[0]
    finally:
        game.page.call("Storage.overrideQuotaForOrigin", {"origin": origin})
    # Room again: the next save writes what the failed ones held.
    save()
    game.wait_for("Module.tessarixStore.trouble.kind === 0 && tessarixStoreIdle()", 10,
                  "saving did not work again once there was room")
    records = game.page.evaluate(STORE_RECORDS, True)
    check({"KEY_SAVED_GAME", "KEY_MUSIC", "KEY_OVERALL_SCORE"} <= set(records),
          f"what the failed saves held did not reach the store once there was room: {sorted(records)}")
    game.key(" ", "Space", 32)
    game.tap("MAIN MENU")
    game.wait_scene("MenuMain")
    game.wait_for("tessarixStoreIdle()", 10, "the store did not write again")


def pan_large_board(game, site_url, results):
    """Two fingers dragged across a board larger than the screen scroll it."""
    game.open(site_url + "?level=13&mode=zen&seed=7")
    game.wait_for("tessarixDump().gameScene !== null", 30, "the address did not start level 13")
    game.wait_for("!tessarixDump().inTransition", 10, "the game did not settle")
    if game.dump()["gameScene"]["tipShowing"]:
        game.tap_at(60, 60)
    state = game.dump()
    offsets = state["offsets"]
    check(offsets["canScrollX"] or offsets["canScrollY"], f"level 13 fits the phone's screen: {offsets}")
    x, y = 425.0, 200.0
    dx = -240.0 if offsets["canScrollX"] else 0.0
    dy = -120.0 if offsets["canScrollY"] else 0.0
    fingers = [{"id": 21, "x": x - 40, "y": y}, {"id": 22, "x": x + 40, "y": y}]
    game.touch("began", fingers)
    game.frames(2)
    for i in range(1, 11):
        game.touch("moved", [dict(f, x=f["x"] + dx * i / 10, y=f["y"] + dy * i / 10) for f in fingers])
        game.frames(1)
    game.touch("ended", list(game.active.values()))
    game.frames(5)
    state = game.dump()
    moved = state["offsets"]
    check((moved["x"], moved["y"]) != (offsets["x"], offsets["y"]), f"two fingers did not pan the board: {moved}")
    # The page's dump is the driver's (the same fields, inspect/), not a copy of some of them.
    for field, key in (("offsets", "scrollExtentX"), ("board", "cells"), ("walkingLine", "speed"),
                       ("container", "score"), ("scoreBoard", "figureRows")):
        check(key in (state[field] or {}), f"the page's dump has no {field}.{key}: {sorted(state[field] or {})}")
    game.screenshot("08-large-board-panned")


def frame_intervals(game, results):
    """Frame intervals over 3 s of play on the large board, at the phone's size."""
    intervals = game.page.evaluate("""new Promise(done => {
        const times = [];
        const tick = t => { times.push(t); if (times.length < 181) requestAnimationFrame(tick);
                            else done(times.slice(1).map((t, i) => t - times[i])); };
        requestAnimationFrame(tick);
    })""", True, timeout=120)
    intervals.sort()
    results["frame_interval_p50_ms"] = intervals[len(intervals) // 2]
    results["frame_interval_p99_ms"] = intervals[min(len(intervals) - 1, int(len(intervals) * 0.99))]


def first_visit_timings(game, results):
    results["navigation_to_first_frame_ms"] = results.pop("first_frame_ms")
    results["navigation_to_main_menu_ms"] = game.page.evaluate(
        "performance.getEntriesByName('tessarix-main-menu').length ? "
        "performance.getEntriesByName('tessarix-main-menu')[0].startTime : null")


# Marks the main menu's first frame for the timings.
MAIN_MENU_MARK = """
(function watch() {
    const look = () => {
        try {
            if (window.tessarixDump && Module._tessarix_dump && tessarixDump().scene === 'MenuMain')
                return performance.mark('tessarix-main-menu');
        } catch (e) {}
        requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
})();"""


# The browser's setting "Don't allow sites to save data on your device": IndexedDB, Cache
# Storage, service workers and Web Locks are all refused.
SITE_DATA_BLOCKED = {"profile": {"default_content_setting_values": {"cookies": 2}}}


def storage_refused(game, browser, site_url, out_dir):
    """Storage refused, as a script-visible refusal and as the browser's own setting: before the
    game starts a page says its progress will not be kept and why; "Play without saving" starts
    it, said once on the console, with its settings in memory."""
    def refused_then_played(player, name, reason_has):
        player.page.take_events("Runtime.consoleAPICalled")
        player.page.call("Page.navigate", {"url": site_url})
        player.wait_for("!document.getElementById('failure-play').hidden", 60,
                        f"{name}: no page saying the progress cannot be kept")
        reason, detail = player.page.evaluate("['failure-reason', 'failure-detail']"
                                              ".map(id => document.getElementById(id).textContent)")
        check("gone when the page closes" in reason and reason_has in detail,
              f"{name}: the page does not say what is lost and why: {reason!r} {detail!r}")
        check(player.page.evaluate("!document.getElementById('loading').hidden"),
              f"{name}: the game shows before the player chose to play without saving")
        player.screenshot(f"storage-refused-{name}")
        player.page.evaluate("document.getElementById('failure-play').click()")
        player.wait_scene("MenuMain", 30)
        said = [" ".join(str(a.get("value")) for a in e["params"]["args"])
                for e in player.page.take_events("Runtime.consoleAPICalled")]
        told = [line for line in said if "keeps no saved settings" in line]
        check(len(told) == 1 and reason_has in told[0], f"{name}: the refusal was not said once, with its reason: {said}")
        player.tap("MUSIC ON")
        player.wait_for("tessarixDump().menuItems.some(i => i.text === 'MUSIC OFF')", 5,
                        f"{name}: the settings in memory do not work")

    refusal = game.page.call("Page.addScriptToEvaluateOnNewDocument", {"source": """
        Object.defineProperty(window, 'indexedDB', {configurable: true,
            get() { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); }});"""})
    try:
        refused_then_played(game, "by-script", "denied")
    finally:
        game.page.call("Page.removeScriptToEvaluateOnNewDocument", {"identifier": refusal["identifier"]})

    blocked = cdp.Chromium(browser, preferences=SITE_DATA_BLOCKED)
    try:
        player = Game(blocked.page(), out_dir)
        for domain in ("Runtime", "Page"):
            player.page.call(f"{domain}.enable")
        player.page.call("Emulation.setDeviceMetricsOverride", PHONE)
        player.page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        refused_then_played(player, "site-data-blocked", "denied")
    finally:
        blocked.close()


def second_tab(game, chromium, site_url, out_dir):
    """A second tab finds the game open in the first, says so and starts once the first is gone."""
    other = Game(chromium.new_page(), out_dir)
    other.page.call("Page.navigate", {"url": site_url})
    other.wait_for("document.getElementById('status').textContent.includes('already open in another tab')", 30,
                   "the second tab did not say the game is open in another one")
    time.sleep(1)
    check(other.page.evaluate("!(window.Module && Module._tessarix_dump)"),
          "the second tab loaded the game while the first holds it")
    check(game.dump()["frame"] > 0, "the first tab stopped")
    game.page.call("Page.navigate", {"url": "about:blank"})
    other.wait_for("!!(window.Module && Module._tessarix_dump)", 30,
                   "the second tab did not start the game once the first had left it")
    other.page.call("Page.bringToFront")  # a tab out of sight draws no frames
    other.wait_for("window.Module && Module._tessarix_dump && tessarixDump().frame > 0", 60,
                   "the second tab's game drew no frame")
    # Past the splash: to the main menu, or into the game the first tab left saved.
    other.wait_for("tessarixDump().scene !== 'SplashScene' && tessarixDump().scene !== null", 30,
                   "the second tab's game did not get past its splash")


def like_the_desktop(executable, out_dir, results):
    """Each menu screen beside the desktop's at the same size and diagonal, and close to it."""
    check(os.access(executable, os.X_OK), f"no desktop build to compare with ({executable}: make build)")
    shots = screens.desktop_screens(executable, out_dir, round(851 * 2.75), round(393 * 2.75), results["diagonal"])
    differences = {}
    for name, desktop in shots.items():
        web = os.path.join(out_dir, f"web-{name}.png")
        differences[name] = round(screens.compare(web, desktop), 1)
        screens.side_by_side(web, desktop, os.path.join(out_dir, f"side-by-side-{name}.png"))
    results["difference_from_desktop"] = differences
    # Moving backgrounds and blinking labels differ by a few units; a missing picture, a wrong
    # blend or an empty screen by tens.
    far = {name: d for name, d in differences.items() if d > 20}
    check(not far, f"screens unlike the desktop's (mean cell difference of 255): {far}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("out")
    parser.add_argument("--desktop", help="the native game to compare screens with (build/release/tessarix)")
    args = parser.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    browser = cdp.find_chromium()
    if not browser:
        print("SKIPPED: no Chromium on this machine (scripts/setup --web installs Debian's chromium; "
              "CHROMIUM=/path names another)")
        return SKIP
    if not os.path.isfile(os.path.join(args.site, "tessarix.wasm")):
        print(f"SKIPPED: no browser build in {args.site} (make web builds it)")
        return SKIP
    os.makedirs(args.out, exist_ok=True)
    desktop = args.desktop or os.path.join(root, "build", "release", "tessarix")

    site = Site(root, args.site)
    chromium = cdp.Chromium(browser)
    results = {}
    failures = 0
    try:
        page = chromium.page()
        page.call("Runtime.enable")
        page.call("Page.enable")
        page.call("Emulation.setDeviceMetricsOverride", PHONE)
        page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        page.call("Page.addScriptToEvaluateOnNewDocument", {"source": MAIN_MENU_MARK})
        game = Game(page, args.out)
        navigation_start = time.monotonic()
        game.open(site.url)
        results["load_wall_ms"] = (time.monotonic() - navigation_start) * 1000
        steps = [
            ("the phone's layout, and the menus tapped into a game", lambda: phone_layout_and_menus(game, results)),
            ("figures traced until a filling is made and removed", lambda: traced_filling(game, results)),
            ("a lost WebGL context comes back; Space and Backspace", lambda: context_lost_and_back(game, results)),
            ("the phone turned and back mid-game", lambda: turned(game, results)),
            ("the page hidden and shown: background and foreground", lambda: background_and_back(game, results)),
            ("timings of the first visit", lambda: first_visit_timings(game, results)),
            ("settings and scores after a reload", lambda: saved_after_reload(game, site.url, results)),
            ("saves that fail: a full quota, the site's data cleared", lambda: saves_that_fail(game, site.url, results)),
            ("a large board panned with two fingers", lambda: pan_large_board(game, site.url, results)),
            ("frame intervals", lambda: frame_intervals(game, results)),
            ("the menu screens look as on the desktop", lambda: like_the_desktop(desktop, args.out, results)),
            ("storage refused: a page says so, the game plays with settings in memory",
             lambda: storage_refused(game, browser, site.url, args.out)),
            ("one tab at a time: the second waits for the first", lambda: second_tab(game, chromium, site.url, args.out)),
        ]
        for name, step in steps:
            try:
                step()
                print(f"PASS {name}")
            except Failure as failure:
                failures += 1
                print(f"FAIL {name}: {failure}")
                break  # the later steps build on this one
            except Exception:
                failures += 1
                print(f"FAIL {name}:\n{traceback.format_exc()}")
                break
        for event in page.take_events("Runtime.exceptionThrown"):
            print("page exception:", event["params"]["exceptionDetails"].get("text"))
    finally:
        chromium.close()
        site.close()
    print("screenshots in", args.out)
    print(json.dumps(results))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
