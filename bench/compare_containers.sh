#!/usr/bin/env bash
# The mesh core's hand-written containers against their packaged alternatives, one run each.
#
#   bench/compare_containers.sh [--level L] [--skip-builds]
#
# Two kinds of figure:
#  - the whole load (velmora_phases: read + half-edge build of an icosphere OBJ, level 8 =
#    1.3 M faces), from builds that swap a container at compile time: the record pool off
#    (VELMORA_RECORD_POOL=0: plain new), the small vector as boost::container::small_vector
#    or std::vector (VELMORA_SMALL_VECTOR=1/2), the cache hints off (VELMORA_PREFETCH=0; they
#    serve the curvature pass more than the load, so its time is shown too), and page
#    prefaulting off at run time (VELMORA_PREFAULT=0);
#  - containers_bench: each container alone on the load's access pattern against the
#    alternatives that are no drop-in replacement (hash maps have no ascending order).
# Peak RSS is the process's (getrusage / time %M). The machine may be shared: a single run
# within 5 % of another is no difference.
#
# VELMORA_BENCH_WORK: meshes and results (default /tmp/velmora-containers); the builds go to
# build/containers-*.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/install_missing.sh
root=$PWD

level=8
skip_builds=0
while [ $# -gt 0 ]; do
    case $1 in
        --level) level=$2; shift 2 ;;
        --skip-builds) skip_builds=1; shift ;;
        *) echo "compare_containers.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
work=${VELMORA_BENCH_WORK:-/tmp/velmora-containers}
mkdir -p "$work"

# name and the extra compile flags of each whole-load build
variants=("base:" "pool_off:-DVELMORA_RECORD_POOL=0" "small_boost:-DVELMORA_SMALL_VECTOR=1"
    "small_std:-DVELMORA_SMALL_VECTOR=2" "prefetch_off:-DVELMORA_PREFETCH=0")

build_variant() {
    local name=$1 flags=$2 dir=$root/build/containers-$1
    local targets=(velmora_phases)
    [ "$name" = base ] && targets+=(make_mesh containers_bench)
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_TESTS=OFF \
            -DVELMORA_BUILD_BENCH=ON -DCMAKE_CXX_FLAGS="$flags" \
            -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
    fi
    nice -n 19 cmake --build "$dir" -j 2 --target "${targets[@]}" >/dev/null
}

if [ "$skip_builds" = 0 ]; then
    install_missing libboost-dev libabsl-dev time
    for v in "${variants[@]}"; do
        echo "== building ${v%%:*}"
        build_variant "${v%%:*}" "${v#*:}"
    done
fi

base=$root/build/containers-base
obj=$work/icosphere$level.obj
[ -s "$obj" ] || "$base/bench/make_mesh" icosphere "$level" "$obj" >/dev/null

printf '%-8s %-16s %10s %12s %12s\n' "case" "variant" "seconds" "peak RSS MB" "curvature s"
# load VARIANT [ENV...]: the load time velmora_phases reports and the process's peak RSS.
load() {
    local name=$1 label=$2
    shift 2
    local out program=$root/build/containers-$name/bench/velmora_phases
    if [ ! -x "$program" ]; then
        printf '%-8s %-16s (not built: %s)\n' load "$label" "$program"
        return 0
    fi
    out=$(env "$@" /usr/bin/time -f "rss_kb=%M" "$program" "$obj" 2>&1)
    local seconds rss curvature
    seconds=$(echo "$out" | tr ' ' '\n' | sed -n 's/^load_s=//p')
    curvature=$(echo "$out" | tr ' ' '\n' | sed -n 's/^curvature_s=//p')
    rss=$(echo "$out" | sed -n 's/^rss_kb=//p')
    printf '%-8s %-16s %10s %12s %12s\n' load "$label" "$seconds" \
        "$(awk -v k="$rss" 'BEGIN { printf "%.0f", k / 1024 }')" "$curvature"
}
load base "velmora"
load base "prefault_off" VELMORA_PREFAULT=0
load pool_off "pool_off(new)"
load small_boost "small_boost"
load small_std "small_std"
load prefetch_off "prefetch_off"

bench=$base/bench/containers_bench
for pair in pool:velmora pool:pmr_pool pool:pmr_monotonic pool:new map:velmora map:absl map:std \
    small:velmora small:boost small:std weld:velmora weld:absl weld:std; do
    line=$("$bench" --level "$level" --case "${pair%%:*}" --impl "${pair#*:}" 2>&1 | tail -1) || {
        echo "${pair}: $line"
        continue
    }
    seconds=$(echo "$line" | tr ' ' '\n' | sed -n 's/^seconds=//p')
    rss=$(echo "$line" | tr ' ' '\n' | sed -n 's/^peak_rss_mb=//p')
    check=$(echo "$line" | tr ' ' '\n' | sed -n 's/^check=//p')
    # Every implementation must come to the same result as ours, or its time means nothing.
    [ "${pair#*:}" = velmora ] && expected=$check
    note=""
    [ "$check" = "$expected" ] || note="  WRONG RESULT (check $check, ours $expected)"
    printf '%-8s %-16s %10s %12s%s\n' "${pair%%:*}" "${pair#*:}" "$seconds" "$rss" "$note"
done
