#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Zymora's windows as a window manager sees them, on a virtual X server.

Runs the game under openbox (--wm openbox), under icewm (--wm icewm) or with no window manager at
all (--wm none) and checks with real pointer and key events:
- the options and game-over dialogs: a frame that can only be moved (_MOTIF_WM_HINTS), a fixed
  size (WM_NORMAL_HINTS), modal and transient for the main window, no task-bar entry; under a
  window manager they cannot be maximised or resized, and minimising one cannot lose it. icewm
  offers them nothing but moving; openbox 3.6 keeps a minimise button on every dialog whatever
  the hints say (and then draws its maximise button too), and minimises the main window with it;
- the help window has no task-bar entry, the main window has one;
- the pointer: the arrow over the menu bar and its popup after a drag off the window, and the
  desktop's own pointer over the desktop (read with an XFixes cursor query, tests/e2e/xprobe.cpp);
- the main window's close button while a dialog waits is refused, and the game goes on;
- screenshots of the options and game-over dialogs.
Exits 77 (skipped) only when no X server can be started.
"""

import argparse
import os
import re
import subprocess
import sys
import time

import play_game as pg
from play_game import Failure, log


def client_geometry(display, wid):
    """Where a window's own area is on the screen (x, y, width, height). xdotool adds a
    window manager's frame offset twice, so xwininfo is asked."""
    out = subprocess.run(["xwininfo", "-id", str(wid)], env=dict(os.environ, DISPLAY=display),
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    values = {}
    for line in out.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]), int(values["Width"]),
            int(values["Height"]))


class WmScreen(pg.Screen):
    """play_game's screen, with window places right under a window manager too."""

    def window(self, title):
        out = self.xdotool("search", "--onlyvisible", "--name", f"^{re.escape(title)}$").stdout.split()
        for wid in out:
            geometry = client_geometry(self.display, wid)
            if geometry[2] > 1:
                return geometry
        return None


class WmGame(pg.Game):
    """play_game's game; the game-over dialog hides the board with its window manager's frame too."""

    def game_over_window(self):
        ids = self.screen.xdotool("search", "--onlyvisible", "--name", "^Game Over$").stdout.split()
        if not ids:
            return None
        x, y, w, h = client_geometry(self.screen.display, ids[0])
        out = subprocess.run(["xprop", "-id", ids[0], "_NET_FRAME_EXTENTS"],
                             env=dict(os.environ, DISPLAY=self.screen.display), stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True).stdout
        if "=" in out:
            left, right, top, bottom = (int(v) for v in out.split("=", 1)[1].split(","))
            x, y, w, h = x - left, y - top, w + left + right, h + top + bottom
        return x, y, w, h


class Desktop:
    """The X display with its tools: xprop, wmctrl, xprobe, and play_game's Screen."""

    def __init__(self, display, xprobe):
        self.display, self.xprobe = display, xprobe
        self.screen = WmScreen(display)
        self.env = dict(os.environ, DISPLAY=display)

    def run(self, *args):
        return subprocess.run(list(map(str, args)), env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True).stdout

    def window_id(self, title, wait=pg.WAIT_SECONDS):
        deadline = time.monotonic() + wait
        while time.monotonic() < deadline:
            ids = self.screen.xdotool("search", "--onlyvisible", "--name", f"^{title}$").stdout.split()
            if ids:
                return int(ids[0])
            time.sleep(0.2)
        return None

    def geometry(self, wid):
        return client_geometry(self.display, wid)

    def viewable(self, wid):
        return "IsViewable" in self.run("xwininfo", "-id", wid)

    def prop(self, wid, name):
        return self.run("xprop", "-id", wid, name)

    def atoms(self, wid, name):
        out = self.prop(wid, name)
        if "=" not in out:
            return set()
        return {a.strip() for a in out.split("=", 1)[1].split(",") if a.strip()}

    def numbers(self, wid, name):
        out = self.prop(wid, name)
        return [int(v.strip(), 0) for v in out.split("=", 1)[1].split(",")] if "=" in out else []

    def size_limits(self, wid):
        """(minimum, maximum) sizes from WM_NORMAL_HINTS, each (width, height) or None."""
        limits = {"minimum": None, "maximum": None}
        for line in self.prop(wid, "WM_NORMAL_HINTS").splitlines():
            for kind in limits:
                if f"specified {kind} size:" in line:
                    w, _, h = line.split(":", 1)[1].split()
                    limits[kind] = (int(w), int(h))
        return limits["minimum"], limits["maximum"]

    def transient_for(self, wid):
        out = self.prop(wid, "WM_TRANSIENT_FOR")
        return int(out.rsplit("#", 1)[1], 0) if "#" in out else None

    def cursor(self):
        out = subprocess.run([self.xprobe, "cursor"], env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             text=True)
        if out.returncode != 0:
            raise Failure("xprobe cursor: " + out.stderr.strip())
        return out.stdout.strip()

    def cursor_at(self, point):
        self.screen.xdotool("mousemove", *point)
        time.sleep(0.3)
        return self.cursor()


def start_window_manager(desktop, wm, home):
    """Starts the window manager with a home of its own (icewm writes its settings there) and
    waits until it has taken the screen."""
    proc = subprocess.Popen([wm], env=dict(desktop.env, HOME=home), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline:
        if proc.poll() is not None:
            raise Failure(f"{wm} ended with status {proc.returncode}")
        if "window id" in desktop.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"):
            return proc
        time.sleep(0.1)
    proc.kill()
    raise Failure(f"{wm} did not take the screen")


# --- the checks ---------------------------------------------------------------------------

def check_dialog_frame(desktop, wid, main_id, what, wm):
    """The hints of a dialog, read back from the server."""
    motif = desktop.numbers(wid, "_MOTIF_WM_HINTS")
    # flags: functions and decorations; functions: move only; decorations: border and title.
    if motif[:3] != [0x3, 0x4, 0xa]:
        raise Failure(f"{what}: _MOTIF_WM_HINTS {motif} allow more than moving, or more than a title and border")
    x, y, w, h = desktop.geometry(wid)
    minimum, maximum = desktop.size_limits(wid)
    if minimum != (w, h) or maximum != (w, h):
        raise Failure(f"{what}: size {w}x{h} is not fixed (minimum {minimum}, maximum {maximum})")
    states = desktop.atoms(wid, "_NET_WM_STATE")
    for state in ("_NET_WM_STATE_MODAL", "_NET_WM_STATE_SKIP_TASKBAR"):
        if state not in states:
            raise Failure(f"{what}: {state} missing from {sorted(states)}")
    if desktop.transient_for(wid) != main_id:
        raise Failure(f"{what}: not transient for the main window")
    if wm != "none":
        refused = {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"}
        if wm != "openbox":     # openbox lets no hint take a dialog's minimise away
            refused.add("_NET_WM_ACTION_MINIMIZE")
        offered = desktop.atoms(wid, "_NET_WM_ALLOWED_ACTIONS") & refused
        if offered:
            raise Failure(f"{what}: the window manager offers {sorted(offered)}")
    log(f"{what}: moved only, fixed at {w}x{h}, modal, transient, no task-bar entry")


def check_cannot_be_maximised_or_lost(desktop, wid, main_id, what):
    """Under a window manager: maximising and resizing change nothing; minimising is refused, or
    takes the main window along, and bringing the main window back brings the dialog back."""
    before = desktop.geometry(wid)[2:]
    # As a person asks through the frame, and as a pager asks: neither may change the size.
    desktop.run("wmctrl", "-i", "-r", hex(wid), "-b", "add,maximized_vert,maximized_horz")
    desktop.run("wmctrl", "-i", "-r", hex(wid), "-e", "0,-1,-1,900,700")
    desktop.screen.xdotool("windowsize", wid, 900, 700)
    time.sleep(0.7)
    deadline = time.monotonic() + 5         # a window manager may grant it, and the dialog take it back
    while desktop.geometry(wid)[2:] != before:
        if time.monotonic() > deadline:
            raise Failure(f"{what}: maximised or resized to {desktop.geometry(wid)[2:]} from {before}")
        time.sleep(0.2)
    desktop.screen.xdotool("windowminimize", wid)
    time.sleep(0.7)
    if desktop.viewable(wid) and not desktop.viewable(main_id):
        raise Failure(f"{what}: the main window was minimised without its dialog")
    desktop.run("wmctrl", "-i", "-a", hex(main_id))
    deadline = time.monotonic() + 10
    while not (desktop.viewable(wid) and desktop.viewable(main_id)):
        if time.monotonic() > deadline:
            raise Failure(f"{what}: lost after a minimise: the main window came back without it")
        time.sleep(0.2)
    desktop.screen.xdotool("windowactivate", "--sync", wid)
    time.sleep(0.3)
    log(f"{what}: cannot be maximised or resized; minimised it goes and comes back with the main window")


def check_pointer(desktop, game, main):
    """The board's shapes stay on the board: the arrow over the menu bar and the popup menu,
    the desktop's pointer over the desktop, also after a drag that ends off the window."""
    desktop_spot = (4, 764)
    desktop_pointer = desktop.cursor_at(desktop_spot)
    menu_bar = pg.menu_point(game, main, "New Game")
    arrow = desktop.cursor_at(menu_bar)
    game.find_board(7, 7)
    empty_cell = desktop.cursor_at(game.view.centre(3, 3))
    if empty_cell == arrow:
        raise Failure("the board shows the arrow over an empty cell instead of its own shape")
    # Press on red's piece, drag it off the window and let go over the desktop.
    start = game.view.centre(0, 6)
    desktop.screen.xdotool("mousemove", *start)
    time.sleep(0.2)
    desktop.screen.xdotool("mousedown", 1)
    for k in range(1, 6):
        desktop.screen.xdotool("mousemove", start[0] + (desktop_spot[0] - start[0]) * k // 5,
                               start[1] + (desktop_spot[1] - start[1]) * k // 5)
        time.sleep(0.1)
    desktop.screen.xdotool("mouseup", 1)
    time.sleep(0.3)
    seen = {"desktop after the drag": desktop.cursor_at(desktop_spot),
            "menu bar after the drag": desktop.cursor_at(menu_bar)}
    if seen["desktop after the drag"] != desktop_pointer:
        raise Failure(f"over the desktop after a drag: {seen['desktop after the drag']}, not the desktop's "
                      f"{desktop_pointer}")
    if seen["menu bar after the drag"] != arrow:
        raise Failure(f"over the menu bar after a drag: {seen['menu bar after the drag']}, not the arrow {arrow}")
    # The Help menu's popup, over its first entry.
    help_title = pg.menu_point(game, main, "Help")
    desktop.cursor_at(game.view.centre(3, 3))
    desktop.screen.click(help_title)
    popup = desktop.cursor_at((help_title[0] + 10, help_title[1] + 24))
    # Escape closes the menu and leaves the keyboard on the bar, its item marked; a second
    # Escape gives it back to the board.
    desktop.screen.xdotool("key", "Escape")
    time.sleep(0.3)
    desktop.screen.xdotool("key", "Escape")
    time.sleep(0.3)
    if popup != arrow:
        raise Failure(f"over the popup menu: {popup}, not the arrow {arrow}")
    log(f"pointer: arrow {arrow} over the menu bar and its popup, the desktop's {desktop_pointer} over the "
        f"desktop, the board's own {empty_cell} over a cell")


def check_help_window(desktop, game, main, main_id, wm):
    help_title = pg.menu_point(game, main, "Help")
    desktop.screen.click(help_title)
    desktop.screen.click((help_title[0] + 10, help_title[1] + 24))     # its first entry, "Help"
    wid = desktop.window_id("Zymora Help")
    if wid is None:
        raise Failure("the help window did not open")
    if "_NET_WM_STATE_SKIP_TASKBAR" not in desktop.atoms(wid, "_NET_WM_STATE"):
        raise Failure("the help window has a task-bar entry")
    if "_NET_WM_STATE_SKIP_TASKBAR" in desktop.atoms(main_id, "_NET_WM_STATE"):
        raise Failure("the main window has no task-bar entry")
    # Closed as the window manager's close button closes it, or as X asks a window to close.
    if wm != "none":
        desktop.run("wmctrl", "-i", "-c", hex(wid))
    else:
        subprocess.run([desktop.xprobe, "close", str(wid)], env=desktop.env, check=True)
    deadline = time.monotonic() + 10
    while desktop.window_id("Zymora Help", wait=0.3) is not None:
        if time.monotonic() > deadline:
            raise Failure("the help window did not close")
    log("help window: no task-bar entry; the main window keeps its own")


def open_options(desktop, game, main):
    desktop.screen.click(pg.menu_point(game, main, "Options"))
    wid = desktop.window_id("Game Options")
    if wid is None:
        raise Failure("the options dialog did not open")
    time.sleep(0.5)
    return wid


def check_close_while_waiting(desktop, game_proc, main_id, dialog_id, wm):
    """The main window's close button while the options wait: refused; the game goes on."""
    if wm != "none":
        desktop.run("wmctrl", "-i", "-c", hex(main_id))
    else:
        subprocess.run([desktop.xprobe, "close", str(main_id)], env=desktop.env, check=True)
    time.sleep(1.0)
    if game_proc.poll() is not None:
        raise Failure(f"the game ended on a close request while a dialog waited (status {game_proc.returncode})")
    if not desktop.viewable(dialog_id):
        raise Failure("a close request of the main window took the options dialog away")
    desktop.screen.xdotool("key", "Escape")
    time.sleep(1.0)
    if desktop.window_id("Game Options", wait=0.5) is not None:
        raise Failure("Escape did not cancel the options dialog")
    if game_proc.poll() is not None:
        raise Failure("the refused close came back when the dialog ended: the game quit")
    log("close request while the options wait: refused, and the game goes on after Cancel")


def game_over_under_wm(desktop, game, main_id, wm, shots):
    """Plays a 5 by 5 game to its end; the game-over dialog's frame, a screenshot, Enter."""
    pg.set_small_board(game)
    game.find_board(5, 5)
    cells, _ = game.look()
    dialog = None
    for turn in range(1, 40):
        cells, dialog = pg.red_turn(game, cells, pg.pick_move(cells, "best"), f"red's move {turn}")
        if dialog:
            break
    if dialog is None:
        raise Failure("no game-over dialog after 40 moves")
    wid = desktop.window_id("Game Over")
    time.sleep(0.5)
    desktop.screen.grab(os.path.join(shots, f"game-over-{wm}.png"))
    check_dialog_frame(desktop, wid, main_id, "game-over dialog", wm)
    if wm != "none":
        check_cannot_be_maximised_or_lost(desktop, wid, main_id, "game-over dialog")
    desktop.screen.xdotool("key", "Return")                # the focused OK
    deadline = time.monotonic() + pg.WAIT_SECONDS
    while desktop.window_id("Game Over", wait=0.3) is not None:
        if time.monotonic() > deadline:
            raise Failure("Enter did not close the game-over dialog")
    log("game-over dialog: closed with Enter")


def run(desktop, args):
    wm_proc = None if args.wm == "none" else start_window_manager(desktop, args.wm, args.out)
    game_proc = None
    try:
        game_proc = subprocess.Popen([os.path.abspath(args.zymora)], cwd=os.path.join(args.source, "dialogs"),
                                     env=dict(desktop.env, QT_QPA_PLATFORM="xcb"))
        main_id = desktop.window_id("Zymora")
        if main_id is None:
            raise Failure("the main window did not appear")
        time.sleep(0.5)
        game = WmGame(desktop.screen, pg.read_colours(args.source), args.out)
        main = desktop.geometry(main_id)

        check_pointer(desktop, game, main)
        check_help_window(desktop, game, main, main_id, args.wm)

        dialog_id = open_options(desktop, game, main)
        desktop.screen.grab(os.path.join(args.out, f"options-{args.wm}.png"))
        check_dialog_frame(desktop, dialog_id, main_id, "options dialog", args.wm)
        if args.wm != "none":
            check_cannot_be_maximised_or_lost(desktop, dialog_id, main_id, "options dialog")
        check_close_while_waiting(desktop, game_proc, main_id, dialog_id, args.wm)

        if args.wm != "none":
            game_over_under_wm(desktop, game, main_id, args.wm, args.out)
        if game_proc.poll() is not None:
            raise Failure(f"the game ended by itself with status {game_proc.returncode}")
    except Failure:
        desktop.screen.grab(os.path.join(args.out, f"failure-{args.wm}.png"))
        raise
    finally:
        pg.stop_game(game_proc)
        if wm_proc is not None:
            wm_proc.terminate()
            try:
                wm_proc.wait(5)
            except subprocess.TimeoutExpired:
                wm_proc.kill()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zymora", required=True)
    parser.add_argument("--xprobe", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--wm", choices=("openbox", "icewm", "none"), default="openbox")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    pg.CLI = os.path.abspath(args.cli)      # play_game checks the moves it sees with it

    tools = ["xdotool", "import", "xdpyinfo", "xprop", "xwininfo"]
    if args.wm != "none":
        tools += [args.wm, "wmctrl"]
    if not pg.have_tools(tools):
        return 1
    xserver, display, why = pg.start_x_server()
    if xserver is None:
        print(f"SKIP: no X server could be started ({why})")
        return pg.SKIP
    desktop = Desktop(display, os.path.abspath(args.xprobe))
    try:
        run(desktop, args)
        log(f"PASS; screenshots in {args.out}")
        return 0
    except Failure as failure:
        print(f"FAIL: {failure}")
        return 1
    finally:
        pg.stop_x_server(xserver)


if __name__ == "__main__":
    sys.exit(main())
