#!/usr/bin/env bash
# The full test suite from a fresh Debian 12 machine: packages, builds, every test.
#   1. a short fuzzing run of the readers (clang, libFuzzer, sanitizers);
#   2. the geometry core and CLI tests under AddressSanitizer + UndefinedBehaviorSanitizer;
#   3. the whole project, every test, under a virtual X server with Mesa's llvmpipe.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)

echo "== fuzzing the readers (${VELMORA_FUZZ_SECONDS:-60}s each)"
bash scripts/fuzz.sh "${VELMORA_FUZZ_SECONDS:-60}"

echo "== geometry core and CLI under AddressSanitizer + UndefinedBehaviorSanitizer"
asan=build/ci-asan
cmake -S . -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE=ON \
    -DVELMORA_BUILD_GUI=OFF -DVELMORA_WERROR=ON >/dev/null
cmake --build "$asan" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$asan" --output-on-failure -j "$jobs"

echo "== everything, under a virtual X server"
build=${VELMORA_BUILD_DIR:-build/ci}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=ON \
    -DVELMORA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"
export LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$build" --output-on-failure -j "$jobs"
