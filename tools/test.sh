#!/usr/bin/env bash
# Builds Zymora and runs every test: the main build (warnings are errors), the whole suite,
# a staging install with its desktop files checked and the Debian package built and checked,
# the suite again under AddressSanitizer and UndefinedBehaviorSanitizer, the concurrency tests under
# ThreadSanitizer, and a short run of each fuzz target. Installs what is missing first.
#
# Once the main build is done, the sanitizer and fuzz trees are built one after the other in the
# background at the lowest priority, while the main tests run: they take the cores the tests
# leave idle and never the ones a test needs. Each tree builds only the programs its stage runs,
# as the main tree's tests name them; each stage then checks that it runs the same tests as the
# main tree chooses with the same labels, so that none is lost.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh

jobs=$(nproc)
current=""
background=""
stage_start=$SECONDS
stage() {
  if [ -n "$current" ]; then printf '(%s: %d s)\n' "$current" $((SECONDS - stage_start)); fi
  current="$*" stage_start=$SECONDS
  printf '\n=== %s ===\n' "$current"
}
fail() { echo "FAIL: $*" >&2; exit 1; }
finish() {
  status=$?
  if [ -n "$background" ]; then kill -- "-$background" 2>/dev/null || true; fi
  if [ "$status" -ne 0 ]; then printf '\n=== FAILED in stage: %s ===\n' "$current" >&2; fi
}
trap finish EXIT

# configure_and_build PRESET TARGET...: the tree of the preset, only those targets, at the lowest
# priority; the output goes to build-logs/PRESET.log and a line to build-logs/PRESET.done.
configure_and_build() {
  local preset=$1
  shift
  rm -f "build-logs/$preset.done"
  if cmake --preset "$preset" >"build-logs/$preset.log" 2>&1 &&
     nice -n 19 cmake --build --preset "$preset" -j "$jobs" --target "$@" >>"build-logs/$preset.log" 2>&1; then
    echo built >"build-logs/$preset.done"
  else
    echo failed >"build-logs/$preset.done"
    return 1
  fi
}

# await_build PRESET: waits for the background build of the preset, shows its log if it failed.
await_build() {
  local preset=$1
  while [ ! -f "build-logs/$preset.done" ]; do
    kill -0 "$background" 2>/dev/null || break
    sleep 1
  done
  if [ "$(cat "build-logs/$preset.done" 2>/dev/null)" != built ]; then
    cat "build-logs/$preset.log" >&2
    fail "the $preset build failed (its output is above, and in build-logs/$preset.log)"
  fi
  tail -n 1 "build-logs/$preset.log"
}

# same_tests TREE CTEST-OPTION...: the tree chooses the same tests as the main build does.
# ctest's "# GetParam() = ..." remark may show a parameter's bytes, which hold addresses: left out.
same_tests() {
  local tree=$1
  shift
  local names='/^ *Test *#[0-9]*: /!d; s/^ *Test *#[0-9]*: //; s/  # GetParam() = .*//; p'
  diff <(ctest --test-dir build -N "$@" | sed -n "$names" | sort) \
       <(ctest --test-dir "$tree" -N "$@" | sed -n "$names" | sort) \
    || fail "$tree does not hold the tests the main build chooses with $* (< main, > $tree)"
}

asan_tests=(-LE 'e2e|bench')
tsan_tests=(-L concurrency)

stage "build (warnings are errors)"
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"

listed=$(tools/test-targets.py build "${asan_tests[@]}")
readarray -t asan_targets <<<"$listed"
listed=$(tools/test-targets.py build "${tsan_tests[@]}")
readarray -t tsan_targets <<<"$listed"
mkdir -p build-logs
set -m      # the background builds get a process group of their own, ended with this script
{
  configure_and_build asan "${asan_targets[@]}" &&
  configure_and_build tsan "${tsan_targets[@]}" &&
  if [ -f tests/fuzz/CMakeLists.txt ]; then configure_and_build fuzz fuzzers; fi
} </dev/null &
background=$!
set +m

stage "tests"
ctest --test-dir build --output-on-failure -j "$jobs"

stage "install, desktop files and the Debian package"
tests/install/check_install.sh build

stage "AddressSanitizer + UndefinedBehaviorSanitizer"
await_build asan
same_tests build-asan "${asan_tests[@]}"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" "${asan_tests[@]}"

stage "ThreadSanitizer (concurrency tests)"
await_build tsan
same_tests build-tsan "${tsan_tests[@]}"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions="$PWD/tests/tsan.supp" \
  ctest --test-dir build-tsan --output-on-failure -j "$jobs" "${tsan_tests[@]}"

if [ -f tests/fuzz/CMakeLists.txt ]; then
  stage "fuzz targets (clang, libFuzzer)"
  await_build fuzz
  ctest --test-dir build-fuzz --output-on-failure -j "$jobs" -L fuzz
fi

wait "$background"
background=""
stage "all tests passed"
printf 'in %d s\n' "$SECONDS"
