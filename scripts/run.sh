#!/usr/bin/env bash
# Builds Velmora and opens the viewer on a bundled sample model.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
build=${VELMORA_BUILD_DIR:-build/release}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)"

sample=${1:-samples/torus_quads.obj}
if [ -x "$build/app/velmora" ]; then
    exec "$build/app/velmora" "$sample"
elif [ -x "$build/cli/velmora-cli" ]; then
    echo "The viewer is not built yet; showing the curvature summary of $sample instead."
    exec "$build/cli/velmora-cli" curvature "$sample"
else
    echo "Built the geometry core; running its tests (no viewer or command-line tool yet)."
    exec ctest --test-dir "$build" --output-on-failure
fi
