#!/usr/bin/env bash
# Builds Velmora and opens the viewer on a bundled sample model.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
build=${VELMORA_BUILD_DIR:-build/release}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
# Only the viewer and what it links: the tests and benchmarks are the test command's.
cmake --build "$build" -j "$(nproc)" --target velmora

sample=${1:-samples/torus_quads.obj}
exec "$build/app/velmora" "$sample"
