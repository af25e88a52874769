#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a test program under Qt's gtk3 platform theme with a GTK theme, as a GNOME desktop
gives the game its palette (qt6-gtk-platformtheme, GTK_THEME=Adwaita or Adwaita:dark).

The windows stay offscreen, but GTK itself needs a display to start: the script starts a
virtual X server for it. Exits 77 when no X server can be started, else with the program's status.

usage: under_gtk_theme.py GTK_THEME PROGRAM [ARGUMENT...]
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tools"))
from xsession import start_x_server, stop_x_server  # noqa: E402

SKIP = 77


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    theme, command = sys.argv[1], sys.argv[2:]
    xserver, display, why = start_x_server()
    if xserver is None:
        print(f"SKIP: {why}")
        return SKIP
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="offscreen", QT_QPA_PLATFORMTHEME="gtk3",
               GTK_THEME=theme, GDK_BACKEND="x11", NO_AT_BRIDGE="1")
    # The theme chooses the style: a caller's own choice would hide it.
    env.pop("QT_STYLE_OVERRIDE", None)
    env.pop("WAYLAND_DISPLAY", None)
    try:
        return subprocess.run(command, env=env).returncode
    finally:
        stop_x_server(xserver)


if __name__ == "__main__":
    sys.exit(main())
