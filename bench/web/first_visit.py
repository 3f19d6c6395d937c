#!/usr/bin/env python3
"""A first visit of the browser build on a slow line, measured as a player's phone sees it.

first_visit.py URL [--line KBIT/S,LATENCY_MS] [--profile phone|desktop] [--json FILE]

Opens URL in a fresh headless Chromium profile (the phone's metrics by default), with the line
throttled through DevTools (4000 kbit/s and 150 ms unless --line says otherwise; --line 0,0 for
none) and reports: every file's bytes as sent (the encoded body and headers, what the line
carried) and its content encoding, the time from navigation to the main menu, the pictures the
page still holds decoded once the menu is shown, and the renderer process's resident memory.
The server is whatever URL names (make serve-web); nothing is served here.
"""

import argparse
import json
import os
import sys
import time
from urllib.parse import urlparse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                                "tests", "web"))
import cdp  # noqa: E402

PROFILES = {
    "phone": {"width": 851, "height": 393, "deviceScaleFactor": 2.75, "mobile": True,
              "screenWidth": 851, "screenHeight": 393,
              "screenOrientation": {"type": "landscapePrimary", "angle": 90}},
    "desktop": {"width": 1920, "height": 1080, "deviceScaleFactor": 1, "mobile": False,
                "screenWidth": 1920, "screenHeight": 1080},
}

# Decoded pictures the page keeps: emscripten's preload cache of canvases, or the page's own count.
HELD_PICTURES = """(() => {
    let bytes = 0;
    if (window.Module && Module.preloadedImages)
        for (const c of Object.values(Module.preloadedImages)) bytes += c.width * c.height * 4;
    if (window.tessarixPicturesHeld) bytes += tessarixPicturesHeld();
    return bytes;
})()"""

MAIN_MENU = "(() => { try { return tessarixDump().scene === 'MenuMain' && !tessarixDump().inTransition; }" \
            " catch (e) { return false; } })()"


def renderer_memory_kb(browser_pid):
    """The largest resident set among the browser's renderer processes, in KB."""
    children, best = {}, 0
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                command = f.read().decode(errors="replace")
            children.setdefault(parent, []).append((int(entry), command))
        except (OSError, ValueError, IndexError):
            continue
    todo = [browser_pid]
    while todo:
        pid = todo.pop()
        for child, command in children.get(pid, []):
            todo.append(child)
            if "--type=renderer" in command:
                try:
                    with open(f"/proc/{child}/status") as f:
                        for line in f:
                            if line.startswith("VmRSS:"):
                                best = max(best, int(line.split()[1]))
                except OSError:
                    pass
    return best


def measure(url, profile="phone", kbit=4000, latency_ms=150, timeout=120):
    chromium = cdp.Chromium(cdp.find_chromium())
    try:
        page = chromium.page()
        for domain in ("Runtime", "Page", "Network"):
            page.call(f"{domain}.enable")
        page.call("Network.setCacheDisabled", {"cacheDisabled": False})
        page.call("Emulation.setDeviceMetricsOverride", PROFILES[profile])
        if profile == "phone":
            page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        if kbit:
            rate = kbit * 1000 / 8
            page.call("Network.emulateNetworkConditions", {"offline": False, "latency": latency_ms,
                                                           "downloadThroughput": rate, "uploadThroughput": rate})
        start = time.monotonic()
        page.call("Page.navigate", {"url": url})
        menu_s = None
        while time.monotonic() - start < timeout:
            if page.evaluate(MAIN_MENU):
                menu_s = time.monotonic() - start
                break
            time.sleep(0.05)
        time.sleep(1.0)
        files = {}
        names = {}
        for event in page.events:
            method, params = event.get("method"), event.get("params", {})
            if method == "Network.responseReceived":
                response = params["response"]
                if not response["url"].startswith("http"):
                    continue  # blob: and data: addresses carry nothing over the line
                path = urlparse(response["url"]).path.rsplit("/", 1)[-1] or "index.html"
                names[params["requestId"]] = path
                headers = {k.lower(): v for k, v in response.get("headers", {}).items()}
                files[path] = {"status": response.get("status"), "encoding": headers.get("content-encoding", ""),
                               "from": "service worker" if response.get("fromServiceWorker") else
                                       "cache" if response.get("fromDiskCache") else "network"}
            elif method == "Network.loadingFinished" and params["requestId"] in names:
                files[names[params["requestId"]]]["sent"] = int(params.get("encodedDataLength", 0))
        return {
            "profile": profile, "line": {"kbit": kbit, "latency_ms": latency_ms},
            "main_menu_s": None if menu_s is None else round(menu_s, 2),
            "files": files,
            "sent_total": sum(f.get("sent", 0) for f in files.values()),
            "decoded_pictures_held": page.evaluate(HELD_PICTURES),
            "renderer_rss_kb": renderer_memory_kb(chromium.process.pid),
        }
    finally:
        chromium.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("url")
    parser.add_argument("--line", default="4000,150", help="KBIT/S,LATENCY_MS (0,0: no throttling)")
    parser.add_argument("--profile", default="phone", choices=sorted(PROFILES))
    parser.add_argument("--json", help="also write the result here")
    args = parser.parse_args()
    if not cdp.find_chromium():
        print("first_visit: no Chromium (scripts/setup --web)")
        return 77
    kbit, latency = (float(part) for part in args.line.split(","))
    result = measure(args.url, args.profile, kbit, latency)
    for name, f in sorted(result["files"].items()):
        print(f"{name:40} {f.get('sent', 0):>10} {f['encoding'] or '-':>5} {f['from']}")
    print(f"{'total as sent':40} {result['sent_total']:>10}")
    print(f"main menu after {result['main_menu_s']} s; decoded pictures held "
          f"{result['decoded_pictures_held'] / 1e6:.1f} MB; renderer {result['renderer_rss_kb'] / 1024:.0f} MB")
    if args.json:
        with open(args.json, "w") as f:
            json.dump(result, f, indent=2)
    return 0


if __name__ == "__main__":
    sys.exit(main())
