#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Zymora and runs every test, installing what is missing first. Each tree is a preset of
# CMakePresets.json: ci, the main build with warnings as errors and the whole suite; package,
# the install and the Debian package built and checked (a labelled test of the main build);
# asan, the suite but the end-to-end runs and the benchmarks under AddressSanitizer and
# UndefinedBehaviorSanitizer; tsan, the concurrency tests under ThreadSanitizer; fuzz, a short
# run of each fuzz target.
#
# Once the main build is done, two jobs start in the background at the lowest priority while
# the main tests run: the asan tree's build; the tsan tree's and then the fuzz tree's. Once the
# main tests are over, the package check (its two package builds need no other tree) runs in
# the background beside the sanitizers' suites. They take the cores the tests leave idle and
# never the ones a test needs; each tree's tests wait for its build's job.
#
# Every core is used unless CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL say otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

current=""
stage_start=$SECONDS
stage() {
  if [ -n "$current" ]; then printf '(%s: %d s)\n' "$current" $((SECONDS - stage_start)); fi
  current="$*" stage_start=$SECONDS
  printf '\n=== %s ===\n' "$current"
}
background=()
finish() {
  status=$?
  for pid in "${background[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  if [ "$status" -ne 0 ]; then printf '\n=== FAILED in stage: %s ===\n' "$current" >&2; fi
}
trap finish EXIT

# build PRESET...: configures and builds each preset's tree in turn at the lowest priority, the
# output in build-logs/PRESET.log.
build() {
  local preset
  for preset; do
    { cmake --preset "$preset" && nice -n 19 cmake --build --preset "$preset"; } >"build-logs/$preset.log" 2>&1
  done
}

# after JOB LOG...: waits for a background job; if it failed, shows the end of its logs.
after() {
  local job=$1
  shift
  wait "$job" && return 0
  tail -n 40 "$@" >&2
  return 1
}

stage "build (warnings are errors)"
cmake --preset ci >/dev/null
cmake --build --preset ci

rm -rf build-logs
mkdir build-logs
set -m      # each background job gets a process group of its own, ended with this script
build asan </dev/null &
asan=$!
build tsan fuzz </dev/null &
tsan_fuzz=$!
set +m
background=("$asan" "$tsan_fuzz")

stage "tests"
ctest --preset ci

# The package check reads build/ while the sanitizers' suites run in their own trees; never
# beside another ctest of build/, which writes the same test lists as it starts.
set -m
nice -n 19 ctest --preset package </dev/null >build-logs/package.log 2>&1 &
package=$!
set +m
background+=("$package")

stage "AddressSanitizer + UndefinedBehaviorSanitizer"
after "$asan" build-logs/asan.log
ctest --preset asan

stage "ThreadSanitizer (concurrency tests)"
after "$tsan_fuzz" build-logs/tsan.log build-logs/fuzz.log
ctest --preset tsan

stage "fuzz targets (clang, libFuzzer)"
ctest --preset fuzz

stage "install, desktop files and the Debian package"
package_status=0
wait "$package" || package_status=$?
cat build-logs/package.log
[ "$package_status" -eq 0 ]

stage "all tests passed"
printf 'in %d s\n' "$SECONDS"
