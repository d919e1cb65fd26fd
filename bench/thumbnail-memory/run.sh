#!/usr/bin/env bash
# Peak resident memory of a headless run over the demo store and over its hostile copy, whose
# every thumbnail is a huge JPEG (HostileThumbnailStore). The same visit browses both; each
# script waits until the page's thumbnails are handled (stored, or refused as too large).
#
#     bench/thumbnail-memory/run.sh [BUILD_DIR] [WORK_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
work=${2:-$build/thumbnail-memory}
mkdir -p "$work"
"$build/bench/HostileThumbnailStore" "$build/demo-store" "$work/hostile-store"

run() {  # name store
    local name=$1 store=$2
    rm -rf "$work/$name-data" "$work/$name.log"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy /usr/bin/time -v -o "$work/$name.time" \
        "$build/app/tumsapp" --headless --script "$here/browse-$name.tums" --data-dir "$work/$name-data" \
        --log "$work/$name.log" --set "content.local_dir=$store" --set "content.base_url=file://$store/" \
        > /dev/null 2>&1 || echo "$name: the run failed (see $work/$name.log)"
    local kib
    kib=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/$name.time")
    printf '%-8s peak RSS %7d KiB  thumbnails stored %4d  refused as too large %4d\n' "$name" "$kib" \
        "$(grep -c 'SavedImage to file' "$work/$name.log" || true)" \
        "$(grep -c 'picture too large' "$work/$name.log" || true)"
    echo "$kib" > "$work/$name.kib"
}
run normal "$build/demo-store"
run hostile "$work/hostile-store"
awk -v a="$(cat "$work/normal.kib")" -v b="$(cat "$work/hostile.kib")" \
    'BEGIN { printf "hostile / normal = %.2f\n", b / a }'
