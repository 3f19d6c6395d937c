#!/usr/bin/env python3
"""The browser build played in headless Chromium through real touch events, as a phone sends them.

browser_test.py SITE_DIR OUT_DIR [--desktop TESSARIX]

Serves SITE_DIR (make web's build/web) on 127.0.0.1, opens it in a phone's metrics (851 x 393 CSS
pixels, 2.75 device pixels each, touch on) and checks, in one visit after another of one profile:
the phone's layout is chosen; the menus are tapped through into a game; figures traced with real
touches make a filling that the line then removes; the page hidden and shown is background and
foreground; settings and scores are there after a reload; a large board pans under two fingers;
the menu screens look as the desktop game's do at the same size; where the browser refuses
storage the game says so and keeps its settings in memory. Every screenshot, the desktop's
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


def storage_refused(game, site_url, results):
    """A browser that refuses storage: the game says so once and plays with settings in memory."""
    refusal = game.page.call("Page.addScriptToEvaluateOnNewDocument", {"source": """
        Object.defineProperty(window, 'indexedDB', {configurable: true,
            get() { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); }});"""})
    try:
        game.page.take_events("Runtime.consoleAPICalled")
        game.open(site_url)
        game.wait_scene("MenuMain", 30)
        said = [" ".join(str(a.get("value")) for a in e["params"]["args"])
                for e in game.page.take_events("Runtime.consoleAPICalled")]
        told = [line for line in said if "keeps no saved settings" in line]
        check(len(told) == 1 and "denied" in told[0], f"the refusal was not said once, with its reason: {said}")
        game.tap("MUSIC ON")
        game.wait_for("tessarixDump().menuItems.some(i => i.text === 'MUSIC OFF')", 5,
                      "the settings in memory do not work")
    finally:
        game.page.call("Page.removeScriptToEvaluateOnNewDocument", {"identifier": refusal["identifier"]})


def second_tab(game, chromium, site_url, out_dir):
    """A second tab finds the game open in the first, says so and starts once the first is gone."""
    other = Game(chromium.new_page(), out_dir)
    other.page.call("Page.navigate", {"url": site_url})
    other.wait_for("document.getElementById('status').textContent.includes('already open in another tab')", 30,
                   "the second tab did not say the game is open in another one")
    time.sleep(1)
    check(other.page.evaluate("!document.querySelector('script[src=\"tessarix.js\"]')"),
          "the second tab loaded the game while the first holds it")
    check(game.dump()["frame"] > 0, "the first tab stopped")
    game.page.call("Page.navigate", {"url": "about:blank"})
    other.wait_for("!!document.querySelector('script[src=\"tessarix.js\"]')", 30,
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
            ("the page hidden and shown: background and foreground", lambda: background_and_back(game, results)),
            ("timings of the first visit", lambda: first_visit_timings(game, results)),
            ("settings and scores after a reload", lambda: saved_after_reload(game, site.url, results)),
            ("a large board panned with two fingers", lambda: pan_large_board(game, site.url, results)),
            ("frame intervals", lambda: frame_intervals(game, results)),
            ("the menu screens look as on the desktop", lambda: like_the_desktop(desktop, args.out, results)),
            ("storage refused: said once, settings kept in memory", lambda: storage_refused(game, site.url, results)),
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
