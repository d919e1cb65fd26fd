#!/usr/bin/env bash
# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, with leak checking at
# every program's exit, in its own build directory (build-sanitize, or $TUMS_SANITIZE_BUILD_DIR).
# Any sanitizer report fails the test it comes from, and so the run. Extra arguments go to ctest
# (e.g. -R Automation).  Usage: tools/sanitize.sh [ctest arguments...]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TUMS_SANITIZE_BUILD_DIR:-$ROOT/build-sanitize}"
jobs="${TUMS_JOBS:-$(nproc 2>/dev/null || echo 2)}"
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUMS_BUILD_BENCH=OFF \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  > /dev/null
# The build runs our generators (sounds, the demo store); their leaks are not what this run checks.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$BUILD" -j"$jobs"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Only one-off allocations inside third-party libraries are listed there, each with its reason.
export LSAN_OPTIONS="suppressions=$ROOT/tools/lsan.supp:print_suppressions=0"
ctest --test-dir "$BUILD" --output-on-failure -j"$jobs" --timeout 1200 "$@"
