#!/usr/bin/env bash
# Installs what the tests need, builds everything and runs the whole suite headless (CTest),
# then the short fuzz runs. Servers the network tests need are started by the tests themselves.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
# Warnings are errors only when asked for (CI sets TUMS_WERROR=ON); a user's build never stops on
# a compiler's false positive.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUMS_WERROR="${TUMS_WERROR:-OFF}" > /dev/null
cmake --build build -j"$jobs"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The object-store tests start their own S3/identity peer (moto_server) on loopback when it is
# installed; without it they are skipped, and we say so here.
if ! command -v "${TUMS_MOTO_SERVER:-moto_server}" > /dev/null 2>&1; then
  echo "NOTE: moto_server not found: the S3 and identity-pool tests will be skipped" >&2
fi
ctest --test-dir build --output-on-failure -j"$jobs" --timeout 600
if [ -x .ci/fuzz.sh ]; then .ci/fuzz.sh; fi
