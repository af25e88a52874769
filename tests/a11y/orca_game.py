#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game played by ear with the screen reader Orca, as a blind player plays it: Xvfb with
openbox, a D-Bus session of its own (run this under dbus-run-session) and its accessibility bus,
speech-dispatcher with its dummy module, and Orca with a preferences folder of its own whose
debug log is line-buffered. Keys go in with xdotool; what Orca spoke is read from its log.

Checks what was spoken and in which order: the start, a cursor move (Down says the cell alone),
taking up and dropping a piece, the person's move and the computer's reply each spoken once,
the score key, the hint, a take-back, the keys after closing Options with Escape, the help,
the menu bar and the About box's version line, and a short game between two computers to its
spoken result and its box, and a new game. Prints each step's spoken lines with the time from
the key to the first of them; times are printed, never asserted."""
import argparse
import datetime
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import xsession  # noqa: E402

# Generous: the machine may be busy with the whole suite.
WAIT = 30.0
failures = []
# A spoken line, its voice after it; the echo of a key (a space before the voice) is left out.
SPOKEN = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'(?:\{.*\}| voice=\S*\{.*\})?$")


def on_alarm(signum, frame):
    raise TimeoutError("the test took too long")


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def seconds_of_day(h, m, s):
    return int(h) * 3600 + int(m) * 60 + float(s)


def now():
    t = datetime.datetime.now()
    return t.hour * 3600 + t.minute * 60 + t.second + t.microsecond / 1e6


class Speech:
    """What Orca spoke, read from its debug log as it grows: (time of day, text) in order."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = ""
        self.lines = []

    def read(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                f.seek(self.offset)
                data = f.read()
                self.offset = f.tell()
        except FileNotFoundError:
            return
        data = self.partial + data
        *complete, self.partial = data.split("\n")
        for line in complete:
            m = SPOKEN.match(line)
            if m:
                self.lines.append((seconds_of_day(*m.group(1, 2, 3)), m.group(4)))

    def wait_for(self, predicate, since, seconds=WAIT):
        """The first spoken line from index since on that predicate accepts, waiting for it:
        (index, time, text), or None."""
        deadline = time.monotonic() + seconds
        while True:
            self.read()
            for i in range(since, len(self.lines)):
                if predicate(self.lines[i][1]):
                    return i, self.lines[i][0], self.lines[i][1]
            if time.monotonic() > deadline:
                return None
            time.sleep(0.05)


class Session:
    """Keys pressed and the speech that followed each."""

    def __init__(self, speech, env):
        self.speech = speech
        self.env = env
        self.mark = 0          # the first spoken line not yet looked at
        self.times = []        # (what, ms from key to speech)

    def key(self, name):
        self.speech.read()
        start = len(self.speech.lines)
        pressed = now()
        subprocess.run(["xdotool", "key", name], env=self.env, check=True)
        return start, pressed

    def expect(self, name, predicate, what, timed=True):
        """Presses the key and waits for a spoken line that predicate accepts; gives its index."""
        start, pressed = self.key(name)
        found = self.speech.wait_for(predicate, start)
        heard = [t for _, t in self.speech.lines[start:(found[0] + 1 if found else None)]]
        lag = f"{(found[1] - pressed) * 1000:.0f} ms" if found else "never"
        print(f"  [{name}] {heard} ({lag})", flush=True)
        check(found is not None, what)
        if found and timed:
            self.times.append((what, (found[1] - pressed) * 1000))
        self.mark = found[0] + 1 if found else len(self.speech.lines)
        return found

    def said_between(self, first, last):
        return [t for _, t in self.speech.lines[first:last]]


def start_logged(cmd, log, env):
    return subprocess.Popen(cmd, env=env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)


def stop(proc):
    if proc is None or proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(5)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def other_orcas():
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], stdout=subprocess.PIPE, text=True)
    return found.stdout.split()


def prepare_home(home, prefs):
    """speech-dispatcher with its dummy module; Orca's log made line-buffered from its own
    customizations, so that it can be read while Orca runs."""
    conf = os.path.join(home, ".config", "speech-dispatcher")
    os.makedirs(conf)
    with open(os.path.join(conf, "speechd.conf"), "w") as f:
        f.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\nAudioOutputMethod "libao"\n')
    os.makedirs(prefs)
    with open(os.path.join(prefs, "orca-customizations.py"), "w") as f:
        f.write("import orca.debug\ntry:\n    orca.debug.debugFile.reconfigure(line_buffering=True)\n"
                "except Exception:\n    pass\n")


def play(session):
    S = session
    sp = S.speech
    # The start: the board's size, players and turn, then the cursor's cell.
    start = sp.wait_for(lambda t: t.startswith("Board, 7 by 7; red played by a person, green played by the "
                                                "computer; red to move"), 0)
    check(start is not None, "at the start Orca says the board's size, who plays each side and whose turn it is")
    if start:
        cell = sp.wait_for(lambda t: t == "d4, empty.", start[0])
        check(cell is not None, "at the start the focus is on the cursor's cell, d4")
    print(f"  [start] {[t for _, t in sp.lines]}", flush=True)

    S.expect("Right", lambda t: t == "e4, empty.", "Right says the next cell")
    before = S.mark
    found = S.expect("Down", lambda t: t == "e3, empty.", "Down says the cell below")
    if found:
        row = [t for t in S.said_between(before, found[0] + 1) if re.match(r"^[a-g]3, ", t)]
        check(row == ["e3, empty."], f"Down says that cell first and alone, not its row ({row})")
    S.expect("Down", lambda t: t == "e2, empty.", "the cursor goes on down")
    S.expect("Down", lambda t: t == "e1, empty.", "to the bottom row")
    S.expect("Down", lambda t: t == "e1, empty: edge of the board.", "an arrow at the edge says so")
    S.expect("Right", lambda t: t == "f1, empty.", "Right on the bottom row")
    S.expect("Right", lambda t: t == "g1, red.", "the red piece in the corner")
    S.expect("space", lambda t: t == "g1, red, taken up.", "Space takes the piece up, and says so")
    S.expect("Escape", lambda t: t == "g1, red, put down.", "Escape puts it down, and says so")
    S.expect("space", lambda t: t == "g1, red, taken up.", "taken up again")
    S.expect("Up", lambda t: t == "g2, empty, red can grow here.", "a target says what the piece can do there")
    S.expect("Left", lambda t: t == "f2, empty, red can grow here.", "another target")

    move = "red grew to f2, no piece changed colour; red 3 pieces, green 2 pieces."
    mine = S.expect("space", lambda t: t == move, "the person's move is spoken when it is played")
    reply = sp.wait_for(lambda t: t.startswith("green ") and "; red 3 pieces, green 3 pieces." in t,
                        mine[0] if mine else 0)
    check(reply is not None, "the computer's reply is spoken, with the counts")
    if reply:
        print(f"  [reply] {reply[2]} ({(reply[1] - mine[1]) * 1000:.0f} ms after the person's move was spoken)",
              flush=True)
        check(not mine or mine[0] < reply[0], "the person's move is spoken before the computer's reply")
    S.mark = reply[0] + 1 if reply else S.mark

    S.expect("t", lambda t: t == "red 3 pieces, green 3 pieces; red to move.", "T says the counts and whose turn it is")
    S.expect("l", lambda t: t.startswith("Last move: green "), "L says the last move")
    S.expect("h", lambda t: t.startswith("Hint: red can "), "H speaks the hint")
    S.expect("BackSpace", lambda t: t == "Move taken back: red 2 pieces, green 2 pieces; red to move.",
             "a take-back is spoken with the counts and the turn")

    S.expect("alt+o", lambda t: t == "Game Options dialog.", "Alt+O opens Options")
    S.expect("Escape", lambda t: t == "f2, empty.", "after Escape on Options the focus is back on the board's cell")
    S.expect("Right", lambda t: t == "g2, empty.", "the arrows work after Options")
    S.expect("t", lambda t: t == "red 2 pieces, green 2 pieces; red to move.", "and the board's keys")
    S.expect("F1", lambda t: t == "Welcome page tab.", "F1 opens the help on its first tab")
    S.expect("Down", lambda t: t == "Moves page tab.", "the arrows go from tab to tab")
    S.expect("Escape", lambda t: t == "g2, empty.", "after the help the focus is back on the board's cell")
    S.expect("F10", lambda t: t == "New Game.", "F10 opens the menu bar")
    S.expect("Escape", lambda t: t == "g2, empty.", "after the menu the focus is back on the board's cell")
    S.expect("alt+h", lambda t: t.startswith("Help"), "Alt+H opens the Help menu")
    S.expect("a", lambda t: re.fullmatch(r"version \d+\.\d+(\.\d+)?\.?", t) is not None,
             "the About box's version line is spoken")
    S.expect("Return", lambda t: t == "g2, empty.", "after About the focus is back on the board's cell")

    # Nothing said twice: the moves once each, however the focus went since.
    sp.read()
    said = [t for _, t in sp.lines]
    check(said.count(move) == 1, f"the person's move was spoken once ({said.count(move)} times)")
    if reply:
        check(said.count(reply[2]) == 1, f"the computer's reply was spoken once ({said.count(reply[2])} times)")


def play_to_the_end(session):
    """Options: easy, 5 by 5, the computer playing both sides; the game plays itself out."""
    S = session
    sp = S.speech
    S.expect("alt+o", lambda t: t == "OK push button.", "Options again")
    for key, heard in [("Tab", "Cancel push button."), ("Tab", "2 - Normal."), ("Up", "1 - Easy."),
                       ("Tab", "Width 7 spin button."), ("Down", "6"), ("Down", "5"),
                       ("Tab", "Height 7 spin button."), ("Down", "6"), ("Down", "5"),
                       ("Tab", "Standard."), ("Tab", "Human."), ("Down", "Computer."),
                       ("Tab", "Computer."), ("Tab", "OK push button.")]:
        S.expect(key, lambda t, heard=heard: t == heard, f"Options by ear: {key} says {heard!r}", timed=False)
    start, _ = S.key("Return")
    end = sp.wait_for(lambda t: t.startswith("Game over, "), start, seconds=120)
    check(end is not None, "the end of the game is spoken")
    if not end:
        return
    said = S.said_between(start, end[0] + 1)
    moves = [t for t in said if re.match(r"^(red|green) (grew to|jumped from) ", t)]
    print(f"  [the game] {len(moves)} moves spoken, the last: {moves[-1] if moves else None!r}; then {end[2]!r}",
          flush=True)
    check(len(moves) >= 2, "every move of the game is spoken")
    check(bool(moves) and said.index(moves[-1]) < said.index(end[2]), "the game's last move is spoken before its end")
    check(re.match(r"^Game over, (red wins|green wins|tie); red \d+ pieces?, green \d+ pieces?\.$", end[2]) is not None,
          f"the end says the result and the final counts ({end[2]!r})")
    box = sp.wait_for(lambda t: t.startswith("Game Over dialog"), end[0])
    check(box is not None, "then the Game Over box is spoken")
    counts = sp.wait_for(lambda t: re.match(r"^red \d+ pieces?, green \d+ pieces?\.$", t) is not None,
                         box[0] if box else end[0])
    check(counts is not None, "the box says the final counts after its text")
    print(f"  [the end] {S.said_between(end[0], (counts[0] if counts else end[0]) + 1)}", flush=True)
    S.expect("Return", lambda t: t.startswith("Board, 5 by 5; red played by the computer, green played by the "
                                              "computer; game over, "),
             "after the box the focus is back on the board, which says the result")
    S.expect("ctrl+n", lambda t: t.startswith("New game: Board, 5 by 5; red played by the computer"),
             "a new game is spoken")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zymora", required=True)
    parser.add_argument("--source", required=True)
    args = parser.parse_args()
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        print("FAIL: no D-Bus session (run under dbus-run-session)")
        return 1
    if not xsession.have_tools(["orca", "speech-dispatcher", "openbox", "xdotool", "Xvfb"]):
        return 1
    # One Orca runs per user: wait for one that another run started to end.
    deadline = time.monotonic() + 120
    while other_orcas() and time.monotonic() < deadline:
        time.sleep(1)
    if other_orcas():
        print(f"FAIL: another Orca of this user is running (pids {other_orcas()}); one runs at a time")
        return 1
    signal.signal(signal.SIGALRM, on_alarm)
    signal.alarm(400)
    work = tempfile.mkdtemp(prefix="zymora-orca-")
    home, prefs, run = (os.path.join(work, d) for d in ("home", "prefs", "run"))
    os.makedirs(run, mode=0o700)
    prepare_home(home, prefs)
    server, display, why = xsession.start_x_server("1280x1024")
    if server is None:
        print("FAIL: " + why)
        return 1
    env = {k: v for k, v in os.environ.items() if not k.startswith(("LANGUAGE", "LC_", "QT_"))}
    env.update(DISPLAY=display, HOME=home, XDG_RUNTIME_DIR=run, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    env.pop("XDG_CONFIG_HOME", None)
    env.pop("XDG_DATA_HOME", None)
    subprocess.run(["dbus-update-activation-environment", "DISPLAY=" + display, "HOME=" + home,
                    "XDG_RUNTIME_DIR=" + run], env=env, check=False)
    procs = []
    log_path = os.path.join(work, "debug.out")
    game_env = dict(env, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    try:
        with open(os.path.join(work, "programs.log"), "w") as log:
            procs.append(start_logged(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], log, env))
            procs.append(start_logged(["openbox"], log, env))
            procs.append(start_logged(["orca", "-u", prefs, "--debug-file=" + log_path], log, env))
            speech = Speech(log_path)
            ready = speech.wait_for(lambda t: t == "Screen reader on.", 0, seconds=60)
            if not ready:
                print("FAIL: Orca did not start (its log: %s)" % log_path)
                return 1
            game = subprocess.Popen([os.path.abspath(args.zymora)], cwd=os.path.join(args.source, "dialogs"),
                                    env=game_env, stdout=log, stderr=subprocess.STDOUT)
            procs.append(game)
            if xsession.find_window(display, seconds=60) is None:
                print("FAIL: the game's window did not come")
                return 1
            session = Session(speech, env)
            play(session)
            play_to_the_end(session)
            print("\nTime from key to speech:")
            for what, ms in session.times:
                print(f"  {ms:6.0f} ms  {what}")
    except TimeoutError as e:
        failures.append(str(e))
    finally:
        signal.alarm(0)
        for proc in reversed(procs):
            stop(proc)
        # speech-dispatcher was spawned by Orca's speech client, inside this run's own folder.
        pid_file = os.path.join(run, "speech-dispatcher", "pid", "speech-dispatcher.pid")
        if os.path.exists(pid_file):
            try:
                os.kill(int(open(pid_file).read().strip()), signal.SIGTERM)
            except (ValueError, ProcessLookupError):
                pass
        xsession.stop_x_server(server)
        if failures:
            kept = os.path.join(os.environ.get("ORCA_TEST_OUT", tempfile.gettempdir()), "zymora-orca-failed")
            shutil.rmtree(kept, ignore_errors=True)
            shutil.copytree(work, kept, ignore=shutil.ignore_patterns("run"))
            print(f"Orca's log and the programs' output are kept in {kept}")
        shutil.rmtree(work, ignore_errors=True)
    print("FAILED: " + "; ".join(failures) if failures else "all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
