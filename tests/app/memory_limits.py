#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game started under a table of limits on its address space (ulimit -v) and on its data
(ulimit -d), on Xvfb and offscreen: each start either ends with the one out-of-memory line and
status 1, or runs; never a signal, never the line twice, never the display blamed. Where the
start-up's room ends, the one gives way to the other: below it the game says that memory ran
out, above it the game runs. The limits are counted from the least that the program's
libraries load in, so the table fits any machine. Fontconfig's cache is kept in a folder of the
test's own: a library that runs out of memory while it rewrites its cache must not leave empty
caches for the whole machine (the test may run as root)."""
import argparse
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import xsession  # noqa: E402

OUT_OF_MEMORY = "zymora: Memory Allocation Error (out of memory)"
RUN_SECONDS = 1.5   # a start that gets this far has its windows up


class Kind:
    """A limit: its resource, and the room the start-up asks for under it beyond what the
    program has mapped when its windows start (platform/startup/AddressSpace.h), which lies
    within a megabyte of the least that the libraries load in."""

    def __init__(self, name, resource_id, room_mb, steps_mb):
        self.name, self.resource, self.room_mb, self.steps_mb = name, resource_id, room_mb, steps_mb


# Over the least that the libraries load in, in MB: every few MB up to the room, a few around
# its edge, and some where the game runs.
KINDS = [
    Kind("ulimit -v", resource.RLIMIT_AS, 48,
         [0, 1, 2, 3, 4, 6, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 46, 47, 48, 49, 50, 51, 52, 56, 64]),
    Kind("ulimit -d", resource.RLIMIT_DATA, 44, [0, 1, 2, 4, 8, 16, 24, 32, 40, 42, 43, 44, 45, 46, 48, 56]),
]
EDGE_MB = 2   # where the start-up's room ends, seen from the least the libraries load in

# What the platforms say on their own, not the game.
REMARKS = ("This plugin does not support",)

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def private_fontconfig(folder):
    """An environment whose fontconfig reads the machine's fonts and caches but writes its
    own cache only into folder: the first cache folder it can write is the one it uses."""
    conf = os.path.join(folder, "fonts.conf")
    with open(conf, "w") as f:
        f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n<fontconfig>\n'
                f'  <cachedir>{folder}/fontconfig</cachedir>\n'
                '  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>\n</fontconfig>\n')
    runtime = os.path.join(folder, "runtime")
    os.mkdir(runtime, 0o700)
    return {"FONTCONFIG_FILE": conf, "XDG_CACHE_HOME": os.path.join(folder, "cache"), "XDG_RUNTIME_DIR": runtime}


def start(game, env, kind, limit_kb, args=(), seconds=RUN_SECONDS):
    """The program under the limit: (status or None if it still ran at the end, signal or 0,
    the lines of standard error that are the program's)."""
    def limited():
        resource.setrlimit(kind.resource, (limit_kb * 1024, resource.RLIM_INFINITY))
    proc = subprocess.Popen([game, *args], env=env, preexec_fn=limited, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, errors="replace")
    try:
        proc.wait(seconds)
        running = False
    except subprocess.TimeoutExpired:
        running = True
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    lines = [line for line in proc.stderr.read().splitlines() if not line.startswith(REMARKS)]
    proc.stderr.close()
    status = None if running else proc.returncode
    return status, (-status if status is not None and status < 0 else 0), lines


def least_limit(game, env, kind):
    """The least limit (kB, within 64 kB) under which the libraries load: --version answers."""
    low, high = 256, 1024 * 1024
    if start(game, env, kind, high, ["--version"], seconds=10)[0] != 0:
        return None
    while high - low > 64:
        middle = (low + high) // 2
        if start(game, env, kind, middle, ["--version"], seconds=10)[0] == 0:
            high = middle
        else:
            low = middle
    return high


def table(game, env, platform, kind):
    base = least_limit(game, env, kind)
    check(base is not None, f"{platform}, {kind.name}: the game answers --version under some limit")
    if base is None:
        return
    print(f"{platform}, {kind.name}: the libraries load from {base} kB")
    for step in kind.steps_mb:
        limit = base + step * 1024
        status, sig, lines = start(game, env, kind, limit)
        said = f"{platform}, {kind.name} {limit} kB (+{step} MB): status {status}, signal {sig}, {lines}"
        if status is None:
            check(not lines, said + ": runs, saying nothing")
        else:
            check(sig == 0 and status == 1 and lines == [OUT_OF_MEMORY], said + ": the out-of-memory line once")
        if step <= kind.room_mb - EDGE_MB:
            check(status is not None, said + ": without the start-up's room it does not run")
        elif step >= kind.room_mb + EDGE_MB:
            check(status is None, said + ": with the start-up's room it runs")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zymora", required=True)
    parser.add_argument("--source", required=True)
    args = parser.parse_args()
    game = os.path.abspath(args.zymora)
    folder = tempfile.mkdtemp(prefix="zymora-memory-")
    base_env = {k: v for k, v in os.environ.items() if k not in ("LANGUAGE", "DISPLAY", "WAYLAND_DISPLAY")}
    base_env.update(private_fontconfig(folder), LC_ALL="C.UTF-8", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="0")
    os.chdir(os.path.join(args.source, "dialogs"))
    server = None
    try:
        for kind in KINDS:
            table(game, dict(base_env, QT_QPA_PLATFORM="offscreen"), "offscreen", kind)
        server, display, why = xsession.start_x_server()
        if server is None:
            check(False, "Xvfb starts: " + why)
        else:
            for kind in KINDS:
                table(game, dict(base_env, QT_QPA_PLATFORM="xcb", DISPLAY=display), "Xvfb", kind)
    finally:
        if server is not None:
            xsession.stop_x_server(server)
        shutil.rmtree(folder, ignore_errors=True)
    print("FAILED: " + "; ".join(failures) if failures else "all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
