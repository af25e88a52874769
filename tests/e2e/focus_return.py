#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The keyboard's way back to the game, on a virtual X server with no window manager:
- the help window opened with F1 and closed with Escape gives the X focus back to the main
  window, so the next key (F1 again) reaches the game;
- the options dialog closed with Escape does the same;
- the options dialog opened and its window destroyed from outside (xdotool windowclose, as a
  client may do) ends as Cancel would: the main window takes keys and opens Options again.
Exits 77 (skipped) only when no X server can be started."""
import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import xsession  # noqa: E402


class Failure(Exception):
    pass


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          text=True).stdout.strip()


def wait_gone(display, name, seconds=10.0):
    deadline = time.monotonic() + seconds
    while xsession.find_window(display, name, seconds=0.2) is not None:
        if time.monotonic() > deadline:
            raise Failure(f"{name} did not go")
        time.sleep(0.1)


def focus_in(env, wid):
    """Whether the X focus is on the window or inside it (Qt may focus a child window)."""
    focus = xdotool(env, "getwindowfocus", "-f")
    if not focus:
        return False
    tree = subprocess.run(["xwininfo", "-tree", "-id", wid], env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, text=True).stdout
    children = {int(line.split()[0], 16) for line in tree.splitlines() if line.startswith("     0x")}
    return int(focus) == int(wid) or int(focus) in children


def key(env, *keys):
    """Keys to whatever window has the X focus, as a person types them."""
    for k in keys:
        xdotool(env, "key", k)
        time.sleep(0.15)


def run(display, args):
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
    game = subprocess.Popen([os.path.abspath(args.zymora)], cwd=os.path.join(args.source, "dialogs"), env=env)
    try:
        main = xsession.find_window(display)
        if main is None:
            raise Failure("the main window did not appear")
        xdotool(env, "windowfocus", "--sync", main)
        # The pointer off every window: keys go by the focus alone, not to the window under it.
        xdotool(env, "mousemove", "0", "0")
        time.sleep(0.5)

        for attempt in (1, 2):
            key(env, "F1")
            if xsession.find_window(display, "^Zymora Help$") is None:
                raise Failure(f"F1 did not open the help (time {attempt})")
            time.sleep(0.5)
            key(env, "Escape")
            wait_gone(display, "^Zymora Help$")
            time.sleep(0.5)
            if not focus_in(env, main):
                raise Failure(f"after Escape closed the help the X focus is on {xdotool(env, 'getwindowfocus')}, "
                              f"not the main window {main}")
        print("help: closed with Escape, the focus back on the main window and F1 heard again")

        key(env, "alt+o")
        if xsession.find_window(display, "^Game Options$") is None:
            raise Failure("Alt+O did not open Options")
        time.sleep(0.5)
        key(env, "Escape")
        wait_gone(display, "^Game Options$")
        time.sleep(0.5)
        if not focus_in(env, main):
            raise Failure(f"after Escape closed Options the X focus is on {xdotool(env, 'getwindowfocus')}")
        print("options: closed with Escape, the focus back on the main window")

        for attempt in (1, 2):
            key(env, "alt+o")
            dialog = xsession.find_window(display, "^Game Options$")
            if dialog is None:
                raise Failure(f"Alt+O did not open Options (time {attempt})")
            time.sleep(0.5)
            xdotool(env, "windowclose", dialog)
            wait_gone(display, "^Game Options$")
            time.sleep(0.5)
            if game.poll() is not None:
                raise Failure(f"the game ended when its dialog's window was destroyed (status {game.returncode})")
            if not focus_in(env, main):
                raise Failure(f"after the dialog's window went the X focus is on {xdotool(env, 'getwindowfocus')}, "
                              f"not the main window {main}")
        print("options: its window destroyed from outside twice, and the main window opened it again")
        key(env, "F1")
        if xsession.find_window(display, "^Zymora Help$") is None:
            raise Failure("the main window takes no keys after its dialog's window was destroyed")
        print("the main window takes keys again")
    finally:
        xsession.stop_game(game)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zymora", required=True)
    parser.add_argument("--source", required=True)
    args = parser.parse_args()
    server, display, why = xsession.start_x_server()
    if server is None:
        print("SKIP: " + why)
        return 77
    try:
        run(display, args)
    except Failure as e:
        print(f"FAIL {e}")
        return 1
    finally:
        xsession.stop_x_server(server)
    return 0


if __name__ == "__main__":
    sys.exit(main())
