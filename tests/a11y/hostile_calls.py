#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game asked what no board has, as a careless or hostile client on the accessibility bus
asks it (run this under dbus-run-session): rows, columns and indexes outside the board, the
help's read-only text rewritten, the cells a reader remembers from a larger board after the
player chose a smaller one, and menu items pressed while a modal box waits. Every question gets
an answer ("none": -1, false, an empty text, no object), the text stays, no second dialog
opens, and the game lives."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screen_reader as reader  # noqa: E402
from screen_reader import act, check, find, wait_for  # noqa: E402

INT_MIN, INT_MAX = -2**31, 2**31 - 1
REFUSED = "refused"   # Qt's bridge answers an index past the last cell with an error of its own

# (what is asked, how, the answer) on the 7 by 7 board of the start.
OUTSIDE = [
    ("GetRowExtentAt(81, 9)", lambda t: t.getRowExtentAt(81, 9), -1),
    ("GetColumnExtentAt(7, 0)", lambda t: t.getColumnExtentAt(7, 0), -1),
    ("GetRowExtentAt(-1, 0)", lambda t: t.getRowExtentAt(-1, 0), -1),
    ("GetColumnExtentAt(0, INT_MIN)", lambda t: t.getColumnExtentAt(0, INT_MIN), -1),
    ("IsSelected(9, 9)", lambda t: t.isSelected(9, 9), False),
    ("IsSelected(-1, -1)", lambda t: t.isSelected(-1, -1), False),
    ("GetRowColumnExtentsAtIndex(100)", lambda t: tuple(t.getRowColumnExtentsAtIndex(100))[1:], (-1, -1, -1, -1, False)),
    ("GetRowColumnExtentsAtIndex(-1)", lambda t: tuple(t.getRowColumnExtentsAtIndex(-1))[1:], (-1, -1, -1, -1, False)),
    ("GetRowColumnExtentsAtIndex(INT_MAX)", lambda t: tuple(t.getRowColumnExtentsAtIndex(INT_MAX))[1:],
     (-1, -1, -1, -1, False)),
    ("GetAccessibleAt(7, 7)", lambda t: t.getAccessibleAt(7, 7), None),
    ("GetAccessibleAt(-1, 3)", lambda t: t.getAccessibleAt(-1, 3), None),
    ("GetIndexAt(7, 0)", lambda t: t.getIndexAt(7, 0), -1),
    ("GetIndexAt(INT_MAX, INT_MAX)", lambda t: t.getIndexAt(INT_MAX, INT_MAX), -1),
    ("GetRowAtIndex(49)", lambda t: t.getRowAtIndex(49), REFUSED),
    ("GetColumnAtIndex(INT_MAX)", lambda t: t.getColumnAtIndex(INT_MAX), REFUSED),
    ("GetColumnAtIndex(-5)", lambda t: t.getColumnAtIndex(-5), -1),
    ("GetRowDescription(100)", lambda t: t.getRowDescription(100), ""),
    ("GetRowDescription(-1)", lambda t: t.getRowDescription(-1), ""),
    ("GetRowDescription(INT_MIN)", lambda t: t.getRowDescription(INT_MIN), ""),
    ("GetColumnDescription(65537)", lambda t: t.getColumnDescription(65537), ""),
    ("GetColumnDescription(7)", lambda t: t.getColumnDescription(7), ""),
    ("GetColumnDescription(INT_MAX)", lambda t: t.getColumnDescription(INT_MAX), ""),
    ("GetRowHeader(7)", lambda t: t.getRowHeader(7), None),
    ("GetColumnHeader(-1)", lambda t: t.getColumnHeader(-1), None),
    ("IsRowSelected(INT_MAX)", lambda t: t.isRowSelected(INT_MAX), False),
]

# Inside the board the same questions answer as ever: rows are numbered from the bottom.
INSIDE = [
    ("GetRowDescription(0)", lambda t: t.getRowDescription(0), "7"),
    ("GetRowDescription(6)", lambda t: t.getRowDescription(6), "1"),
    ("GetColumnDescription(0)", lambda t: t.getColumnDescription(0), "a"),
    ("GetColumnDescription(6)", lambda t: t.getColumnDescription(6), "g"),
    ("GetRowExtentAt(6, 6)", lambda t: t.getRowExtentAt(6, 6), 1),
    ("GetIndexAt(6, 6)", lambda t: t.getIndexAt(6, 6), 48),
    ("GetRowColumnExtentsAtIndex(48)", lambda t: tuple(t.getRowColumnExtentsAtIndex(48)), (True, 6, 6, 1, 1, False)),
]


def answer_of(call, obj):
    """What the object answers, or the error's type name when it refuses."""
    try:
        return call(obj)
    except Exception as e:
        return REFUSED if "atspi_error" in str(e) else type(e).__name__


class GameEnded(Exception):
    pass


def ask(session, table, cases):
    t = table.queryTable()
    for what, call, expected in cases:
        answer = answer_of(call, t)
        if not alive(session):
            raise GameEnded(f"the game ended at {what} (status {session.game.returncode})")
        check(answer == expected, f"{what} answers {expected!r} ({answer!r})")


def alive(session):
    return session.game.poll() is None


def choose_size(app, frame, size, computers=False):
    dialog = reader.open_options(app, frame)
    check(dialog is not None, "the options open")
    if dialog is None:
        return
    if computers:
        for r in reader.find_all(dialog, "radio button"):
            if r.name == "Computer":
                act(r, "press")
    for s in reader.find_all(dialog, "spin button"):
        s.queryValue().currentValue = size
    act(find(dialog, "push button", "OK"), "press")


def remembered_cells(session, frame, table):
    """Cells of a 9 by 9 board asked again once the board is 5 by 5 (and both sides the
    computer's, so that the game plays on to its end meanwhile)."""
    choose_size(session.app, frame, 9)
    check(wait_for(lambda: table.queryTable().nRows == 9), "the board is 9 by 9")
    far = table.queryTable().getAccessibleAt(8, 8)
    by_index = table.getChildAtIndex(80)
    check(far is not None and far.name.startswith("i1"), f"the far corner is a cell ({far and far.name!r})")

    choose_size(session.app, frame, 5, computers=True)
    check(wait_for(lambda: table.queryTable().nRows == 5), "the board is 5 by 5")
    ask(session, table, [
        ("IsSelected(8, 8)", lambda t: t.isSelected(8, 8), False),
        ("GetRowExtentAt(8, 8)", lambda t: t.getRowExtentAt(8, 8), -1),
        ("GetAccessibleAt(8, 8)", lambda t: t.getAccessibleAt(8, 8), None),
        ("GetColumnDescription(8)", lambda t: t.getColumnDescription(8), ""),
        ("GetRowDescription(0)", lambda t: t.getRowDescription(0), "5"),
    ])
    # A cell that has gone is no cell: whatever it is asked, it tells nothing of the board.
    for cell in (far, by_index):
        for what, call, expected in (("name", lambda c: c.name, ""),
                                     ("index", lambda c: c.getIndexInParent(), -1),
                                     ("state", lambda c: c.getState().getStates(), [reader.pyatspi.STATE_DEFUNCT]),
                                     ("extents", lambda c: c.queryComponent().getExtents(0), "NotImplementedError"),
                                     ("place", lambda c: c.queryTableCell().position, "NotImplementedError")):
            answer = answer_of(call, cell)
            check(answer == expected, f"a gone cell's {what} is {expected!r} ({answer!r})")
    if not alive(session):
        raise GameEnded("the game ended at the questions to cells that have gone")


def menu_over_the_box(session, frame, table):
    """The game ends by itself; while its box waits, the menu is pressed over the bus."""
    over = find(session.app, "dialog", "Game Over", seconds=120)
    check(over is not None, "the game ends with its box")
    if over is None:
        return
    for item in ("Options", "About", "Options"):
        act(find(frame, "menu item", item), "click", "press", "toggle")
        time.sleep(0.3)
    time.sleep(1)
    dialogs = [d.name for d in reader.find_all(session.app, "dialog")]
    check(dialogs == ["Game Over"], f"no dialog opens over the box ({dialogs})")
    act(find(over, "push button", "OK"), "press")
    check(wait_for(lambda: not reader.find_all(session.app, "dialog")), "OK closes the box")
    # The keyboard works at once: a new game, both sides the computer's, starts afresh.
    session.key("ctrl+n")
    empty = wait_for(lambda: sum(", empty" in c.name for c in reader.walk(table) if c is not table) >= 15)
    check(bool(empty), "Ctrl+N starts a new game after the box")
    dialogs = [d.name for d in reader.find_all(session.app, "dialog")]
    check(dialogs == [], f"and no other dialog was left waiting ({dialogs})")


def help_text_rewritten(session):
    """The help's page text, read-only, rewritten over the bus: refused, and the page unchanged."""
    session.key("F1")
    help_frame = wait_for(lambda: next((a for a in session.app if a is not None and reader.role(a) == "frame"
                                        and a.name != "Zymora"), None))
    text = help_frame and find(help_frame, "text")
    check(text is not None, "the help shows its page's text")
    if text is None:
        return
    before = text.queryText().getText(0, -1)
    answer = answer_of(lambda t: t.queryEditableText().setTextContents("Rewritten by a client"), text)
    check(answer == "NotImplementedError", f"the read-only text cannot be rewritten ({answer!r})")
    check(text.queryText().getText(0, -1) == before, "the page's text is as it was")
    # Typed as on the keyboard, into the window that has the focus, the help's (session.key
    # types into the game's own).
    subprocess.run(["xdotool", "key", "Escape"], env=session.env, check=True)
    check(wait_for(lambda: [a.name for a in session.app if a is not None and reader.role(a) == "frame"] == ["Zymora"]),
          "Escape closes the help")


def hostile(session):
    frame = find(session.app, "frame", "Zymora")
    # The board is a canvas with a table's rows and columns, named by its size and players.
    table = find(frame, "canvas")
    check(table is not None and table.queryTable().nRows == 7, "the board has 7 rows")
    if table is None:
        return
    try:
        ask(session, table, OUTSIDE)
        ask(session, table, INSIDE)
        help_text_rewritten(session)
        remembered_cells(session, frame, table)
        menu_over_the_box(session, frame, table)
    except GameEnded as e:
        check(False, str(e))
    check(alive(session), "the game lives to the end")


if __name__ == "__main__":
    sys.exit(reader.run(hostile))
