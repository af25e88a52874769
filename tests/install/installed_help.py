#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The installed game finds its help file wherever it starts, under a real X server (Xvfb).

Starts the game of a staged install three times, opens Help with real clicks and keys, and
grabs the help window: started in an empty folder it must show exactly what it shows when
started in the source's dialogs/ folder (the shipped file, read from there), and started in a
folder with a help file of its own it must show that one instead. Also checks that the
window's WM_CLASS is the one the desktop entry names. Exits 77 when no X server can start.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tools"))
from xsession import have_tools, start_x_server, stop_game, stop_x_server  # noqa: E402

SKIP = 77
WAIT_SECONDS = 30
OWN_HELP = "[page1]\nTITLE=Own page\nTYPE=1\nDATA=A help file of the player's own.\n"


class Failure(Exception):
    pass


class Display:
    def __init__(self, name, out):
        self.name, self.out = name, out
        self.env = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM="xcb")

    def run(self, *args):
        return subprocess.run([str(a) for a in args], env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True)

    def window(self, title):
        """The id of the visible window with this exact title, or None."""
        for wid in self.run("xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(title)}$").stdout.split():
            return wid
        return None

    def await_window(self, title):
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            wid = self.window(title)
            if wid:
                time.sleep(0.5)     # let it paint
                return wid
            time.sleep(0.2)
        raise Failure(f"no window '{title}' appeared")

    def grab(self, wid):
        """The window's pixels as (width, height, RGB bytes)."""
        raw = subprocess.run(["import", "-display", self.name, "-window", wid, "-depth", "8", "rgb:-"],
                             check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
        geo = self.run("xdotool", "getwindowgeometry", "--shell", wid).stdout
        values = dict(line.split("=", 1) for line in geo.split() if "=" in line)
        return int(values["WIDTH"]), int(values["HEIGHT"]), raw


def open_help(display, main):
    """Clicks Help in the menu bar (its last item, found from the dark text in the bar's strip)
    and picks Help from the pull-down with its mnemonic."""
    width, height, raw = display.grab(main)
    dark = [x for x in range(width) if any(sum(raw[3 * (y * width + x):3 * (y * width + x) + 3]) < 200
                                          for y in range(2, 20))]
    if not dark:
        raise Failure("no menu bar text found")
    words, start, last = [], dark[0], dark[0]
    for x in dark[1:] + [10 ** 6]:
        if x - last > 10:
            words.append((start, last))
            start = x
        last = x
    left, right = words[-1]
    display.run("xdotool", "mousemove", "--window", main, (left + right) // 2, 11)
    time.sleep(0.2)
    display.run("xdotool", "click", 1)
    time.sleep(0.5)
    display.run("xdotool", "key", "h")


def help_pixels(display, game, folder):
    proc = subprocess.Popen([game], cwd=folder, env=display.env)
    try:
        main = display.await_window("Zymora")
        wm_class = display.run("xprop", "-id", main, "WM_CLASS").stdout
        open_help(display, main)
        help_window = display.await_window("Zymora Help")
        if display.out:
            subprocess.run(["import", "-display", display.name, "-window", help_window,
                            os.path.join(display.out, f"help-{len(os.listdir(display.out))}.png")])
        return display.grab(help_window), wm_class
    finally:
        stop_game(proc)


def differing(a, b):
    """Share of pixels that differ between two grabs of the same size."""
    if a[:2] != b[:2]:
        return 1.0
    raw_a, raw_b = a[2], b[2]
    count = sum(1 for i in range(0, len(raw_a), 3) if raw_a[i:i + 3] != raw_b[i:i + 3])
    return count / (a[0] * a[1])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True, help="the staged install's bin/zymora")
    parser.add_argument("--source", required=True)
    parser.add_argument("--wm-class", required=True, help="StartupWMClass of the desktop entry")
    parser.add_argument("--out", help="a folder for the help windows' pictures")
    args = parser.parse_args()
    if not have_tools(("xdotool", "import", "xdpyinfo", "xprop")):
        return 1
    xserver, name, _ = start_x_server()
    if xserver is None:
        print("SKIP: no X server could be started")
        return SKIP
    if args.out:
        os.makedirs(args.out, exist_ok=True)
    display = Display(name, args.out)
    try:
        with tempfile.TemporaryDirectory() as empty, tempfile.TemporaryDirectory() as own:
            with open(os.path.join(own, "HELP.INI"), "w") as f:
                f.write(OWN_HELP)
            installed, wm_class = help_pixels(display, args.game, empty)
            shipped, _ = help_pixels(display, args.game, os.path.join(args.source, "dialogs"))
            players, _ = help_pixels(display, args.game, own)
        if f'"{args.wm_class}"' not in wm_class:
            raise Failure(f"the window's {wm_class.strip()} does not name '{args.wm_class}'")
        if differing(installed, shipped) > 0.005:
            raise Failure("started in an empty folder, the help window does not show the shipped pages")
        if differing(players, shipped) < 0.02:
            raise Failure("a help file in the start folder is not the one shown")
        print("PASS: the installed game shows the shipped help from an empty folder, a player's own file wins")
        return 0
    except Failure as failure:
        print(f"FAIL: {failure}")
        return 1
    finally:
        stop_x_server(xserver)


if __name__ == "__main__":
    sys.exit(main())
