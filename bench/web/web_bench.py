#!/usr/bin/env python3
"""The browser build's numbers for make bench: what a visit transfers, how soon it shows, how
smoothly it draws.

web_bench.py SITE_DIR RESULTS.json

Transfer sizes are each file's bytes as sent by make serve-web to headless Chromium on a first
visit (first_visit.py), and the same visit on a 4 Mbit/s line with 150 ms latency gives the time
to the main menu, the decoded pictures the page holds there and the renderer's memory. Timings come from headless Chromium on its software GL (SwiftShader) in a phone's metrics
(851 x 393 CSS pixels at 2.75: a 2340 x 1081 canvas): navigation to the first frame and to the
main menu (a fresh profile, files from a local server), and the intervals between frames over
five seconds on the main menu and in a zen game of the largest board. Exit 77 without Chromium
or without a browser build.
"""

import json
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                                "tests", "web"))
import browser_test  # noqa: E402
import cdp  # noqa: E402
import first_visit  # noqa: E402


INTERVALS = """new Promise(done => {
    const times = [];
    const tick = t => { times.push(t); if (times.length < 301) requestAnimationFrame(tick);
                        else done(times.slice(1).map((t, i) => t - times[i])); };
    requestAnimationFrame(tick);
})"""


def percentiles(intervals):
    intervals = sorted(intervals)
    pick = lambda q: intervals[min(len(intervals) - 1, int(len(intervals) * q))]
    return {"p50_ms": pick(0.5), "p99_ms": pick(0.99), "frames": len(intervals)}


def main():
    site, out = sys.argv[1], sys.argv[2]
    browser = cdp.find_chromium()
    if not browser or not os.path.isfile(os.path.join(site, "tessarix.wasm")):
        print("web_bench: skipped (no Chromium, or no browser build: make web)")
        return 77
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    server = browser_test.Site(root, site)
    results = {}
    try:
        results["transfer"] = first_visit.measure(server.url, kbit=0)["files"]
        results["slow_line"] = first_visit.measure(server.url)
    except Exception:
        server.close()
        raise
    chromium = cdp.Chromium(browser)
    try:
        page = chromium.page()
        page.call("Runtime.enable")
        page.call("Page.enable")
        page.call("Emulation.setDeviceMetricsOverride", browser_test.PHONE)
        page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        page.call("Page.addScriptToEvaluateOnNewDocument", {"source": browser_test.MAIN_MENU_MARK})
        game = browser_test.Game(page, "/tmp")
        game.open(server.url)
        game.wait_scene("MenuMain", 60)
        game.frames(5)
        mark = "performance.getEntriesByName('%s')[0].startTime"
        results["navigation_to_first_frame_ms"] = page.evaluate(mark % "tessarix-first-frame")
        results["navigation_to_main_menu_ms"] = page.evaluate(mark % "tessarix-main-menu")
        time.sleep(1)
        results["main_menu_frames"] = percentiles(page.evaluate(INTERVALS, True, timeout=120))
        game.open(server.url + "?level=13&mode=zen&seed=7")
        game.wait_for("tessarixDump().gameScene !== null && !tessarixDump().inTransition", 30, "no game")
        if game.dump()["gameScene"]["tipShowing"]:
            game.tap_at(60, 60)
        time.sleep(1)
        results["game_frames"] = percentiles(page.evaluate(INTERVALS, True, timeout=120))
    finally:
        chromium.close()
        server.close()
    with open(out, "w") as f:
        json.dump(results, f, indent=2)
    print(json.dumps(results))
    return 0


if __name__ == "__main__":
    sys.exit(main())
