#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game in the player's language, under a real X server (Xvfb).

Installs the build into a temporary prefix and starts the installed game from an empty folder
with LANGUAGE set, once for each language asked for: the main window's menu bar differs from
the English one and opens the options dialog with the translated mnemonic of Options, whose
title is the translated one;
F1 opens the help window under its translated title, showing the help file of the language
(it differs from the English one shown with no language asked for). Screenshots of the three
windows of each language go to --out. Exits 77 when no X server can start.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tools"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../l10n"))
from xsession import have_tools, start_x_server, stop_game, stop_x_server  # noqa: E402
from check_catalogues import messages  # noqa: E402

SKIP = 77
WAIT_SECONDS = 20
MENU_ROWS = 18   # the menu bar's strip at the top of the main window


class Failure(Exception):
    pass


class Display:
    def __init__(self, name):
        self.name = name

    def run(self, *args, env=None):
        return subprocess.run([str(a) for a in args], env=env or dict(os.environ, DISPLAY=self.name),
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def await_window(self, title):
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            found = self.run("xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(title)}$").stdout.split()
            if found:
                time.sleep(0.6)     # let it paint
                return found[0]
            time.sleep(0.2)
        raise Failure(f"no window '{title}' appeared")

    def shot(self, wid, path):
        subprocess.run(["import", "-display", self.name, "-window", wid, path], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return subprocess.run(["import", "-display", self.name, "-window", wid, "-depth", "8", "rgb:-"],
                              check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout

    def key(self, wid, *keys):
        self.run("xdotool", "windowactivate", "--sync", wid)
        self.run("xdotool", "windowfocus", "--sync", wid)
        time.sleep(0.2)
        self.run("xdotool", "key", "--clearmodifiers", *keys)


def catalogue(source, lang):
    if not lang:
        return {}
    with open(os.path.join(source, "po", f"{lang}.po"), encoding="utf-8") as f:
        return {entry.msgid: entry.forms[0] for entry in messages(f.read()) if entry.context is None}


def keysym(letter):
    """The X key name of a mnemonic letter: Latin as it is, Cyrillic by its Unicode keysym."""
    return letter if letter.isascii() else f"U{ord(letter):04X}"


def show_language(display, game, source, lang, out):
    """Runs the game in lang (None: no language asked for) and returns the pixels of the main
    window's menu bar and of the help window."""
    texts = catalogue(source, lang)
    tr = lambda english: texts.get(english) or english  # noqa: E731
    env = dict(os.environ, DISPLAY=display.name, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8")
    env.pop("LANGUAGE", None)
    if lang:
        env["LANGUAGE"] = lang
    name = lang or "en"
    with tempfile.TemporaryDirectory() as empty:
        proc = subprocess.Popen([game], cwd=empty, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            main = display.await_window(tr("Zymora"))
            width = int(display.run("xdotool", "getwindowgeometry", "--shell", main).stdout
                        .split("WIDTH=")[1].split()[0])
            menu_bar = display.shot(main, os.path.join(out, f"main-{name}.png"))[:3 * width * MENU_ROWS]
            options = tr("~Options")
            mnemonic = options[options.index("~") + 1].lower()
            display.key(main, f"alt+{keysym(mnemonic)}")
            dialog = display.await_window(tr("Game Options"))
            display.shot(dialog, os.path.join(out, f"options-{name}.png"))
            display.key(dialog, "Escape")
            time.sleep(0.5)
            display.key(main, "F1")
            help_window = display.await_window(tr("Zymora Help"))
            return menu_bar, display.shot(help_window, os.path.join(out, f"help-{name}.png"))
        finally:
            stop_game(proc)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True, help="the build tree to install")
    parser.add_argument("--source", required=True)
    parser.add_argument("--languages", default="de", help="comma-separated, e.g. de,fr,es,ru")
    parser.add_argument("--out", required=True, help="a folder for the screenshots")
    args = parser.parse_args()
    if not have_tools(("xdotool", "import", "xdpyinfo")):
        return 1
    xserver, name, why = start_x_server()
    if xserver is None:
        print(f"SKIP: {why}")
        return SKIP
    os.makedirs(args.out, exist_ok=True)
    display = Display(name)
    try:
        with tempfile.TemporaryDirectory() as prefix:
            subprocess.run(["cmake", "--install", args.build, "--prefix", prefix], check=True,
                           stdout=subprocess.DEVNULL)
            game = os.path.join(prefix, "bin", "zymora")
            english_menu, english_help = show_language(display, game, args.source, None, args.out)
            for lang in args.languages.split(","):
                menu, shown = show_language(display, game, args.source, lang, args.out)
                if menu == english_menu:
                    raise Failure(f"the {lang} menu bar shows the English menu")
                if shown == english_help:
                    raise Failure(f"the {lang} help window shows the English help")
                print(f"PASS: {lang}: menu, options dialog and help window in the language")
        return 0
    except Failure as failure:
        print(f"FAIL: {failure}")
        return 1
    finally:
        stop_x_server(xserver)


if __name__ == "__main__":
    sys.exit(main())
