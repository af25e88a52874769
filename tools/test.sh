#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Zymora and runs every test, installing what is missing first. Each tree is a workflow
# preset of CMakePresets.json (configure, build, test): ci, the main build with warnings as
# errors and the whole suite; asan, the suite but the end-to-end runs and the benchmarks under
# AddressSanitizer and UndefinedBehaviorSanitizer; tsan, the concurrency tests under
# ThreadSanitizer; fuzz, a short run of each fuzz target. After the main suite, a staging install
# with its desktop files checked and the Debian package built and checked.
#
# Once the main build is done, the other trees are built one after the other in the background at
# the lowest priority while the main tests run: they take the cores the tests leave idle and
# never the ones a test needs, and their workflows then find them built.
#
# Every core is used unless CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL say otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
# The suite checks the program's own English texts; the translation tests ask for their language.
unset LANGUAGE
export LC_ALL=C.UTF-8

current=""
background=""
stage_start=$SECONDS
stage() {
  if [ -n "$current" ]; then printf '(%s: %d s)\n' "$current" $((SECONDS - stage_start)); fi
  current="$*" stage_start=$SECONDS
  printf '\n=== %s ===\n' "$current"
}
finish() {
  status=$?
  if [ -n "$background" ]; then kill -- "-$background" 2>/dev/null || true; fi
  if [ "$status" -ne 0 ]; then printf '\n=== FAILED in stage: %s ===\n' "$current" >&2; fi
}
trap finish EXIT

# prebuild PRESET...: configures and builds each preset's tree in turn, at the lowest priority;
# the output goes to build-logs/PRESET.log, and build-logs/PRESET.over says it is over. A
# failure shows again in the preset's workflow.
prebuild() {
  local preset
  for preset; do
    { cmake --preset "$preset" && nice -n 19 cmake --build --preset "$preset"; } \
      >"build-logs/$preset.log" 2>&1 || true
    touch "build-logs/$preset.over"
  done
}

# workflow PRESET: the preset's workflow, once its background build is over.
workflow() {
  while [ ! -f "build-logs/$1.over" ] && kill -0 "$background" 2>/dev/null; do sleep 1; done
  cmake --workflow --preset "$1"
}

stage "build (warnings are errors)"
cmake --preset ci >/dev/null
cmake --build --preset ci

rm -rf build-logs
mkdir build-logs
set -m      # the background builds get a process group of their own, ended with this script
prebuild asan tsan fuzz </dev/null &
background=$!
set +m

stage "tests"
cmake --workflow --preset ci

stage "install, desktop files and the Debian package"
tests/install/check_install.sh build

stage "AddressSanitizer + UndefinedBehaviorSanitizer"
workflow asan

stage "ThreadSanitizer (concurrency tests)"
workflow tsan

stage "fuzz targets (clang, libFuzzer)"
workflow fuzz

stage "all tests passed"
printf 'in %d s\n' "$SECONDS"
