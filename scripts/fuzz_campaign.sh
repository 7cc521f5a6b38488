#!/usr/bin/env bash
# A long fuzzing campaign: the reader harnesses at once for SECONDS each (default 1800),
# seeded with the fuzz corpus and the malformed-input corpus. VELMORA_FUZZ_KINDS picks the
# readers (default: all of obj nurbs ply stl off); VELMORA_FUZZ_NICE runs them at a lower
# priority on a shared machine (e.g. 19). What they find
# grows a corpus kept between campaigns in $VELMORA_FUZZ_WORK (default build/fuzz-campaign);
# the repository's seed folders stay as they are. Prints each reader's final figures and
# exits non-zero if any found a crash, leak, timeout or sanitizer report (the input is
# left in $VELMORA_FUZZ_WORK/artifacts).
#
#   bash scripts/fuzz_campaign.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-1800}
build=${VELMORA_FUZZ_BUILD_DIR:-build/fuzz}
work=${VELMORA_FUZZ_WORK:-build/fuzz-campaign}
read -r -a kinds <<<"${VELMORA_FUZZ_KINDS:-obj nurbs ply stl off}"
niceness=${VELMORA_FUZZ_NICE:-0}

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_FUZZ=ON -DVELMORA_BUILD_GUI=OFF -DVELMORA_WERROR=ON >/dev/null
targets=()
for kind in "${kinds[@]}"; do
    targets+=("velmora_fuzz_$kind")
done
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

mkdir -p "$work/artifacts" "$work/tmp"
shopt -s nullglob
for kind in "${kinds[@]}"; do
    mkdir -p "$work/corpus-$kind" "$work/seeds-$kind"
    # Both seed folders hold files of the same name; keep them apart.
    for seed in tests/fuzz/corpus/$kind/*; do cp "$seed" "$work/seeds-$kind/corpus-${seed##*/}"; done
    for seed in tests/data/malformed/*.$kind; do cp "$seed" "$work/seeds-$kind/malformed-${seed##*/}"; done
done
shopt -u nullglob

# The harnesses write each input to a file; keep those files out of the shared /tmp.
export TMPDIR=$PWD/$work/tmp
pids=()
for kind in "${kinds[@]}"; do
    echo "fuzzing the $kind reader for ${seconds}s (log: $work/$kind.log)"
    # A slow input is one that takes 20 s: far beyond the slowest seen (about 0.5 s).
    nice -n "$niceness" "$build/tests/fuzz/velmora_fuzz_$kind" \
        "$work/corpus-$kind" "$work/seeds-$kind" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=16384 \
        -artifact_prefix="$work/artifacts/$kind-" -print_final_stats=1 \
        >"$work/$kind.out" 2>"$work/$kind.log" &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
for kind in "${kinds[@]}"; do
    echo "== $kind: $(grep -E '^#[0-9]+' "$work/$kind.log" | tail -n 1)"
    grep -E "^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)" \
        "$work/$kind.log" | sort -u
done
if [ $status -ne 0 ]; then
    echo "a harness found a problem; see $work/*.log and $work/artifacts" >&2
fi
exit $status
