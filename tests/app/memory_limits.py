#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game started under a table of address-space limits (ulimit -v), on Xvfb and offscreen:
each start either ends with the one out-of-memory line and status 1, or runs; never a signal,
never the line twice, never the display blamed. The limits are counted from the least that
the program's libraries load in, so the table fits any machine. Fontconfig's cache is kept in
a folder of the test's own: a library that runs out of memory while it rewrites its cache
must not leave empty caches for the whole machine (the test may run as root)."""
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
# Over the least that the libraries load in, in MB: every few MB up to the room the start-up
# asks for (64 MB more than the program has mapped when its windows start, about 1 MB over the
# least), a few around that edge, and some where the game runs.
STEPS_MB = [0, 1, 2, 3, 4, 6, 8, 10, 12, 16, 20, 24, 28, 32, 36, 40, 48, 56, 60, 62, 63, 64, 65, 66, 68, 80]
RUN_SECONDS = 1.5   # a start that gets this far has its windows up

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


def start(game, env, limit_kb, args=(), seconds=RUN_SECONDS):
    """The program under the limit: (status or None if it still ran at the end, signal or 0,
    the lines of standard error that are the program's)."""
    def limited():
        resource.setrlimit(resource.RLIMIT_AS, (limit_kb * 1024, resource.RLIM_INFINITY))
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


def least_limit(game, env):
    """The least limit (kB, within 256 kB) under which the libraries load: --version answers."""
    low, high = 8 * 1024, 1024 * 1024
    if start(game, env, high, ["--version"], seconds=10)[0] != 0:
        return None
    while high - low > 256:
        middle = (low + high) // 2
        if start(game, env, middle, ["--version"], seconds=10)[0] == 0:
            high = middle
        else:
            low = middle
    return high


def table(game, env, platform):
    base = least_limit(game, env)
    check(base is not None, f"{platform}: the game answers --version under some limit")
    if base is None:
        return
    print(f"{platform}: the libraries load from {base} kB")
    ran = 0
    for step in STEPS_MB:
        limit = base + step * 1024
        status, sig, lines = start(game, env, limit)
        said = f"{platform} at {limit} kB (+{step} MB): status {status}, signal {sig}, {lines}"
        if status is None:
            ran += 1
            check(not lines, said + ": runs, saying nothing")
        else:
            check(sig == 0 and status == 1 and lines == [OUT_OF_MEMORY], said + ": the out-of-memory line once")
    check(ran >= 1, f"{platform}: the game runs under the larger limits of the table ({ran} of {len(STEPS_MB)})")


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
        table(game, dict(base_env, QT_QPA_PLATFORM="offscreen"), "offscreen")
        server, display, why = xsession.start_x_server()
        if server is None:
            check(False, "Xvfb starts: " + why)
        else:
            table(game, dict(base_env, QT_QPA_PLATFORM="xcb", DISPLAY=display), "Xvfb")
    finally:
        if server is not None:
            xsession.stop_x_server(server)
        shutil.rmtree(folder, ignore_errors=True)
    print("FAILED: " + "; ".join(failures) if failures else "all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
