#!/usr/bin/env bash
# Runs every benchmark of bench/ once, briefly, from the build tree that tools/test.sh made, so
# that none rots: each must finish and exit 0 (a crash at exit counts). The figures are not
# judged here; run a benchmark on its own, with its default times, to measure.
# Usage: .ci/bench.sh [build-dir]   (default: build)
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0
found=0
for bench in "$BUILD"/bench/*Bench; do
  [ -x "$bench" ] || continue
  found=$((found + 1))
  name=$(basename "$bench")
  log="$BUILD/bench/$name.short.log"
  start=$(date +%s)
  (cd "$BUILD" && timeout 300 "$bench" --benchmark_min_time=0.01 >"$log" 2>&1)
  rc=$?
  if [ $rc -ne 0 ]; then
    echo "!! $name exited with $rc; last lines of $log:"
    tail -n 20 "$log"
    status=1
  else
    echo "== $name: ok ($(( $(date +%s) - start )) s)"
  fi
done
if [ $found -eq 0 ]; then
  echo "!! no benchmarks in $BUILD/bench"
  status=1
fi
exit $status
