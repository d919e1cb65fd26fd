#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (address and undefined-behaviour
# sanitizers) into their own build directory and runs each for a fixed number of inputs, starting
# from its seed corpus. A crash, leak or sanitizer report fails the script.
# Usage: .ci/fuzz.sh [runs-per-target]   (env FUZZ_BUILD_DIR overrides the build directory)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
RUNS="${1:-20000}"

CC=clang CXX=clang++ cmake -S "$ROOT/tests/fuzz" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$BUILD" -j "$(nproc)"

status=0
for target in DescriptionFileFuzz FavoriteListFuzz LocalizationFuzz ListObjectsFuzz KaraokeDataFuzz PromoTextFuzz BookPackageFuzz; do
  # Fresh working corpus each run so the seeds in the tree are never modified.
  work="$BUILD/corpus-$target"
  rm -rf "$work"
  mkdir -p "$work"
  echo "== $target: $RUNS runs"
  if ! (cd "$BUILD" && "./$target" -runs="$RUNS" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
          -print_final_stats=1 "$work" "$ROOT/tests/fuzz/corpus/$target" >"$BUILD/$target.log" 2>&1); then
    echo "!! $target failed; last lines of $BUILD/$target.log:"
    tail -40 "$BUILD/$target.log"
    status=1
  else
    grep -E "^stat::number_of_executed_units|Done [0-9]+ runs" "$BUILD/$target.log" | tail -1
  fi
done
exit $status
