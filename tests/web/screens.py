"""The desktop's screenshots of the screens the browser test visits, a coarse comparison, and
the two side by side.

desktop_screens() plays the same stops in the native game headless, at the browser's canvas size
and display diagonal; compare() reads two PNGs (our own reader: 8-bit RGB or RGBA, as both sides
write them) and returns the mean difference of 32 x 16 cells' average colours, 0 to 255: the
menus' floating squares and particles move differently in the two, so only a missing picture, a
wrong blend or a black screen shows as a large number.
"""

import os
import struct
import subprocess
import tempfile
import zlib

STOPS = [
    ("02-main-menu", ["seconds 1.5"]),
    ("03-time-attack", ["tap TIME ATTACK MODE", "seconds 0.6"]),
    ("04-level-selection", ["tap 4 MINUTES", "seconds 0.6"]),
    ("05-game-tip", ["tap APPETIZER", "seconds 0.6"]),
]


def desktop_screens(executable, out_dir, width, height, diagonal):
    data = tempfile.mkdtemp(prefix="tessarix-screens-")
    lines = [f"window {width}x{height} {diagonal:.2f}", "frames 1"]
    shots = {}
    for name, steps in STOPS:
        lines += steps
        shots[name] = os.path.join(out_dir, f"desktop-{name}.png")
        lines.append(f"screenshot {shots[name]}")
    subprocess.run([executable, "--headless", "--data", data, "--script", "-"], input="\n".join(lines) + "\n",
                   text=True, check=True, capture_output=True, timeout=120)
    return shots


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is no PNG"
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, f"{path}: unsupported PNG layout"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def cell_means(path, columns=32, lines=16):
    width, height, channels, rows = read_png(path)
    means = []
    for cy in range(lines):
        for cx in range(columns):
            total, count = [0, 0, 0], 0
            for y in range(cy * height // lines, (cy + 1) * height // lines, 4):
                row = rows[y]
                for x in range(cx * width // columns, (cx + 1) * width // columns, 4):
                    for c in range(3):
                        total[c] += row[x * channels + c]
                    count += 1
            means.append([t / max(count, 1) for t in total])
    return means


def compare(a, b):
    ma, mb = cell_means(a), cell_means(b)
    return sum(abs(x - y) for p, q in zip(ma, mb) for x, y in zip(p, q)) / (3 * len(ma))


def side_by_side(web, desktop, out):
    """web | desktop at half size in one RGB PNG, for a person to look at."""
    halves = []
    for path in (web, desktop):
        width, height, channels, rows = read_png(path)
        halves.append([bytes(b for x in range(0, width - 1, 2) for b in row[x * channels:x * channels + 3])
                       for row in rows[0:height - 1:2]])
    height = min(len(h) for h in halves)
    gap = bytes(3 * 8)
    lines = [b"\0" + halves[0][y] + gap + halves[1][y] for y in range(height)]
    width = (len(lines[0]) - 1) // 3

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(b"".join(lines), 6)) + chunk(b"IEND", b""))
    return out
