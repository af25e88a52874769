#!/usr/bin/env bash
# Builds Zymora and runs every test: the main build (warnings are errors), the whole suite,
# a staging install with its desktop files checked and the Debian package built and checked,
# the suite again under AddressSanitizer and UndefinedBehaviorSanitizer, the concurrency tests under
# ThreadSanitizer, and a short run of each fuzz target. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh

jobs=$(nproc)
stage() { printf '\n=== %s ===\n' "$*"; }

stage "build (warnings are errors)"
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
stage "tests"
ctest --test-dir build --output-on-failure -j "$jobs"

stage "install, desktop files and the Debian package"
tests/install/check_install.sh build

stage "AddressSanitizer + UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE 'e2e|bench'

stage "ThreadSanitizer (concurrency tests)"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions="$PWD/tests/tsan.supp" \
  ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L concurrency

if [ -f tests/fuzz/CMakeLists.txt ]; then
  stage "fuzz targets (clang, libFuzzer)"
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs" --target fuzzers
  ctest --test-dir build-fuzz --output-on-failure -j "$jobs" -L fuzz
fi

stage "all tests passed"
