#!/usr/bin/env python3
"""The browser build as a phone gets it: what a first visit fetches, the loading screen, offline
play, a new version, and the failure pages. Headless Chromium in the phone's metrics.

install_test.py SITE_DIR OUT_DIR

On a copy of SITE_DIR (make web's build/web), served by scripts/serve-web:
- a first visit fetches the code and only the packages the game's resource set names (and those
  of the set the phone takes upright, in the background), each as
  its brotli copy, with no failed request (no favicon 404), keeps no decoded picture once the
  menu is shown, and passes Chromium's installability check;
- a new build on the server replaces the cached one at the next start, its old cache removed;
- with the server stopped, a reload reaches the main menu and a game takes a traced figure; the
  phone turned upright takes its layout (its set was fetched in the background), and a size
  whose set was never fetched gets a page while the size before plays on when it comes back;
- on a throttled line the loading bar shows from the first paint and moves up to the start;
- without WebGL the page says why and fetches no code; a package that fails to arrive gets a
  page with "Try again", which goes on to the game.

Exit codes: 0 passed, 1 failed, 77 skipped (no Chromium, or no browser build in SITE_DIR).
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback
from urllib.parse import urlparse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test  # noqa: E402
import cdp  # noqa: E402
from browser_test import Failure, check  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# The packages the game's set names for this page's canvas, as the loader would fetch them, and
# on a touch screen those of the canvas turned (fetched in the background for a turn offline).
NEEDED_PACKAGES = """(() => {
    const canvas = Module.canvas.getBoundingClientRect(), ratio = devicePixelRatio;
    const coarse = matchMedia('(pointer: coarse)').matches;
    const width = Math.round(canvas.width * ratio), height = Math.round(canvas.height * ratio);
    const urls = new Set();
    for (const [w, h] of coarse ? [[width, height], [height, width]] : [[width, height]]) {
        const answer = Module._tessarix_needed_assets(w, h, Math.hypot(screen.width, screen.height) / (coarse ? 160 : 96));
        const paths = JSON.parse(Module.UTF8ToString(answer));
        Module._free(answer);
        for (const pack of Object.values(tessarixBuild.packages))
            if (paths.some(p => p in pack.files)) urls.add(pack.url);
    }
    return [...urls].sort();
})()"""

UPRIGHT = dict(browser_test.PHONE, width=393, height=851, screenWidth=393, screenHeight=851,
               screenOrientation={"type": "portraitPrimary", "angle": 0})
# A size whose resource set no visit of the phone fetched (another screen class and logo).
SMALL_TABLET = {"width": 1280, "height": 720, "deviceScaleFactor": 1, "mobile": True,
                "screenWidth": 1280, "screenHeight": 720,
                "screenOrientation": {"type": "landscapePrimary", "angle": 90}}


class Browser:
    """A fresh Chromium profile with one page in the phone's metrics."""

    def __init__(self, out_dir):
        self.chromium = cdp.Chromium(cdp.find_chromium())
        self.page = self.chromium.page()
        for domain in ("Runtime", "Page", "Network"):
            self.page.call(f"{domain}.enable")
        self.page.call("Emulation.setDeviceMetricsOverride", browser_test.PHONE)
        self.page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.game = browser_test.Game(self.page, out_dir)

    def responses(self):
        """{path: {status, encoding, sent}} of the requests since the last call, over the network."""
        files, ids = {}, {}
        for event in self.page.take_events("Network.responseReceived"):
            response = event["params"]["response"]
            if not response["url"].startswith("http"):
                continue
            path = urlparse(response["url"]).path.lstrip("/") or "index.html"
            ids[event["params"]["requestId"]] = path
            files[path] = {"status": response["status"], "worker": response.get("fromServiceWorker", False),
                           "encoding": {k.lower(): v for k, v in response["headers"].items()}.get("content-encoding")}
        for event in self.page.take_events("Network.loadingFinished"):
            if event["params"]["requestId"] in ids:
                files[ids[event["params"]["requestId"]]]["sent"] = int(event["params"]["encodedDataLength"])
        for event in self.page.take_events("Network.loadingFailed"):
            if event["params"]["requestId"] in ids:
                files[ids[event["params"]["requestId"]]]["failed"] = event["params"].get("errorText")
        return files

    def open_menu(self, url, seconds=60):
        self.page.call("Page.navigate", {"url": url})
        self.game.wait_scene("MenuMain", seconds)

    def close(self):
        self.chromium.close()


def first_visit(browser, site, results):
    browser.open_menu(site.url)
    browser.game.frames(10)
    sent = browser.responses()
    needed = browser.page.evaluate(NEEDED_PACKAGES)
    fetched = sorted(p for p in sent if p.startswith("packages/"))
    check(fetched == needed, f"the visit fetched the packages {fetched}, not the set's and the turned set's {needed}")
    bad = {p: f for p, f in sent.items() if f["status"] != 200 or f.get("failed")}
    check(not bad, f"requests that failed: {bad}")
    for path, f in sent.items():
        copy = os.path.join(site.directory, path + ".br")
        if os.path.isfile(copy):
            check(f["encoding"] == "br", f"{path} came as {f['encoding']}, not as its brotli copy")
            # The body as sent is the copy; the rest is the response's headers.
            check(0 <= f["sent"] - os.path.getsize(copy) < 1024, f"{path}: {f['sent']} bytes sent for a "
                  f"{os.path.getsize(copy)}-byte copy")
    results["first_visit_sent"] = {p: f["sent"] for p, f in sorted(sent.items())}
    total = sum(f["sent"] for f in sent.values())
    results["first_visit_total"] = total
    check(total <= 4_000_000, f"the first visit sent {total} bytes, more than 4 MB")
    held = browser.page.evaluate("tessarixPicturesHeld()")
    check(held == 0, f"the page still holds {held} bytes of decoded pictures on the main menu")
    browser.page.evaluate("navigator.serviceWorker.ready.then(() => true)", True)
    errors = browser.page.call("Page.getInstallabilityErrors").get("installabilityErrors", [])
    check(not errors, f"Chromium would not install the page: {errors}")
    # The tutorial's pages are decoded only now, shown once ready, and not kept decoded after.
    game = browser.game
    game.tap("HOW TO PLAY")
    game.wait_for("tessarixDump().scene !== 'MenuMain' && !tessarixDump().inTransition", 15, "no tutorial")
    game.wait_for("tessarixLoader.pictures.pending.size === 0 && tessarixLoader.pictures.reloaded >= 8", 15,
                  "the tutorial's pages never reached their textures")
    held = browser.page.evaluate("tessarixPicturesHeld()")
    check(held == 0, f"the page holds {held} bytes of decoded pictures in the tutorial")
    game.screenshot("tutorial")


def offline_play(browser, site, results):
    browser.page.evaluate("navigator.serviceWorker.ready.then(() => true)", True)
    site.close()  # the line is gone: everything must come from the worker's cache
    browser.responses()
    browser.open_menu(site.url, 30)
    browser.page.call("Page.navigate", {"url": site.url + "?level=1&mode=zen&seed=5"})
    game = browser.game
    game.wait_for("tessarixDump().gameScene !== null && !tessarixDump().inTransition", 30, "no game offline")
    if game.dump()["gameScene"]["tipShowing"]:
        game.tap_at(60, 60)
    blocks = lambda: sum(row.count("X") for row in game.dump()["board"]["tileStates"])
    before = blocks()
    deadline = time.monotonic() + 30
    while blocks() == before and time.monotonic() < deadline:
        step = game.page.evaluate("tessarixAutoplayStep()")
        if step:
            game.touch(step["phase"], step["touches"])
        game.frames(1)
    check(blocks() > before, "offline, the traced figures placed no block")
    served = browser.responses()
    check(all(f["worker"] for f in served.values()), f"offline, files not from the worker: "
          f"{[p for p, f in served.items() if not f['worker']]}")

    # Turned upright and back offline: the upright set came in the background on the first visit.
    def resized(metrics, pixel_width, what):
        browser.page.call("Emulation.setDeviceMetricsOverride", metrics)
        game.wait_for(f"tessarixDump().view.pixelWidth === {pixel_width} && document.getElementById('loading').hidden",
                      15, what)
    resized(UPRIGHT, round(393 * 2.75), "offline, the phone turned upright did not take the upright layout")
    resized(browser_test.PHONE, round(851 * 2.75), "offline, the phone turned back did not play on")
    # A size whose set was never fetched: a page says so, and the size before plays on.
    browser.page.call("Emulation.setDeviceMetricsOverride", SMALL_TABLET)
    game.wait_for("document.getElementById('loading').classList.contains('failed') && "
                  "!document.getElementById('loading').hidden", 15, "offline, no page for a size whose set is missing")
    reason = game.page.evaluate("document.getElementById('failure-reason').textContent")
    check("size before" in reason, f"the page does not say the size before plays on: {reason!r}")
    game.screenshot("offline-size-missing")
    resized(browser_test.PHONE, round(851 * 2.75), "offline, back to the phone's size, the failure page stayed")
    check(game.dump()["gameScene"] is not None, "the game went during the size changes")


def new_version(browser, site, results):
    old = browser.page.evaluate("tessarixBuild.version")
    new = old[::-1] if old[::-1] != old else "f" * len(old)
    # What a rebuild changes in the files that are not named by their content.
    for name in ("tessarix-build.js", "tessarix-worker.js"):
        path = os.path.join(site.directory, name)
        with open(path) as f:
            text = f.read()
        check(old in text, f"{name} does not name the version {old}")
        with open(path, "w") as f:
            f.write(text.replace(old, new))
        for stale in (path + ".br", path + ".gz"):
            if os.path.exists(stale):
                os.remove(stale)
    # The old version starts; the browser finds the new worker.
    started = "(() => { try { return tessarixDump().frame > 5; } catch (e) { return false; } })()"
    browser.page.call("Page.navigate", {"url": site.url})
    browser.game.wait_for(started, 30, "the cached version did not start")
    deadline = time.monotonic() + 30
    keys = []
    while time.monotonic() < deadline:
        keys = browser.page.evaluate("caches.keys()", True)
        if keys == [f"tessarix-{new}"]:
            break
        time.sleep(0.2)
    check(keys == [f"tessarix-{new}"], f"the caches are {keys}, not the new version's alone")
    browser.page.call("Page.navigate", {"url": site.url})
    browser.game.wait_for(started, 30, "the new version did not start")
    check(browser.page.evaluate("tessarixBuild.version") == new, "the next start is not the new version")


def loading_bar(site, out_dir, results):
    browser = Browser(out_dir)
    try:
        # 8 Mbit/s, 40 ms: slow enough to watch, quick enough for a test.
        browser.page.call("Network.emulateNetworkConditions", {"offline": False, "latency": 40,
                                                                "downloadThroughput": 1_000_000,
                                                                "uploadThroughput": 1_000_000})
        browser.page.call("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.tessarixBarSeen = [];
            document.addEventListener('DOMContentLoaded', () => {
                const look = () => {
                    const screen = document.getElementById('loading');
                    tessarixBarSeen.push(screen.hidden ? 'hidden' : document.getElementById('loading-percent').textContent);
                    if (!screen.hidden) setTimeout(look, 50);
                };
                look();
            });"""})
        browser.open_menu(site.url, 60)
        seen = browser.page.evaluate("tessarixBarSeen")
        numbers = [int(s.split()[0]) for s in seen if s != "hidden"]
        check(seen and seen[0] == "0 %", f"the bar did not show at the first paint: {seen[:3]}")
        check(numbers == sorted(numbers), f"the bar went back: {numbers}")
        check(len(set(numbers)) >= 5 and numbers[-1] >= 90, f"the bar did not move up to the start: {sorted(set(numbers))}")
        results["loading_bar_values"] = len(set(numbers))
    finally:
        browser.close()


def failure_pages(site, out_dir, results):
    browser = Browser(out_dir)
    try:
        page = browser.page
        no_webgl = page.call("Page.addScriptToEvaluateOnNewDocument", {"source": """
            const realGetContext = HTMLCanvasElement.prototype.getContext;
            HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
                return /webgl/.test(kind) ? null : realGetContext.call(this, kind, ...rest);
            };"""})
        page.call("Page.navigate", {"url": site.url})
        browser.game.wait_for("document.getElementById('loading').classList.contains('failed')", 20,
                              "no failure page without WebGL")
        time.sleep(1)  # nothing may wipe it
        reason = page.evaluate("document.getElementById('failure-reason').textContent")
        check("WebGL" in reason and page.evaluate("!document.getElementById('loading').hidden"),
              f"the page without WebGL says {reason!r}")
        check(not [p for p in browser.responses() if p.endswith(".wasm")], "the code was fetched without WebGL")
        page.call("Page.removeScriptToEvaluateOnNewDocument", {"identifier": no_webgl["identifier"]})

        # The screen package refused once: a page with "Try again", then the game.
        page.call("Fetch.enable", {"patterns": [{"urlPattern": "*/packages/screen-*"}]})
        page.call("Page.navigate", {"url": site.url})
        deadline = time.monotonic() + 30
        paused = []
        while time.monotonic() < deadline and not paused:
            page.evaluate("1")  # reads the events that came meanwhile
            paused = page.take_events("Fetch.requestPaused")
            time.sleep(0.05)
        check(paused, "the page asked for no screen package")
        page.call("Fetch.fulfillRequest", {"requestId": paused[0]["params"]["requestId"], "responseCode": 503,
                                           "responsePhrase": "Service Unavailable", "body": ""})
        page.call("Fetch.disable")
        browser.game.wait_for("document.getElementById('loading').classList.contains('failed')", 20,
                              "no failure page for a package that failed")
        text = page.evaluate("document.getElementById('failure-reason').textContent")
        check("screen-" in text, f"the failure page does not name the package: {text!r}")
        check(page.evaluate("!document.getElementById('failure-retry').hidden"), "no Try again on the failure page")
        page.evaluate("document.getElementById('failure-retry').click()")
        browser.game.wait_scene("MenuMain", 30)
    finally:
        browser.close()


class CopiedSite(browser_test.Site):
    """serve-web on a copy of the site, which a test may change, stopped and started again."""

    def __init__(self, source):
        self.directory = tempfile.mkdtemp(prefix="tessarix-site-")
        shutil.copytree(source, self.directory, dirs_exist_ok=True,
                        ignore=shutil.ignore_patterns("cmake", ".convert-cache"))
        super().__init__(ROOT, self.directory)
        self.port = urlparse(self.url).port

    def restart(self):
        env = dict(os.environ, TESSARIX_SERVE_QUIET="1")
        self.process = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts", "serve-web"),
                                         "--port", str(self.port), self.directory],
                                        stdout=subprocess.PIPE, text=True, env=env)
        check("http://" in self.process.stdout.readline(), "serve-web did not start again")

    def close(self):
        if self.process.poll() is None:
            super().close()

    def remove(self):
        self.close()
        shutil.rmtree(self.directory, ignore_errors=True)


def main():
    site_dir, out_dir = sys.argv[1], sys.argv[2]
    if not cdp.find_chromium():
        print("SKIPPED: no Chromium on this machine (scripts/setup --web)")
        return browser_test.SKIP
    if not os.path.isfile(os.path.join(site_dir, "tessarix-build.js")):
        print(f"SKIPPED: no browser build in {site_dir} (make web builds it)")
        return browser_test.SKIP
    os.makedirs(out_dir, exist_ok=True)
    site = CopiedSite(site_dir)
    results, failures = {}, 0
    browser = Browser(out_dir)
    steps = [
        ("a first visit fetches the set's packages, compressed, and installs", lambda: first_visit(browser, site, results)),
        ("a new build replaces the cached one at the next start", lambda: new_version(browser, site, results)),
        ("offline, a reload reaches the menu and plays; turned, and a size never fetched",
         lambda: offline_play(browser, site, results)),
    ]
    try:
        for name, step in steps:
            if not run(name, step):
                failures += 1
                break
    finally:
        browser.close()
        site.close()
    for name, step in (("the loading bar moves from the first paint", lambda: loading_bar(site, out_dir, results)),
                       ("failure pages: no WebGL, a package that failed, Try again",
                        lambda: failure_pages(site, out_dir, results))):
        site.restart()
        try:
            failures += not run(name, step)
        finally:
            site.close()
    site.remove()
    print(json.dumps(results))
    return 1 if failures else 0


def run(name, step):
    try:
        step()
        print(f"PASS {name}")
        return True
    except Failure as failure:
        print(f"FAIL {name}: {failure}")
    except Exception:
        print(f"FAIL {name}:\n{traceback.format_exc()}")
    return False


if __name__ == "__main__":
    sys.exit(main())
