#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game's pointers on a real X server at Qt scale factors 1 and 2 (Xvfb).

Hovers an empty cell of the board (the cross pointer) and reads the pointer the X server
shows: at factor 2 it must be twice as large, made of 2 by 2 blocks (nearest neighbour), with
its hot spot twice as far from the corner, so that it points where it did at factor 1.
Exits 77 when no X server can be started.
"""

import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tools"))
from xsession import find_window, start_x_server, stop_x_server  # noqa: E402

SKIP = 77


def pointer_at(args, display, factor):
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=str(factor))
    game = subprocess.Popen([args.game], cwd=args.folder, env=env, stderr=subprocess.DEVNULL)
    try:
        wid = find_window(display)
        if wid is None:
            raise SystemExit("FAIL: the game's window did not appear")
        time.sleep(1)
        geo = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid], env=env,
                             stdout=subprocess.PIPE, text=True).stdout
        values = dict(line.split("=", 1) for line in geo.split())
        # The middle cell of the 7 by 7 start is empty: the cross.
        x = int(values["X"]) + int(values["WIDTH"]) // 2
        y = int(values["Y"]) + int(values["HEIGHT"]) // 2
        for dx in (0, 3):
            subprocess.run(["xdotool", "mousemove", str(x + dx), str(y)], env=env)
            time.sleep(0.4)
        out = subprocess.run([args.cursor_image], env=env, stdout=subprocess.PIPE, text=True, check=True).stdout
        return [int(v) for v in out.split()]
    finally:
        game.terminate()
        game.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--folder", required=True, help="the folder to start the game in")
    parser.add_argument("--cursor-image", required=True)
    args = parser.parse_args()
    xserver, display, _ = start_x_server("2048x1536")
    if xserver is None:
        print("SKIP: no X server could be started")
        return SKIP
    try:
        w1, h1, x1, y1, _ = pointer_at(args, display, 1)
        w2, h2, x2, y2, block = pointer_at(args, display, 2)
    finally:
        stop_x_server(xserver)
    print(f"factor 1: {w1}x{h1} hot spot {x1},{y1}; factor 2: {w2}x{h2} hot spot {x2},{y2}, blocks of {block}")
    if (w2, h2) != (2 * w1, 2 * h1):
        print("FAIL: the pointer is not twice as large at factor 2")
        return 1
    if block % 2 != 0:
        print("FAIL: the enlarged pointer is not made of 2 by 2 blocks")
        return 1
    if (x2, y2) != (2 * x1, 2 * y1):
        print("FAIL: the hot spot did not move with the enlargement")
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
