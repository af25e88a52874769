# SPDX-License-Identifier: GPL-3.0-or-later
"""A virtual X server for the scripts that run the game for real: the end-to-end tests, the
HiDPI and install checks and the README's screenshot."""
import os
import re
import shutil
import signal
import subprocess
import time


def read_colours(source_dir):
    """The screen colours of the colour indexes, from platform/Colours.h: {index: (r, g, b)}.
    Raises ValueError when the table cannot be read."""
    text = open(os.path.join(source_dir, "platform", "Colours.h"), encoding="utf-8").read()
    table = text[text.index("kColourTable"):]
    rows = re.findall(r"\{\s*(\d+),\s*(\d+),\s*(\d+)\s*\},\s*//\s*(-?\d+)", table)
    colours = {int(index): (int(r), int(g), int(b)) for r, g, b, index in rows}
    if len(colours) != 18:
        raise ValueError("could not read the colour table")
    return colours


def have_tools(tools):
    """Whether every one of the programs is on PATH; the first missing one is named in a FAIL line."""
    for tool in tools:
        if shutil.which(tool) is None:
            print(f"FAIL: {tool} is not installed (tools/deps.sh installs it)")
            return False
    return True


def start_x_server(size="1024x768"):
    """Starts Xvfb on a display number it picks itself (no race with other servers) and waits
    until it answers. Returns (process, ":N", None), or (None, None, why) when none could start.
    The server never resets: a reset, when the last client leaves (the probe that it answers, a
    game that ended), refuses for a moment the client that comes next."""
    if shutil.which("Xvfb") is None:
        return None, None, "Xvfb is not installed"
    read_end, write_end = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{size}x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    if not number.strip():
        proc.kill()
        why = proc.stderr.read().decode(errors="replace").strip()[-400:]
        proc.wait()
        return None, None, "Xvfb exited: " + why
    display = ":" + number.decode().strip()
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline:
        if subprocess.run(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0:
            return proc, display, None
        time.sleep(0.1)
    proc.kill()
    proc.wait()
    return None, None, "Xvfb did not accept connections"


def stop_x_server(proc):
    proc.terminate()
    proc.wait()


def stop_game(proc):
    """Asks a game still running to end as a desktop session would, and kills it after 5 s."""
    if proc is None or proc.poll() is not None:
        return
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(5)
    except subprocess.TimeoutExpired:
        proc.kill()


def find_window(display, name="^Zymora$", seconds=15.0):
    """The id of the first visible window whose name matches, once it is there; None after seconds."""
    env = dict(os.environ, DISPLAY=display)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], env=env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.1)
    return None
