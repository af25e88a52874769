#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# UnderWeston.sh TEST_PROGRAM GAME: starts weston with its headless backend on a socket of its
# own, runs the Wayland test program there, then starts the game itself and checks that it is
# still running, silent, after a few seconds. Fails on any warning the two write.
set -euo pipefail
test_program=$1
game=$2
command -v weston >/dev/null || { echo "SKIP: weston is not installed (tools/deps.sh installs it)"; exit 77; }

runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=wayland-zymora \
  --width=1024 --height=768 --idle-time=0 --shell=desktop-shell.so >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$runtime/wayland-zymora" ] && break
  sleep 0.1
done
[ -S "$runtime/wayland-zymora" ] || { echo "FAIL: weston did not start"; cat "$runtime/weston.log"; exit 1; }

export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-zymora QT_QPA_PLATFORM=wayland
unset DISPLAY
status=0
"$test_program" 2>"$runtime/test.err" || status=$?
if [ "$status" -ne 0 ]; then
  echo "FAIL: the test program ended with status $status:"; head -40 "$runtime/test.err"; exit 1
fi
if [ -s "$runtime/test.err" ]; then
  echo "FAIL: the test program wrote warnings:"; head -20 "$runtime/test.err"; exit 1
fi

"$game" 2>"$runtime/game.err" &
game_pid=$!
sleep 3
kill -0 "$game_pid" 2>/dev/null || { echo "FAIL: the game ended by itself:"; cat "$runtime/game.err"; exit 1; }
if [ -s "$runtime/game.err" ]; then
  echo "FAIL: the game wrote warnings:"; head -20 "$runtime/game.err"; exit 1
fi
echo "PASS: the game runs under weston"
