#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The long soak, a command of its own (tools/test.sh runs a short one): the whole game
# offscreen, computer against computer, with a user's events fired at random moments, under
# AddressSanitizer and UndefinedBehaviorSanitizer, then a shorter run under ThreadSanitizer.
# Prints each run's figures and the sanitizer reports it met; fails if any run failed.
# ThreadSanitizer's own memory grows by about 100 MB a second of play (in its mappings, not in
# the game's heap: the plain and AddressSanitizer runs stay flat), so its run is short.
#
#   tools/soak.sh [GAMES [TSAN_GAMES [SEED]]]   (defaults: 1000, 10, from the clock)
set -euo pipefail
cd "$(dirname "$0")/.."
games=${1:-1000}
tsan_games=${2:-10}
seed=${3:-$(date +%s)}
tools/deps.sh

jobs=$(nproc)
logs=$(mktemp -d)
failed=0

# soak PRESET GAMES: builds the soak under the preset and runs it, its error output kept.
soak() {
  local preset=$1 count=$2 log="$logs/$1.log"
  printf '\n=== soak under %s: %s games, seed %s ===\n' "$preset" "$count" "$seed"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs" --target zymora-test-soak
  local status=0
  # The program carries its sanitizers' options (cmake/SanitizerOptions.cpp).
  (cd dialogs && QT_QPA_PLATFORM=offscreen \
     "../build-$preset/zymora-test-soak" --games "$count" --minutes 60 --seed "$seed" 2>"$log") || status=$?
  # The offscreen platform's remarks are not ours; anything else on standard error is shown.
  grep -v -e '^This plugin does not support' -e '^QStandardPaths:' "$log" || true
  local reports
  reports=$(grep -c -E '^(==[0-9]+==ERROR: |WARNING: ThreadSanitizer|.*runtime error: )' "$log" || true)
  printf 'soak under %s: status %s, %s sanitizer reports\n' "$preset" "$status" "$reports"
  if [ "$status" -ne 0 ] || [ "$reports" -ne 0 ]; then failed=1; fi
}

soak asan "$games"
soak tsan "$tsan_games"
rm -rf "$logs"
exit "$failed"
