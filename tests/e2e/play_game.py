#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays Zymora with real pointer events in a virtual X server.

Starts Xvfb (1024x768x24) on a free display and the game in it, finds the board from the
screen's pixels, drags red pieces with xdotool, checks every position it sees against the
rules (zymora-cli plays each move), sets a 5 by 5 board in the options dialog, plays that
game to the end and closes the game with Ctrl+Q, which must end it with status 0 (under
ThreadSanitizer, the whole game's check of its threads). Exits 77 (skipped) only when no X
server can be started.
"""

import argparse
import os
import re
import struct
import subprocess
import sys
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tools"))
import xsession  # noqa: E402
from xsession import have_tools, start_x_server, stop_game, stop_x_server  # noqa: E402

SKIP = 77
WAIT_SECONDS = 60           # how long to wait for the game to react before giving up
CLI = None                  # zymora-cli, set from the command line

EMPTY, RED, GREEN, WALL, MARK, HIDDEN = ".", "R", "G", "#", "+", "?"


class Failure(Exception):
    pass


def log(text):
    print(text, flush=True)


# --- the X server -----------------------------------------------------------------------

# --- screen pixels ----------------------------------------------------------------------

class Shot:
    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])


def read_ppm(raw):
    # P6 header: magic, width, height, maximum, each separated by white space.
    fields, pos = [], 0
    while len(fields) < 4:
        while raw[pos:pos + 1].isspace():
            pos += 1
        if raw[pos:pos + 1] == b"#":
            pos = raw.index(b"\n", pos)
            continue
        start = pos
        while not raw[pos:pos + 1].isspace():
            pos += 1
        fields.append(raw[start:pos])
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise Failure("unexpected screenshot format")
    width, height = int(fields[1]), int(fields[2])
    return Shot(width, height, raw[pos + 1:pos + 1 + 3 * width * height])


class Screen:
    def __init__(self, display):
        self.display = display

    def grab(self, save_as=None):
        raw = subprocess.run(["import", "-display", self.display, "-window", "root", "-depth", "8", "ppm:-"],
                             check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
        if save_as:
            subprocess.run(["import", "-display", self.display, "-window", "root", save_as], check=True,
                           stderr=subprocess.DEVNULL)
        return read_ppm(raw)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *map(str, args)], env=dict(os.environ, DISPLAY=self.display),
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def drag(self, start, end):
        self.xdotool("mousemove", *start)
        time.sleep(0.15)
        self.xdotool("mousedown", 1)
        time.sleep(0.15)
        for k in (1, 2, 3):
            x = start[0] + (end[0] - start[0]) * k // 3
            y = start[1] + (end[1] - start[1]) * k // 3
            self.xdotool("mousemove", x, y)
            time.sleep(0.1)
        self.xdotool("mouseup", 1)
        time.sleep(0.15)

    def click(self, point):
        self.xdotool("mousemove", *point)
        time.sleep(0.15)
        self.xdotool("click", 1)
        time.sleep(0.2)

    def window(self, title):
        """Geometry (x, y, width, height) of the visible window with this exact title, or None."""
        out = self.xdotool("search", "--onlyvisible", "--name", f"^{re.escape(title)}$").stdout.split()
        for wid in out:
            geo = self.xdotool("getwindowgeometry", "--shell", wid).stdout
            values = dict(line.split("=", 1) for line in geo.split() if "=" in line)
            if int(values.get("WIDTH", 0)) > 1:
                return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])
        return None


def read_colours(source_dir):
    """The screen colours of the colour indexes, from platform/Colours.h."""
    try:
        return xsession.read_colours(source_dir)
    except ValueError as error:
        raise Failure(str(error)) from error


def near(a, b, tolerance=24):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


# --- the board on the screen ------------------------------------------------------------

class BoardView:
    """Where the board's cells are on the screen, found from the surround and the cells."""

    def __init__(self, shot, colours, rows, cols):
        self.rows, self.cols, self.colours = rows, cols, colours
        surround = colours[13]
        runs = []
        for y in range(0, shot.height, 2):
            best, start = None, None
            for x in range(shot.width + 1):
                inside = x < shot.width and shot.pixel(x, y) == surround
                if inside and start is None:
                    start = x
                elif not inside and start is not None:
                    if best is None or x - start > best[1] - best[0]:
                        best = (start, x - 1)
                    start = None
            if best and best[1] - best[0] > 60:
                runs.append((y, best))
        if not runs:
            raise Failure("no board surround on the screen")
        left = min(r[1][0] for r in runs)
        right = max(r[1][1] for r in runs)
        top, bottom = runs[0][0], runs[-1][0]
        grey = colours[15]
        xs, ys = [], []
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                if shot.pixel(x, y) == grey:
                    xs.append(x)
                    ys.append(y)
        if not xs:
            raise Failure("no cells inside the board surround")
        # The cells' black outlines lie on the board's outermost pixels.
        self.x0, self.y0 = min(xs) - 1, min(ys) - 1
        width, height = max(xs) + 2 - self.x0, max(ys) + 2 - self.y0
        self.cell = width // cols
        if self.cell < 8 or abs(width - self.cell * cols) > 2 or abs(height - self.cell * rows) > 2:
            raise Failure(f"board of {width} by {height} pixels does not fit {rows} by {cols} cells")
        self.height = self.cell * rows

    def centre(self, row, col):
        """Screen point of the centre of a cell; row 0 is the bottom row."""
        x = self.x0 + col * self.cell + (self.cell - 1) // 2
        y = self.y0 + self.height - 1 - (row * self.cell + (self.cell - 1) // 2)
        return x, y

    def read(self, shot, hidden=None):
        """The cells as the screen shows them; '?' for a cell under the window hidden."""
        c = self.colours
        cells = []
        for row in range(self.rows):
            line = []
            for col in range(self.cols):
                x, y = self.centre(row, col)
                if hidden and hidden[0] <= x < hidden[0] + hidden[2] and hidden[1] <= y < hidden[1] + hidden[3]:
                    line.append(HIDDEN)
                    continue
                p = shot.pixel(x, y)
                if near(p, c[2]):
                    line.append(RED)
                elif near(p, c[4]):
                    line.append(GREEN)
                elif near(p, c[14]):
                    line.append(WALL)
                elif near(p, c[15]):
                    line.append(EMPTY)     # a fill mark looks the same
                else:
                    raise Failure(f"cell ({row}, {col}) shows an unexpected colour {p}")
            cells.append(line)
        return cells


def show(cells):
    return "\n".join("  " + " ".join(line) for line in reversed(cells))


# --- the rules, from zymora-cli ---------------------------------------------------------

def moves(cells, side):
    """Candidate moves: a piece of the side and an empty cell at most two rows and columns away."""
    rows, cols = len(cells), len(cells[0])
    for fr in range(rows):
        for fc in range(cols):
            if cells[fr][fc] != side:
                continue
            for tr in range(max(0, fr - 2), min(rows, fr + 3)):
                for tc in range(max(0, fc - 2), min(cols, fc + 3)):
                    if cells[tr][tc] == EMPTY:
                        yield (fr, fc), (tr, tc)


def position_text(cells, side):
    """The board in zymora-cli's notation: rows from the top, lower-case pieces."""
    rows = ("".join(cell.lower() for cell in line) for line in reversed(cells))
    return "/".join(rows) + " " + side.lower()


def cells_of(text):
    """The cells of a position in the notation; a fill mark looks like an empty cell."""
    code = {"r": RED, "g": GREEN, "#": WALL, ".": EMPTY, "+": EMPTY}
    return [[code[ch] for ch in row] for row in reversed(text.split(" ")[0].split("/"))]


def cell_name(cell):
    return chr(ord("a") + cell[1]) + str(cell[0] + 1)


def after_move(cells, side, source, target):
    """The position after a move and whether the game is over, filled if it is, as
    zymora-cli's play command gives them."""
    move = cell_name(source) + cell_name(target)
    done = subprocess.run([CLI, "play", position_text(cells, side), move], stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        raise Failure(f"zymora-cli play refused {move}: {done.stderr.strip()}")
    lines = done.stdout.splitlines()
    if len(lines) == 3:            # the position, the result, the board after the end fill
        return cells_of(lines[2]), True
    return cells_of(lines[0]), False


def matches(seen, expected):
    return all(a == b or a == HIDDEN for la, lb in zip(seen, expected) for a, b in zip(la, lb))


def count(cells, side):
    return sum(line.count(side) for line in cells)


# --- the game ---------------------------------------------------------------------------

class Game:
    def __init__(self, screen, colours, shots_dir):
        self.screen, self.colours, self.shots_dir = screen, colours, shots_dir
        self.view = None

    def find_board(self, rows, cols):
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            try:
                self.view = BoardView(self.screen.grab(), self.colours, rows, cols)
                return
            except Failure:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.3)

    def game_over_window(self):
        return self.screen.window("Game Over")

    def look(self):
        """The board read twice alike in a row (no repaint half done), and the game-over
        dialog's place when it is up; the cells under it read as hidden."""
        last = None
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            dialog = self.game_over_window()
            try:
                seen = (self.view.read(self.screen.grab(), dialog), dialog)
            except Failure:
                seen = None
            if seen is not None and seen == last:
                return seen
            last = seen
            time.sleep(0.2)
        raise Failure("the board never stopped changing")

    def await_position(self, candidates, what):
        """Waits until the board shows one of the candidate positions (each a board and
        whether it ends the game); returns the one shown and whether the dialog is up."""
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            cells, dialog = self.look()
            found = [(candidate, over) for candidate, over in candidates if matches(cells, candidate)]
            # The dialog hides cells, so a position that goes on may match as well as one that ends.
            ended = [candidate for candidate, over in found if over]
            going = [candidate for candidate, over in found if not over]
            if dialog is not None and ended:
                return ended[0], dialog
            if dialog is not None and going:
                raise Failure(f"a game-over dialog after {what}, though the game goes on:\n{show(cells)}")
            if dialog is None and going:
                return going[0], None
            time.sleep(0.2)          # nothing shown yet, or an ending still to be announced
        raise Failure(f"after {what} the board shows\n{show(self.look()[0])}\ninstead of any of\n"
                      + "\nor\n".join(show(c) for c, _ in candidates[:3]))

    def move_red(self, before, source, target):
        """Drags a red piece. Returns the position the rules give, whether it ends the game,
        the position then shown (the computer's reply may be there already) and the dialog."""
        self.screen.drag(self.view.centre(*source), self.view.centre(*target))
        after, over = after_move(before, RED, source, target)
        candidates = [(after, over)]
        if not over:
            candidates += [after_move(after, GREEN, s, t) for s, t in moves(after, GREEN)]
        shown, dialog = self.await_position(candidates, f"red's move {source} to {target}")
        return after, over, shown, dialog

    def await_reply(self, after_red, shown, dialog):
        """The computer's reply to red's move: a legal green move, possibly ending the game."""
        if shown != after_red:
            return shown, dialog
        replies = [after_move(after_red, GREEN, s, t) for s, t in moves(after_red, GREEN)]
        return self.await_position(replies, "green's reply")


def pick_move(cells, kind):
    """A red move of the kind wanted ('grow', 'jump' or 'best'), the one gaining most."""
    best = None
    for source, target in moves(cells, RED):
        jump = max(abs(source[0] - target[0]), abs(source[1] - target[1])) == 2
        if (kind == "grow" and jump) or (kind == "jump" and not jump):
            continue
        after, _ = after_move(cells, RED, source, target)
        gain = count(after, RED) - count(after, GREEN) - (0.5 if jump else 0)
        if best is None or gain > best[0]:
            best = (gain, source, target)
    return (best[1], best[2]) if best else None


def red_turn(game, cells, move, what):
    """Plays red's move and waits for the reply; returns the board and the dialog (or None)."""
    after, over, shown, dialog = game.move_red(cells, *move)
    log(f"{what} {move} shown:\n" + show(after))
    if over:
        return shown, dialog
    cells, dialog = game.await_reply(after, shown, dialog)
    log("green replied:\n" + show(cells))
    return cells, dialog


def first_moves(game):
    """A grow to a neighbour, then a jump to a cell two away, on the 7 by 7 start board."""
    game.find_board(7, 7)
    start, _ = game.look()
    expected = [[EMPTY] * 7 for _ in range(7)]
    expected[0][0] = expected[6][6] = GREEN
    expected[0][6] = expected[6][0] = RED
    if start != expected:
        raise Failure("the start position is not the standard one:\n" + show(start))
    log("start position found; cell size %d pixels" % game.view.cell)

    cells, dialog = red_turn(game, start, ((0, 6), (1, 5)), "a grow from (0, 6) to (1, 5)")
    if dialog:
        raise Failure("the game ended after one move")
    cells, dialog = red_turn(game, cells, pick_move(cells, "jump"), "a jump")
    if dialog:
        raise Failure("the game ended after two moves")
    game.screen.grab(os.path.join(game.shots_dir, "mid-game-7x7.png"))


def open_options(game):
    """Opens the options dialog with a real click on its menu; its rectangle on the screen."""
    main = game.screen.window("Zymora")
    if main is None:
        raise Failure("the main window is not on the screen")
    game.screen.click(menu_point(game, main, "Options"))
    deadline = time.monotonic() + WAIT_SECONDS
    dialog = None
    while dialog is None and time.monotonic() < deadline:
        dialog = game.screen.window("Game Options")
        time.sleep(0.2)
    if dialog is None:
        raise Failure("the options dialog did not open")
    return dialog


def set_small_board(game):
    """Opens the options dialog with real clicks and sets 5 rows and 5 columns."""
    x, y, w, h = open_options(game)
    # Dialog units: 290 by 130, from the lower-left corner.
    def point(dx, dy):
        return x + round(dx * w / 290), y + h - 1 - round(dy * h / 130)
    for spin_x, spin_y in ((41, 52), (13, 35)):          # height, then width
        # The down arrow sits at the spin button's right end, lower half.
        for _ in range(2):
            game.screen.click(point(spin_x + 19, spin_y + 4))
    game.screen.grab(os.path.join(game.shots_dir, "options-5x5.png"))
    game.screen.click(point(70, 12))                    # "OK"
    time.sleep(0.5)
    if game.screen.window("Game Options"):
        raise Failure("the options dialog did not close on OK")


def menu_point(game, main, item):
    """Screen point of a menu bar item, found from the item order in the menu bar strip."""
    x, y, w, h = main
    shot = game.screen.grab()
    items = ["New Game", "Options", "Help"]
    index = items.index(item)
    # The menu bar is the top strip of the window; its items are runs of dark text columns
    # with wide gaps between them.
    strip_top, strip_bottom = y + 2, y + 22
    columns = []
    for cx in range(x, x + w):
        dark = any(sum(shot.pixel(cx, cy)) < 200 for cy in range(strip_top, strip_bottom))
        columns.append(dark)
    words, start, gap = [], None, 0
    for i, dark in enumerate(columns + [False] * 12):
        if dark:
            if start is None:
                start = i
            gap = 0
        elif start is not None:
            gap += 1
            if gap > 10:
                words.append((start, i - gap))
                start, gap = None, 0
    if len(words) < len(items):
        raise Failure(f"menu bar items not found (saw {len(words)})")
    a, b = words[index]
    return x + (a + b) // 2, (strip_top + strip_bottom) // 2


def play_to_the_end(game):
    game.find_board(5, 5)
    cells, _ = game.look()
    expected = [[EMPTY] * 5 for _ in range(5)]
    expected[0][0] = expected[4][4] = GREEN
    expected[0][4] = expected[4][0] = RED
    if cells != expected:
        raise Failure("the 5 by 5 start position is wrong:\n" + show(cells))
    log("5 by 5 board set; cell size %d pixels" % game.view.cell)
    dialog = None
    for turn in range(1, 40):
        cells, dialog = red_turn(game, cells, pick_move(cells, "best"), f"red's move {turn}")
        if dialog:
            break
        if turn == 3:
            game.screen.grab(os.path.join(game.shots_dir, "mid-game-5x5.png"))
    if dialog is None:
        raise Failure("no game-over dialog after 40 moves:\n" + show(cells))
    time.sleep(0.5)
    game.screen.grab(os.path.join(game.shots_dir, "game-over.png"))
    red, green = count(cells, RED), count(cells, GREEN)
    log(f"game over: red {red}, green {green}; final board\n" + show(cells))
    check_dialog_icons(game, dialog, red, green)
    x, y, w, h = dialog
    game.screen.click((x + w // 2, y + h - 1 - round(12 * h / 60)))   # "OK"
    deadline = time.monotonic() + WAIT_SECONDS
    while game.game_over_window():
        if time.monotonic() > deadline:
            raise Failure("the game-over dialog did not close on OK")
        time.sleep(0.2)
    final, dialog = game.look()
    if dialog is not None or final != cells:
        raise Failure("after the game-over dialog the board shows\n" + show(final))


def quit_game(game, game_proc):
    """Ctrl+Q closes the game, which takes its windows down and ends with status 0."""
    press(game, "ctrl+q")
    try:
        status = game_proc.wait(WAIT_SECONDS)
    except subprocess.TimeoutExpired:
        raise Failure("Ctrl+Q did not end the game")
    if status != 0:
        raise Failure(f"the game ended with status {status} after Ctrl+Q")
    log("Ctrl+Q ended the game with status 0")


def check_dialog_icons(game, dialog, red, green):
    """The two emblems name the winner: red on both sides, green on both, or one of each."""
    x, y, w, h = dialog
    shot = game.screen.grab()
    halves = []
    for left in (x, x + w // 2):
        reds = greens = 0
        for py in range(y, y + h):
            for px in range(left, left + w // 2):
                p = shot.pixel(px, py)
                reds += near(p, game.colours[2], 10)
                greens += near(p, game.colours[12], 10)
        halves.append("red" if reds > greens else "green")
    want = ["red", "red"] if red > green else ["green", "green"] if green > red else ["red", "green"]
    if halves != want:
        raise Failure(f"the game-over dialog shows {halves} emblems for red {red}, green {green}")


# --- the keyboard ----------------------------------------------------------------------

CURSOR_START = (3, 3)       # where the board's cell cursor stands before the first key


def press(game, *keys):
    for key in keys:
        game.screen.xdotool("key", key)
        time.sleep(0.08)


def cursor_keys(cursor, target):
    """The arrow keys that take the cell cursor from one cell to another; row 0 is the bottom."""
    (r, c), (tr, tc) = cursor, target
    return (["Up"] * (tr - r) + ["Down"] * (r - tr) + ["Right"] * (tc - c) + ["Left"] * (c - tc))


def cursor_shown(game, cell):
    """The cursor's white corner, two pixels inside the cell's left edge, five up."""
    view, (row, col) = game.view, cell
    x = view.x0 + col * view.cell + 2
    y = view.y0 + view.height - 1 - (row * view.cell + 5)
    return near(game.screen.grab().pixel(x, y), game.colours[-2], 8)


def red_turn_by_keys(game, cells, cursor, move, what):
    """Plays red's move with the arrows and Space/Enter; returns the board after the reply,
    the dialog (or None) and where the cursor stands."""
    source, target = move
    press(game, *cursor_keys(cursor, source), "space", *cursor_keys(source, target), "Return")
    after, over = after_move(cells, RED, source, target)
    candidates = [(after, over)]
    if not over:
        candidates += [after_move(after, GREEN, s, t) for s, t in moves(after, GREEN)]
    shown, dialog = game.await_position(candidates, f"red's move {source} to {target} by keys")
    log(f"{what} {move} by keys shown:\n" + show(after))
    if not over:
        shown, dialog = game.await_reply(after, shown, dialog)
        log("green replied:\n" + show(shown))
    return shown, dialog, target


def keyboard_game(game):
    """Two of red's moves with the keyboard alone, then Ctrl+Z takes the second one back."""
    game.find_board(7, 7)
    start, _ = game.look()
    if count(start, RED) != 2 or count(start, GREEN) != 2:
        raise Failure("the start position is not the standard one:\n" + show(start))
    main = game.screen.window("Zymora")
    if main is None:
        raise Failure("the main window is not on the screen")
    # The pointer rests on the red panel, away from the board, so that any focus that follows
    # the pointer is the main window's.
    game.screen.xdotool("mousemove", main[0] + main[2] // 10, main[1] + main[3] // 2)
    if cursor_shown(game, CURSOR_START):
        raise Failure("the cell cursor shows before any key was pressed")
    cursor = CURSOR_START
    press(game, "Down")
    cursor = (cursor[0] - 1, cursor[1])
    deadline = time.monotonic() + WAIT_SECONDS
    while not cursor_shown(game, cursor):
        if time.monotonic() > deadline:
            raise Failure("no cell cursor after the first arrow key")
        time.sleep(0.2)

    cells, dialog, cursor = red_turn_by_keys(game, start, cursor, ((0, 6), (1, 5)), "a grow from (0, 6) to (1, 5)")
    if dialog:
        raise Failure("the game ended after one move")
    before_second = cells
    cells, dialog, cursor = red_turn_by_keys(game, cells, cursor, pick_move(cells, "best"), "a second move")
    if dialog:
        raise Failure("the game ended after two moves")
    game.screen.grab(os.path.join(game.shots_dir, "keys-before-take-back.png"))
    press(game, "ctrl+z")
    game.await_position([(before_second, False)], "Ctrl+Z")
    log("Ctrl+Z took back red's second move and green's reply:\n" + show(before_second))
    game.screen.grab(os.path.join(game.shots_dir, "keys-after-take-back.png"))


# --- moves that unfold, Escape during a drag, the pause ----------------------------------

def read_or_none(game, shot):
    """The cells a screenshot shows, or None when a cell shows something between colours."""
    try:
        return game.view.read(shot)
    except Failure:
        return None


def save_shot(shot, path):
    """A screenshot as a PNG, written here."""
    rows = b"".join(b"\0" + shot.data[3 * shot.width * y:3 * shot.width * (y + 1)] for y in range(shot.height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", shot.width, shot.height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows))
                  + chunk(b"IEND", b""))


def board_pixels(game, shot):
    """The board's own pixels in a screenshot, for comparing two of them."""
    view = game.view
    width = 3 * view.cell * view.cols
    return b"".join(shot.data[3 * (y * shot.width + view.x0):3 * (y * shot.width + view.x0) + width]
                    for y in range(view.y0, view.y0 + view.height))


def held_shown(game, cell):
    """The yellow box of a held piece, in the cell's lower-left corner that no disc reaches."""
    view, (row, col) = game.view, cell
    x = view.x0 + col * view.cell + 7
    y = view.y0 + view.height - 1 - (row * view.cell + 7)
    return near(game.screen.grab().pixel(x, y), game.colours[6], 8)


def escape_lets_go(game, start):
    source, target = (0, 6), (1, 5)
    scr = game.screen
    scr.xdotool("mousemove", *game.view.centre(*source))
    time.sleep(0.15)
    scr.xdotool("mousedown", 1)
    time.sleep(0.15)
    scr.xdotool("mousemove", *game.view.centre(*target))
    time.sleep(0.3)
    if not held_shown(game, source):
        raise Failure("a piece taken up with the mouse does not show as held")
    scr.xdotool("key", "Escape")
    time.sleep(0.3)
    if held_shown(game, source):
        raise Failure("Escape did not let go of the dragged piece")
    scr.xdotool("mouseup", 1)
    time.sleep(0.5)
    cells, _ = game.look()
    if cells != start:
        raise Failure("the release after Escape played a move:\n" + show(cells))
    log("Escape let go of a dragged piece; the release played nothing")


def computer_move_unfolds(game, start, tries=3):
    """Screenshots from red's move until green's reply rests: one at least shows the reply
    between the two boards. A screenshot takes a good part of the unfolding's 0.3 s on a busy
    machine, so a try that caught no frame of it takes the move back and plays it again."""
    for name in os.listdir(game.shots_dir):
        if name.startswith("reply-"):
            os.remove(os.path.join(game.shots_dir, name))
    for attempt in range(1, tries + 1):
        between = reply_screenshots(game, start)
        log(f"try {attempt}: {len(between)} screenshots of green's reply between the two boards")
        if between:
            return
        if attempt < tries:
            game.screen.xdotool("key", "BackSpace")
            deadline = time.monotonic() + WAIT_SECONDS
            while game.look()[0] != start:
                if time.monotonic() > deadline:
                    raise Failure("Backspace did not take red's move and green's reply back")
                time.sleep(0.2)
    raise Failure("no screenshot shows green's reply between the two boards")


def reply_screenshots(game, start):
    """Red's move, then screenshots until green's reply rests; those showing the reply between
    the two boards (saved, with the boards before and at rest)."""
    source, target = (0, 6), (1, 5)
    after, _ = after_move(start, RED, source, target)
    replies = [after_move(after, GREEN, s, t)[0] for s, t in moves(after, GREEN)]
    game.screen.drag(game.view.centre(*source), game.view.centre(*target))
    shots = []
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        shot = game.screen.grab()
        cells = read_or_none(game, shot)
        shots.append((shot, cells, board_pixels(game, shot)))
        # At rest: a reply read from the cells, and the same pixels three times in a row.
        if cells in replies and len(shots) >= 3 and shots[-3][2] == shots[-2][2] == shots[-1][2]:
            break
    else:
        raise Failure("green's reply never came to rest")
    rest = shots[-1][2]
    before = [i for i, (_, cells, _) in enumerate(shots) if cells == after]
    if not before:
        raise Failure("red's move was never seen before the reply")
    last_before = before[-1]
    before_pixels = shots[last_before][2]
    between = [shot for shot, _, pixels in shots[last_before + 1:] if pixels not in (before_pixels, rest)]
    for i, shot in enumerate(between):
        save_shot(shot, os.path.join(game.shots_dir, f"reply-unfolding-{i + 1}.png"))
    save_shot(shots[last_before][0], os.path.join(game.shots_dir, "reply-before.png"))
    save_shot(shots[-1][0], os.path.join(game.shots_dir, "reply-at-rest.png"))
    return between


def click_options(game, choices):
    """Opens the options dialog and clicks the given points (dialog units), then OK."""
    x, y, w, h = open_options(game)
    for dx, dy in choices + [(70, 12)]:
        game.screen.click((x + round(dx * w / 290), y + h - 1 - round(dy * h / 130)))
    time.sleep(0.5)


def pause_and_resume(game):
    """Computer against computer: P stops the play and says so, S lets one move through, P
    again goes on."""
    click_options(game, [(229, 100), (229, 60)])      # red and green: Computer
    game.find_board(7, 7)
    main = game.screen.window("Zymora")
    game.screen.xdotool("mousemove", main[0] + main[2] // 10, main[1] + main[3] // 2)
    time.sleep(1.5)                                    # a few moves
    game.screen.xdotool("key", "p")
    time.sleep(1.0)                                    # a move found before the key may show
    paused, _ = game.look()
    time.sleep(2.0)
    still, _ = game.look()
    if still != paused:
        raise Failure("the computers went on playing while paused")
    game.screen.grab(os.path.join(game.shots_dir, "paused.png"))
    game.screen.xdotool("key", "s")
    time.sleep(1.5)
    stepped, _ = game.look()
    if stepped == paused:
        raise Failure("S let no move through")
    time.sleep(1.5)
    if game.look()[0] != stepped:
        raise Failure("S let more than one move through")
    game.screen.xdotool("key", "p")
    deadline = time.monotonic() + WAIT_SECONDS
    while game.look()[0] == stepped:
        if time.monotonic() > deadline:
            raise Failure("the play did not resume")
        time.sleep(0.3)
    log("computer against computer paused, stepped once and resumed")


def unfold_game(game):
    game.find_board(7, 7)
    start, _ = game.look()
    main = game.screen.window("Zymora")
    if main is None:
        raise Failure("the main window is not on the screen")
    escape_lets_go(game, start)
    computer_move_unfolds(game, start)
    pause_and_resume(game)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zymora", required=True)
    parser.add_argument("--cli", required=True, help="zymora-cli, which knows the rules")
    parser.add_argument("--source", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--mode", choices=("mouse", "keys", "unfold"), default="mouse",
                        help="mouse: the whole game with the pointer; keys: moves and a take-back with the keyboard;"
                             " unfold: a computer move unfolding, Escape during a drag, the pause")
    args = parser.parse_args()
    global CLI
    CLI = os.path.abspath(args.cli)
    os.makedirs(args.out, exist_ok=True)

    if not have_tools(("xdotool", "import", "xdpyinfo")):
        return 1
    xserver, display, why = start_x_server()
    if xserver is None:
        print(f"SKIP: no X server could be started ({why})")
        return SKIP
    game_proc = None
    try:
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        game_proc = subprocess.Popen([os.path.abspath(args.zymora)], cwd=os.path.join(args.source, "dialogs"),
                                     env=env)
        screen = Screen(display)
        game = Game(screen, read_colours(args.source), args.out)
        if args.mode == "keys":
            keyboard_game(game)
        elif args.mode == "unfold":
            unfold_game(game)
        else:
            first_moves(game)
            set_small_board(game)
            play_to_the_end(game)
        if game_proc.poll() is not None:
            raise Failure(f"the game ended by itself with status {game_proc.returncode}")
        if args.mode == "mouse":
            quit_game(game, game_proc)
        log(f"PASS; screenshots in {args.out}")
        return 0
    except Failure as failure:
        print(f"FAIL: {failure}")
        try:
            Screen(display).grab(os.path.join(args.out, "failure.png"))
        except subprocess.CalledProcessError:
            pass
        return 1
    finally:
        stop_game(game_proc)
        stop_x_server(xserver)


if __name__ == "__main__":
    sys.exit(main())
