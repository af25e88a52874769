#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game is one application on the accessibility bus, Qt's, also under the gtk3 platform
theme, where GTK starts beside Qt and its own bridge would register an empty application of the
same name (run this under dbus-run-session, with QT_QPA_PLATFORMTHEME set)."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screen_reader as reader  # noqa: E402
from screen_reader import check, find  # noqa: E402


def one_application(session):
    check(find(session.app, "frame", "Zymora") is not None, "the game's window is on the bus")
    time.sleep(1)   # a second bridge registers as its toolkit starts, long before the window shows
    apps = [(app.name, app.toolkitName) for app in reader.pyatspi.Registry.getDesktop(0)
            if app is not None and app.name == "zymora"]
    check(apps == [("zymora", "Qt")], f"one application of the game's name, Qt's ({apps})")


if __name__ == "__main__":
    sys.exit(reader.run(one_application))
