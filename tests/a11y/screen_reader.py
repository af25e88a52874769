#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A game heard as a screen reader hears it: the game under Xvfb on its own D-Bus session and
accessibility bus (run this under dbus-run-session), its tree read with pyatspi. Checks the
roles and names of the windows, the board's cells after a move made with the keyboard and its
announcement (a notification in the window's status bar), the panels, the options dialog (groups, radio buttons that stay exclusive when
toggled through accessibility, spin boxes), and the game-over text of a whole game."""
import argparse
import contextlib
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import xsession  # noqa: E402

try:
    import pyatspi
    from gi.repository import GLib
except ImportError:
    print("SKIP: python3-pyatspi is not installed")
    sys.exit(77)


class Timeout(Exception):
    pass


def on_alarm(signum, frame):
    raise Timeout("the test took too long")


failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def role(acc):
    return acc.getRoleName()


def walk(acc):
    yield acc
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find(root, role_name, name=None, seconds=10.0):
    """The first object of the role (and name) under root, waiting for it to appear."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            for acc in walk(root):
                if role(acc) == role_name and (name is None or acc.name == name):
                    return acc
        except GLib.GError:
            pass   # an object went while the walk passed it (an old announcement): walk again
        if time.monotonic() > deadline:
            return None
        time.sleep(0.2)


def find_all(root, role_name):
    return [acc for acc in walk(root) if role(acc) == role_name]


def act(acc, *names):
    """Runs the first of the named actions the object offers."""
    action = acc.queryAction()
    offered = [action.getName(i).lower() for i in range(action.nActions)]
    for name in names:
        if name in offered:
            action.doAction(offered.index(name))
            return
    raise AssertionError(f"{acc.name!r} offers none of {names}: {offered}")


def checked(acc):
    return acc.getState().contains(pyatspi.STATE_CHECKED)


def the_app(seconds=60.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "zymora":
                return app
        time.sleep(0.2)
    return None


def wait_for(predicate, seconds=10.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.2)
    return predicate()


def dump(acc, depth=0, out=None):
    """The tree as text, one object a line: role, name, description (the issue's dump)."""
    out = [] if out is None else out
    line = "  " * depth + f"{role(acc)} {acc.name!r}"
    if acc.description:
        line += f" ({acc.description})"
    out.append(line)
    if role(acc) not in ("table", "canvas"):
        for i in range(acc.childCount):
            dump(acc.getChildAtIndex(i), depth + 1, out)
    return out


def cell_names(table):
    return [table.getChildAtIndex(i).name for i in range(table.childCount)]


def announcements(frame):
    """What the window has announced and still keeps: its status bar's notifications."""
    bar = find(frame, "status bar", seconds=0)
    return [n.name for n in find_all(bar, "notification")] if bar else []


def check_main_window(app, key):
    frame = find(app, "frame", "Zymora")
    check(frame is not None, "the main window is a frame named Zymora")
    table = find(frame, "canvas")
    check(table is not None and table.name.startswith("Board, 7 by 7; red played by a person"),
          f"the board is a canvas named by its size and players ({table and table.name!r})")
    t = table.queryTable()
    check((t.nRows, t.nColumns) == (7, 7), f"the board has 7 rows and 7 columns ({t.nRows} by {t.nColumns})")
    names = cell_names(table)
    check(names[0] == "a7, red" and names[6] == "g7, green" and names[42] == "a1, green" and names[48] == "g1, red",
          f"the start's corner cells are named ({names[0]!r}, {names[6]!r}, {names[42]!r}, {names[48]!r})")
    check(names[24] == "d4, empty", f"an empty cell is named ({names[24]!r})")
    check(t.getAccessibleAt(0, 1).name == "b7, empty", "a cell is found by its row and column")
    panels = [p.name for p in find_all(frame, "panel")]
    check("Red: 2 pieces, played by a person, to move" in panels, f"the red panel says its count and turn ({panels})")
    check("Green: 2 pieces, played by the computer" in panels, "the green panel says its count and player")

    # The keyboard: the cursor to a7, the piece taken up, a grow to b6 shown as possible.
    key("Up", "Up", "Up", "Left", "Left", "Left", "space")
    check(wait_for(lambda: table.getChildAtIndex(0).name == "a7, red, taken up"),
          f"the piece taken up is said so ({table.getChildAtIndex(0).name!r})")
    focused = [c.name for c in (table.getChildAtIndex(i) for i in range(table.childCount))
               if c.getState().contains(pyatspi.STATE_FOCUSED)]
    check(focused == ["a7, red, taken up"], f"the reader's focus is on the cursor's cell ({focused})")
    check(table.getChildAtIndex(8).name == "b6, empty, red can grow here", f"a grow's target is said ({table.getChildAtIndex(8).name!r})")
    check(table.getChildAtIndex(16).name == "c5, empty, red can jump here", "a jump's target is said")
    check(wait_for(lambda: "a7, red, taken up" in announcements(frame)),
          f"taking up is announced ({announcements(frame)})")
    key("Right", "Down", "space")
    check(wait_for(lambda: any(a.startswith("red grew to b6, no piece changed colour; red 3 pieces")
                               for a in announcements(frame))),
          f"the move is announced ({announcements(frame)})")
    check(wait_for(lambda: table.getChildAtIndex(8).name.startswith("b6, red")),
          f"the grown piece's cell is named after the move ({table.getChildAtIndex(8).name!r})")
    focused = [acc for acc in walk(frame) if acc.getState().contains(pyatspi.STATE_FOCUSED) and role(acc) == "table cell"]
    check(len(focused) == 1 and not focused[0].description,
          f"the focused cell carries no old announcement ({[(role(a), a.name, a.description) for a in focused]})")
    reply = wait_for(lambda: [a for a in announcements(frame) if a.startswith("green ")], seconds=15)
    check(bool(reply) and "changed colour" in reply[0], f"the computer's reply is announced ({reply!r})")
    print("\n".join(dump(frame)))
    return frame


def check_help(app, key):
    """The help notebook's tabs as page tabs; one pressed through accessibility comes on top."""
    key("F1")
    helpframe = find(app, "frame", "Zymora Help")
    check(helpframe is not None, "the help window is a frame named Zymora Help")
    if helpframe is None:
        return
    tablist = find(helpframe, "page tab list")
    tabs = find_all(tablist, "page tab") if tablist else []
    names = [t.name for t in tabs]
    check(len(tabs) >= 2 and all(names), f"the help's tabs are named page tabs ({names})")
    selected = [t.name for t in tabs if t.getState().contains(pyatspi.STATE_SELECTED)]
    check(len(selected) >= 1 and selected[0] == names[0], f"the first page's tab is the selected one ({selected})")
    if len(tabs) >= 2:
        act(tabs[1], "press")
        check(wait_for(lambda: tabs[1].getState().contains(pyatspi.STATE_SELECTED)),
              f"pressing the tab {names[1]!r} turns to its page")
    texts = [t for t in find_all(helpframe, "text")]
    check(bool(texts) and texts[0].queryText().characterCount > 0, "the page's text is readable")
    key("Escape")


def check_about(app, frame):
    act(find(frame, "menu item", "About"), "click", "press", "toggle")
    about = find(app, "dialog", "About Zymora")
    check(about is not None, "About is a dialog named About Zymora")
    if about is None:
        return
    texts = [t.name for t in find_all(about, "label")]
    check("ZYMORA" in texts and "Thanks for playing!" in texts, f"the about texts are labels ({texts})")
    act(find(about, "push button", "OK"), "press")
    check(wait_for(lambda: find(app, "dialog", "About Zymora", seconds=0) is None), "OK closes About")


def open_options(app, frame):
    act(find(frame, "menu item", "Options"), "click", "press", "toggle")
    return find(app, "dialog", "Game Options")


def check_options(app, frame):
    dialog = open_options(app, frame)
    check(dialog is not None, "Options is a dialog named Game Options")
    print("\n".join(dump(dialog)))
    # Qt's bridge gives a grouping the role of a panel.
    groups = [g.name for g in find_all(dialog, "panel")]
    check(groups == ["Difficulty", "Board Size", "Board Type", "Red Player", "Green Player"],
          f"the group boxes are groupings named by their captions ({groups})")
    labels = [t.name for t in find_all(dialog, "label")]
    check(labels == ["Width", "Height"], f"the texts are labels ({labels})")
    radios = find_all(dialog, "radio button")
    said = [f"{r.description}: {r.name}" for r in radios]
    check("Red Player: Human" in said and "Green Player: Computer" in said and "Difficulty: 2 - Normal" in said,
          f"radio buttons are described by their group ({said})")
    spins = {s.name: s.queryValue() for s in find_all(dialog, "spin button")}
    check(sorted(spins) == ["Height", "Width"], f"the spin buttons are named by their labels ({sorted(spins)})")
    if "Height" in spins:
        v = spins["Height"]
        check((v.currentValue, v.minimumValue, v.maximumValue) == (7, 5, 9),
              f"Height gives its value and limits ({v.currentValue}, {v.minimumValue}, {v.maximumValue})")
    check([b.name for b in find_all(dialog, "push button")] == ["OK", "Cancel"], "OK and Cancel are push buttons")

    difficulty = [r for r in radios if r.description == "Difficulty"]
    act(difficulty[1], "toggle")
    act(difficulty[2], "toggle")
    states = wait_for(lambda: [checked(r) for r in difficulty] == [False, False, True] and [checked(r) for r in difficulty])
    check(states == [False, False, True], f"a toggle leaves one difficulty checked ({[checked(r) for r in difficulty]})")
    act(difficulty[0], "press")
    check(wait_for(lambda: [checked(r) for r in difficulty] == [True, False, False]),
          "a press checks its button alone")
    return dialog


def play_to_the_end(app, dialog):
    """Both players the computer on a 5 by 5 board: the game ends by itself."""
    radios = find_all(dialog, "radio button")
    for r in radios:
        if r.name == "Computer":
            act(r, "press")
    for s in find_all(dialog, "spin button"):
        s.queryValue().currentValue = 5
    act(find(dialog, "push button", "OK"), "press")
    over = find(app, "dialog", "Game Over", seconds=120)
    check(over is not None, "the end of the game is a dialog named Game Over")
    if over is None:
        return
    texts = [t.name for t in find_all(over, "label")]
    check(any("Emerged Victorious" in t or t == "Tie Game!" for t in texts), f"the result is readable ({texts})")
    check(over.description.startswith("red ") and ", green " in over.description,
          f"the final counts are the box's description ({over.description!r})")
    frame = find(app, "frame", "Zymora")
    panels = [p.name for p in find_all(frame, "panel") if p.name.startswith(("Red:", "Green:"))]
    print("\n".join(dump(over)))
    print("\n".join(panels))
    act(find(over, "push button", "OK"), "press")


class Session:
    """The game on the bus: its accessible application, its process, keys typed into its window."""
    app = None
    game = None
    skip = None   # why the game could not be run at all

    def key(self, *keys):
        for k in keys:
            subprocess.run(["xdotool", "key", "--window", self.window, k], env=self.env, check=True)
            time.sleep(0.1)


@contextlib.contextmanager
def game_on_the_bus(zymora, source):
    """The game under a fresh Xvfb, on the accessibility bus of this D-Bus session."""
    session = Session()
    server, display, session.skip = xsession.start_x_server()
    if server is None:
        yield session
        return
    # The session bus starts the accessibility bus and its registry: they get the display the
    # game shows on, as a desktop session gives them theirs.
    os.environ["DISPLAY"] = display
    subprocess.run(["dbus-update-activation-environment", "DISPLAY=" + display], check=False)
    pyatspi.Registry.getDesktop(0)   # starts the accessibility bus before the game asks for it
    session.env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    try:
        session.game = subprocess.Popen([os.path.abspath(zymora)], cwd=os.path.join(source, "dialogs"),
                                        env=session.env)
        session.window = xsession.find_window(display)
        session.app = the_app()
        if session.window is None or session.app is None:
            failures.append("the game did not show its window on the accessibility bus")
            session.app = None
        else:
            subprocess.run(["xdotool", "windowfocus", "--sync", session.window], env=session.env)
        yield session
    except Timeout as e:
        failures.append(str(e))
    finally:
        xsession.stop_game(session.game)
        xsession.stop_x_server(server)


def run(body, seconds=170):
    """Runs body(session) on the game under a D-Bus session; the process's status."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--zymora", required=True)
    parser.add_argument("--source", required=True)
    args = parser.parse_args()
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        print("SKIP: no D-Bus session (run under dbus-run-session)")
        return 77
    signal.signal(signal.SIGALRM, on_alarm)
    signal.alarm(seconds)
    with game_on_the_bus(args.zymora, args.source) as session:
        if session.skip:
            print("SKIP: " + session.skip)
            return 77
        if session.app is not None:
            body(session)
    print("FAILED: " + "; ".join(failures) if failures else "all passed")
    return 1 if failures else 0


def whole_tour(session):
    app = session.app
    frame = check_main_window(app, session.key)
    check_help(app, session.key)
    check_about(app, frame)
    dialog = check_options(app, frame)
    play_to_the_end(app, dialog)


if __name__ == "__main__":
    sys.exit(run(whole_tour))
