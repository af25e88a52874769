#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The X server goes away under a running game: the game must end on its own within a few
seconds, with a non-zero status (not a signal, so no core dump) and a line on standard error
that says the display is gone. Tried with the game idle after start-up and while it is still
starting up."""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tools"))
from xsession import find_window, start_x_server  # noqa: E402


def one_case(zymora, source, wait_for_start, delay):
    server, display, _ = start_x_server()
    if server is None:
        return "Xvfb did not start"
    env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=os.environ.get("TMPDIR", "/tmp"))
    env.pop("QT_QPA_PLATFORM", None)
    env.pop("WAYLAND_DISPLAY", None)
    game = subprocess.Popen([zymora], cwd=os.path.join(source, "dialogs"), env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        if wait_for_start and find_window(display, seconds=20) is None:
            if game.poll() is not None:
                return f"the game ended before its window appeared: {game.returncode}, {game.stderr.read()!r}"
            return "the main window never appeared"
        time.sleep(delay)
        server.send_signal(signal.SIGKILL)
        server.wait()
        try:
            status = game.wait(timeout=15)
        except subprocess.TimeoutExpired:
            return "the game still runs 15 s after the X server died"
        err = game.stderr.read()
        if status <= 0:
            return f"status {status} (a negative status is a signal), stderr: {err!r}"
        if "X11" not in err and "display" not in err:
            return f"nothing on standard error says the display went away: {err!r}"
        return None
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
        if server.poll() is None:
            server.kill()
            server.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zymora", required=True)
    parser.add_argument("--source", required=True)
    args = parser.parse_args()
    if shutil.which("Xvfb") is None:
        print("SKIP: Xvfb is not installed")
        return 77
    failures = []
    for name, wait_for_start, delay in (("idle", True, 0.5), ("starting", False, 0.3), ("just shown", True, 0.0)):
        problem = one_case(args.zymora, args.source, wait_for_start, delay)
        print(f"{name}: {problem or 'ended cleanly'}", flush=True)
        if problem:
            failures.append(name)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
