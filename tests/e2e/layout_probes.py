#!/usr/bin/env python3
"""layout_probes.py FILE.png VIEW WxH: checks a silent view's screenshot at the
places its layout puts things on a 640 x 400 or 1280 x 720 screen. Prints one
line per probe; exits 1 when any fails.

"drawn" probes must differ from the background (the colour of the top row's
middle, above the status line, which must not be black) somewhere within a
few pixels; "empty" ones must not. Every view also has an empty probe in a far
corner, so a back buffer that did not follow the window (black or stale
there) fails."""
import subprocess
import sys

# Per size: bar pitch, the cell grid's last column and cell size, Lazy
# Spectrum A's first and last row tops, Digital Analyzer's, half the screen.
SIZES = {
    (640, 400): dict(pitch=4, col19=567, cw=51, ch=28, lazy=(35, 355), analyzer=(31, 351), hw=320, hh=200),
    (1280, 720): dict(pitch=9, col19=1134, cw=102, ch=51, lazy=(64, 639), analyzer=(56, 632), hw=640, hh=360),
}


def probes(view, w, h, s):
    cx, cy = s["col19"] + s["cw"] // 2, s["ch"] // 2
    hw, hh = s["hw"], s["hh"]
    corner = ("empty", w - 3, h - 3, "the bottom-right corner")
    table = {
        "power": [
            ("drawn", 22 + 125 * s["pitch"], h - 31, "the last bar on the baseline H - 31"),
            ("empty", 22 + 126 * s["pitch"] + 2, h - 31, "past the last bar"),
            corner,
        ] + ([("empty", w // 2, 469, "the 800 x 500 baseline")] if h > 500 else []),
        "lazy_a": [
            ("drawn", cx, s["lazy"][0] + cy, "the top-right cell"),
            ("drawn", cx, s["lazy"][1] + cy, "the bottom-right cell"),
            ("empty", s["col19"] + s["cw"] + 5, s["lazy"][1] + cy, "right of the grid"),
            corner,
        ],
        "lazy_b": [
            ("drawn", 39, 35, "the fixed first cell"),
            ("drawn", 419, 35, "the fixed first right-half cell"),
        ] + ([corner] if w > 800 else []),  # smaller screens cut the fixed grid off
        "analyzer": [
            ("drawn", cx, s["analyzer"][1] + cy, "the bottom-right cell"),
            ("drawn", cx, s["analyzer"][0] + cy, "the top-right cell"),
            ("empty", cx, s["analyzer"][1] + s["ch"] + 6, "under the grid"),
            corner,
        ],
        "scope": [("drawn", 100, 250, "the fixed trace"), ("drawn", 600, 250, "the fixed trace"), corner],
        "double_scope": [
            ("drawn", 100, 220, "the fixed upper trace"),
            ("drawn", 100, 280, "the fixed lower trace"),
            corner,
        ],
        "vu": [
            ("drawn", hw - 120, hh + 20, "the left needle's pivot"),
            ("drawn", hw + 120, hh + 20, "the right needle's pivot"),
            ("drawn", hw - 20, hh + 190, "the first left fan sprite"),
            ("empty", hw, hh - 40, "between the dials"),
            ("empty", w - 3, h // 3, "the right edge"),
        ],
        "amoeba": [
            ("drawn", hw + 60, hh, "the loop's right end"),
            ("drawn", hw - 60, hh, "the loop's left end"),
            ("drawn", hw, hh - 30, "the loop's top"),
            ("empty", hw, hh, "the loop's centre"),
            corner,
        ],
    }
    return table[view]


def main():
    path, view, size = sys.argv[1], sys.argv[2], sys.argv[3]
    w, h = (int(v) for v in size.split("x"))
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    if len(raw) != w * h * 3:
        print(f"{path}: {len(raw) // 3} pixels, not {w} x {h}")
        return 1
    px = lambda x, y: raw[(y * w + x) * 3:(y * w + x) * 3 + 3]
    background = px(w // 2, 1)
    distance = lambda p: max(abs(a - b) for a, b in zip(p, background))
    failed = 0
    if sum(background) < 10:
        print(f"FAIL: {view} {w}x{h}: the background {tuple(background)} is black")
        failed += 1
    for kind, x, y, what in probes(view, w, h, SIZES[(w, h)]):
        reach = 3 if kind == "drawn" else 1
        near = [distance(px(i, j)) for i in range(max(0, x - reach), min(w, x + reach + 1))
                for j in range(max(0, y - reach), min(h, y + reach + 1))]
        ok = max(near) >= 12 if kind == "drawn" else max(near) < 8
        failed += not ok
        print(f"{'ok' if ok else 'FAIL'}: {view} {w}x{h} {kind} at ({x}, {y}), {what}: "
              f"largest difference {max(near)} from background {tuple(background)}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
