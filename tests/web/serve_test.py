#!/usr/bin/env python3
"""scripts/serve-web answers as a real server of the game must: the compressed copy the request
accepts with the file's own type, never a stale copy, a year of caching for hashed names only,
304 for an unchanged file, and HTTP/1.1 keep-alive. A small site in a scratch folder; no browser.
"""

import http.client
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def write(path, data, mtime=None):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    if mtime is not None:
        os.utime(path, (mtime, mtime))


def main():
    failures = []
    with tempfile.TemporaryDirectory() as site:
        now = time.time()
        write(f"{site}/index.html", b"<!doctype html>page", now - 100)
        write(f"{site}/index.html.br", b"BR-PAGE", now - 50)
        write(f"{site}/index.html.gz", b"GZ-PAGE", now - 50)
        write(f"{site}/tessarix.wasm", b"\0asm-plain", now - 100)
        write(f"{site}/tessarix.0123456789.wasm", b"\0asm-plain", now - 100)
        write(f"{site}/tessarix.0123456789.wasm.br", b"BR-WASM", now - 50)
        write(f"{site}/packages/sounds.abcdef0123.pack", b"pack", now - 100)
        write(f"{site}/stale.js", b"new script", now - 10)
        write(f"{site}/stale.js.gz", b"GZ-OLD", now - 100)  # older than its file: a rebuild not yet compressed

        server = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts", "serve-web"), "--port", "0", site],
                                  stdout=subprocess.PIPE, text=True, env=dict(os.environ, TESSARIX_SERVE_QUIET="1"))
        try:
            port = int(server.stdout.readline().split("127.0.0.1:", 1)[1].split("/", 1)[0])
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
            # path, Accept-Encoding, status, body, Content-Encoding, Content-Type, Cache-Control
            cases = [
                ("/", "gzip, br", 200, b"BR-PAGE", "br", "text/html", "no-cache"),
                ("/", "gzip", 200, b"GZ-PAGE", "gzip", "text/html", "no-cache"),
                ("/", "br;q=0, gzip;q=0.5", 200, b"GZ-PAGE", "gzip", "text/html", "no-cache"),
                ("/index.html", "", 200, b"<!doctype html>page", None, "text/html", "no-cache"),
                ("/tessarix.0123456789.wasm", "br", 200, b"BR-WASM", "br", "application/wasm", "immutable"),
                ("/tessarix.0123456789.wasm", "gzip", 200, b"\0asm-plain", None, "application/wasm", "immutable"),
                ("/tessarix.wasm", "br", 200, b"\0asm-plain", None, "application/wasm", "no-cache"),
                ("/packages/sounds.abcdef0123.pack", "br", 200, b"pack", None, "application/octet-stream", "immutable"),
                ("/stale.js", "gzip", 200, b"new script", None, "text/javascript", "no-cache"),
                ("/missing.js", "gzip", 404, None, None, None, None),
            ]
            # One connection for every request: HTTP/1.1 keeps it open.
            for path, accept, status, body, coding, kind, cache in cases:
                connection.request("GET", path, headers={"Accept-Encoding": accept} if accept else {})
                answer = connection.getresponse()
                got = answer.read()
                where = f"GET {path} (Accept-Encoding: {accept!r})"
                if answer.status != status or answer.version != 11:
                    failures.append(f"{where}: HTTP/{answer.version / 10} {answer.status}, not 1.1 {status}")
                    continue
                if status != 200:
                    continue
                if got != body or answer.getheader("Content-Encoding") != coding:
                    failures.append(f"{where}: {got!r} as {answer.getheader('Content-Encoding')}, not {body!r} as {coding}")
                if not (answer.getheader("Content-Type") or "").startswith(kind):
                    failures.append(f"{where}: type {answer.getheader('Content-Type')}, not {kind}")
                if cache not in (answer.getheader("Cache-Control") or ""):
                    failures.append(f"{where}: Cache-Control {answer.getheader('Cache-Control')}, not {cache}")
                if answer.getheader("Vary") != "Accept-Encoding":
                    failures.append(f"{where}: no Vary: Accept-Encoding")
            connection.request("GET", "/index.html", headers={
                "If-Modified-Since": time.strftime("%a, %d %b %Y %H:%M:%S GMT", time.gmtime(now))})
            answer = connection.getresponse()
            answer.read()
            if answer.status != 304:
                failures.append(f"an unchanged page was sent again ({answer.status}, not 304)")
        finally:
            server.terminate()
            server.wait(10)
    for failure in failures:
        print("FAIL", failure)
    print("serve-web:", "failed" if failures else "every answer as a real server's")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
