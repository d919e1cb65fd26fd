#!/usr/bin/env bash
# Whole-program measures of headless runs on the embedded default, at 1920x1080:
#  - start-up to Home with no screenshot (wall seconds, median of N runs);
#  - peak resident memory of a visit that scrolls a brand page and plays a video.
#
#     bench/app-run/run.sh [BUILD_DIR] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
runs=${2:-5}
work=$build/app-run
mkdir -p "$work"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

app() {  # script name
    rm -rf "$work/$2-data"
    (cd "$build" && /usr/bin/time -f '%e %M' -o "$work/$2.time" "$build/app/tumsapp" --headless --size 1920x1080 \
        --script "$here/$1" --data-dir "$work/$2-data" --log "$work/$2.log" > /dev/null 2>&1) ||
        { echo "$2: the run failed (see $work/$2.log)" >&2; return 1; }
}

walls=()
for i in $(seq "$runs"); do
    app startup.tums "startup-$i"
    walls+=("$(cut -d' ' -f1 "$work/startup-$i.time")")
done
printf 'start-up to Home: median %s s wall over %d runs (goal <= 1.5)\n' \
    "$(printf '%s\n' "${walls[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')" "$runs"

app browse_and_play.tums visit
kib=$(cut -d' ' -f2 "$work/visit.time")
grep -q 'Script finished' "$work/visit.log" || { echo "visit: the script did not finish" >&2; exit 1; }
awk -v k="$kib" 'BEGIN { printf "brand page scrolled and a video played: peak RSS %.1f MiB (goal <= 120)\n", k / 1024 }'
