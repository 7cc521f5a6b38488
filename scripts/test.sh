#!/usr/bin/env bash
# The full test suite from a fresh Debian 12 machine: packages, builds, every test.
#   0. the layout of every tracked C++ source (clang-format, the format-check target) and
#      its includes, each from its own layer or below (scripts/check_layers.sh);
#   0b. the curvature tests in a Debug build, where invalid operations and divisions by
#      zero trap on the analytic surfaces (tests/mesh/fp_traps.h);
#   1. a short fuzzing run of the readers (clang, libFuzzer, sanitizers);
#   2. every test once more under AddressSanitizer + UndefinedBehaviorSanitizer with
#      LeakSanitizer on, the GL tests under a virtual X server;
#   3. the whole project, every test, under a virtual X server with Mesa's llvmpipe, then the
#      viewer's soak test for a modest number of cycles (VELMORA_SOAK_CYCLES, default 15:
#      three rounds of its five models);
#   4. the installs: the wheel (pip, from that build) in a fresh venv under the module's tests,
#      and the .deb (cpack) checked and run from an extracted copy (scripts/package_checks.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)
# A GL test that finds no display or context fails here instead of being skipped.
export VELMORA_REQUIRE_GL=1
build=${VELMORA_BUILD_DIR:-build/ci}

echo "== layout of the tracked C++ sources (clang-format) and their layers"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=ON \
    -DVELMORA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target format-check
bash scripts/check_layers.sh

echo "== curvature on analytic surfaces with floating-point traps (Debug)"
debug=build/ci-debug
cmake -S . -B "$debug" -DCMAKE_BUILD_TYPE=Debug -DVELMORA_BUILD_GUI=OFF -DVELMORA_WERROR=ON \
    >/dev/null
cmake --build "$debug" -j "$jobs" --target mesh_tests
ctest --test-dir "$debug" --output-on-failure -R '^Curvature\.'

echo "== fuzzing the readers (${VELMORA_FUZZ_SECONDS:-60}s each)"
bash scripts/fuzz.sh "${VELMORA_FUZZ_SECONDS:-60}"

echo "== every test under AddressSanitizer + UndefinedBehaviorSanitizer + LeakSanitizer"
asan=build/ci-asan
cmake -S . -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE=ON \
    -DVELMORA_WERROR=ON >/dev/null
cmake --build "$asan" -j "$jobs"
# Suppressions name third-party libraries only (tests/sanitizer/lsan.supp says why each).
# Thread-local storage is not scanned for pointers (use_tls=0): this compiler's LeakSanitizer
# misreads a dynamically allocated TLS block that lands 16 bytes past a page boundary as one
# with a header and crashes in its tracer after the tests passed (GL test processes, about
# every other run of some). Not scanning a root can only add reports, never hide a leak.
ASAN_OPTIONS=detect_leaks=1 \
    LSAN_OPTIONS=use_tls=0:print_suppressions=0:suppressions=$PWD/tests/sanitizer/lsan.supp \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 LIBGL_ALWAYS_SOFTWARE=1 \
    xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$asan" --output-on-failure -j "$jobs" -LE soak

echo "== everything, under a virtual X server"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=ON \
    -DVELMORA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"
export LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$build" --output-on-failure -j "$jobs" \
    -LE soak
echo "== soak: the viewer through ${VELMORA_SOAK_CYCLES:=15} load-and-command cycles"
VELMORA_SOAK_CYCLES=$VELMORA_SOAK_CYCLES ctest --test-dir "$build" --output-on-failure -L soak
echo "== installing: the wheel in a fresh venv, the .deb in a scratch root"
xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/package_checks.sh "$build"
