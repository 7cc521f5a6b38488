#!/usr/bin/env bash
# Builds the libFuzzer harnesses of the readers with clang and runs each on its seed corpus
# for a number of seconds (default 60). Exits non-zero on any crash, leak, timeout or
# sanitizer report; the input that caused it is left in fuzz-artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build=${VELMORA_FUZZ_BUILD_DIR:-build/fuzz}
artifacts=fuzz-artifacts

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_FUZZ=ON -DVELMORA_BUILD_GUI=OFF -DVELMORA_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target velmora_fuzz_obj velmora_fuzz_nurbs velmora_fuzz_ply velmora_fuzz_stl velmora_fuzz_off

mkdir -p "$artifacts"
status=0
for kind in obj nurbs ply stl off; do
    # New inputs go to a scratch corpus so that the seeds in the repository stay as they are.
    work=$(mktemp -d)
    echo "fuzzing the $kind reader for ${seconds}s"
    if ! "$build/tests/fuzz/velmora_fuzz_$kind" "$work" "tests/fuzz/corpus/$kind" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
        -artifact_prefix="$artifacts/$kind-" -print_final_stats=1 2>"$artifacts/$kind.log"; then
        echo "the $kind harness found a problem:" >&2
        tail -n 40 "$artifacts/$kind.log" >&2
        status=1
    else
        grep -E "^stat::number_of_executed_units|^Done" "$artifacts/$kind.log" || true
    fi
    rm -rf "$work"
done
exit $status
