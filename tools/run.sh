#!/usr/bin/env bash
# Installs what the app needs, builds it and starts it in a window on the embedded default
# (the demo content store in the build tree). Extra arguments go to the program, e.g.
#   ./tools/run.sh --headless --script tests/e2e/startup.tums
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build --target tumsapp demo-store
exec ./build/app/tumsapp "$@"
