#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes docs/screenshot.png for the README from a real game under Xvfb.

Starts Xvfb and build/zymora in it, plays a few grows for red with real drags (xdotool), lets
the computer answer each as green, and saves the main window as a PNG.
Run from anywhere: tools/readme-screenshot.py [--game build/zymora] [--out docs/screenshot.png]
"""

import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import find_window, read_colours, start_x_server, stop_x_server  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
_COLOURS = read_colours(ROOT)
RED, GREY, SURROUND = _COLOURS[2], _COLOURS[15], _COLOURS[13]
ROWS = COLS = 7


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "zymora"))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshot.png"))
    args = parser.parse_args()
    xserver, display, why = start_x_server()
    if xserver is None:
        sys.exit(f"no X server could be started: {why}")
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")

    def tool(*words):
        return subprocess.run([str(w) for w in words], env=env, check=True, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True).stdout

    game = subprocess.Popen([args.game], cwd=os.path.join(ROOT, "dialogs"), env=env)
    try:
        wid = find_window(display)
        if wid is None:
            sys.exit("the game's window did not appear")
        time.sleep(1)
        geo = dict(line.split("=", 1) for line in tool("xdotool", "getwindowgeometry", "--shell", wid).split())
        x0, y0, width, height = (int(geo[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

        def shot():
            raw = subprocess.run(["import", "-display", display, "-window", wid, "-depth", "8", "rgb:-"],
                                 check=True, stdout=subprocess.PIPE).stdout
            return lambda x, y: tuple(raw[3 * (y * width + x):3 * (y * width + x) + 3])

        pixel = shot()
        # The cells are the pale grey inside the board's dark cyan surround.
        cyans = [(x, y) for y in range(0, height, 2) for x in range(0, width, 2) if pixel(x, y) == SURROUND]
        box = (min(x for x, _ in cyans), max(x for x, _ in cyans), min(y for _, y in cyans), max(y for _, y in cyans))
        greys = [(x, y) for y in range(box[2], box[3]) for x in range(box[0], box[1]) if pixel(x, y) == GREY]
        left, right = min(x for x, _ in greys), max(x for x, _ in greys)
        top, bottom = min(y for _, y in greys), max(y for _, y in greys)
        cell = (right - left + 2) / COLS

        def centre(row, col):          # row 0 at the bottom
            return int(left + (col + 0.5) * cell), int(bottom - (row + 0.5) * cell * (bottom - top + 2) / (right - left + 2))

        for _ in range(4):
            pixel = shot()
            move = None
            for row in range(ROWS):
                for col in range(COLS):
                    if pixel(*centre(row, col)) != RED:
                        continue
                    for dr, dc in ((-1, 1), (1, 1), (-1, -1), (1, -1), (0, 1), (1, 0), (0, -1), (-1, 0)):
                        r, c = row + dr, col + dc
                        if 0 <= r < ROWS and 0 <= c < COLS and pixel(*centre(r, c)) == GREY and move is None:
                            move = ((row, col), (r, c))
            if move is None:
                break
            (sx, sy), (tx, ty) = centre(*move[0]), centre(*move[1])
            tool("xdotool", "mousemove", x0 + sx, y0 + sy)
            time.sleep(0.2)
            tool("xdotool", "mousedown", 1)
            time.sleep(0.2)
            tool("xdotool", "mousemove", x0 + (sx + tx) // 2, y0 + (sy + ty) // 2)
            time.sleep(0.1)
            tool("xdotool", "mousemove", x0 + tx, y0 + ty)
            time.sleep(0.2)
            tool("xdotool", "mouseup", 1)
            time.sleep(2)                # the computer answers for green
        tool("xdotool", "mousemove", 0, 0)
        time.sleep(0.5)
        os.makedirs(os.path.dirname(args.out), exist_ok=True)
        subprocess.run(["import", "-display", display, "-window", wid, args.out], check=True)
        print(f"wrote {args.out}")
    finally:
        game.terminate()
        game.wait()
        stop_x_server(xserver)


if __name__ == "__main__":
    main()
