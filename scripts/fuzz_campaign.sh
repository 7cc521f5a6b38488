#!/usr/bin/env bash
# A long fuzzing campaign: both reader harnesses at once (one core each) for SECONDS each
# (default 1800), seeded with the fuzz corpus and the malformed-input corpus. What they find
# grows a corpus kept between campaigns in $VELMORA_FUZZ_WORK (default build/fuzz-campaign);
# the repository's seed folders stay as they are. Prints each reader's final figures and
# exits non-zero if either found a crash, leak, timeout or sanitizer report (the input is
# left in $VELMORA_FUZZ_WORK/artifacts).
#
#   bash scripts/fuzz_campaign.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-1800}
build=${VELMORA_FUZZ_BUILD_DIR:-build/fuzz}
work=${VELMORA_FUZZ_WORK:-build/fuzz-campaign}

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_FUZZ=ON -DVELMORA_BUILD_GUI=OFF -DVELMORA_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target velmora_fuzz_obj velmora_fuzz_nurbs

mkdir -p "$work/artifacts" "$work/tmp"
for kind in obj nurbs; do
    mkdir -p "$work/corpus-$kind" "$work/seeds-$kind"
    cp tests/fuzz/corpus/$kind/* tests/data/malformed/*.$kind "$work/seeds-$kind/"
done

# The harnesses write each input to a file; keep those files out of the shared /tmp.
export TMPDIR=$PWD/$work/tmp
pids=()
for kind in obj nurbs; do
    echo "fuzzing the $kind reader for ${seconds}s (log: $work/$kind.log)"
    # A slow input is one that takes 20 s: far beyond the slowest seen (about 0.5 s).
    "$build/tests/fuzz/velmora_fuzz_$kind" "$work/corpus-$kind" "$work/seeds-$kind" \
        -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=16384 \
        -artifact_prefix="$work/artifacts/$kind-" -print_final_stats=1 \
        >"$work/$kind.out" 2>"$work/$kind.log" &
    pids+=($!)
done
status=0
for i in 0 1; do
    wait "${pids[$i]}" || status=1
done
for kind in obj nurbs; do
    echo "== $kind: $(grep -E '^#[0-9]+' "$work/$kind.log" | tail -n 1)"
    grep -E "^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)" \
        "$work/$kind.log" | sort -u
done
if [ $status -ne 0 ]; then
    echo "a harness found a problem; see $work/*.log and $work/artifacts" >&2
fi
exit $status
